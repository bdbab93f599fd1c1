#pragma once
// Where the program runs from, and its icon.
#include <QIcon>
#include <QString>

class QWidget;

namespace dg {

// The program file path that the main window works from. A portable program: its own
// file. An installed program: the same name in the user's own program folder, which is
// made ready first (see platform/user_program_folder.h); what could not be made is shown in
// the default error display, and the program goes on.
QString programFileForStart();

// The folder that the output file chooser first opens in, while the settings file names
// none, for the program file that runs: for an installed program the user's documents
// folder (XDG) when it exists, else the home folder, rather than the hidden per-user
// program folder; empty for a portable program, whose chooser opens in its program
// folder.
QString firstOutputFolder(const QString &ownProgramFile);

// Keeps what Qt's file dialog remembers (the folders visited, its side bar and view)
// in the program folder, in QtProject.conf beside the settings file, instead of the
// user's ~/.config/QtProject.conf. Windows keeps it in the registry under
// HKEY_CURRENT_USER\Software\QtProject, which this does not change. For the whole
// program: call it before any file dialog opens.
void keepQtSettingsIn(const QString &programFolder);

// Tells the desktop which desktop entry is the program's; before any window shows.
void setProgramIdentity();

// Shows the program's main window, then gives the program its icon (every window that
// has none of its own shows it). Reading every size of the icon and handing them all to
// the window system waits until the window is on its way to the screen, so that it
// does not hold up the first show.
void showMainWindow(QWidget &window);

// The program's icon in every size that its files hold, so that the window and the
// taskbar pick a drawn size at any screen scaling instead of scaling a small one up.
QIcon programIcon();

} // namespace dg
