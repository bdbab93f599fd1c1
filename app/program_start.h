#pragma once
// Where the program runs from, and its icon.
#include <QIcon>
#include <QString>

namespace dg {

// The program file path that the main window works from. A portable program: its own
// file. An installed program: the same name in the user's own program folder, which is
// made ready first (see app/user_program_folder.h); what could not be made is shown in
// the default error display, and the program goes on.
QString programFileForStart();

// Sets the program's icon and tells the desktop which desktop entry is the program's.
void setProgramIdentity();

// The program's icon in every size that its files hold, so that the window and the
// taskbar pick a drawn size at any screen scaling instead of scaling a small one up.
QIcon programIcon();

} // namespace dg
