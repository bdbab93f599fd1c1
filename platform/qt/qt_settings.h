#pragma once
// Where Qt keeps what it remembers for the program itself (its file dialog's folders,
// side bar and view). Qt Core.
#include <QString>

namespace dg::qtsettings {

// Keeps Qt's own settings of the user in folder, in QtProject.conf, where the system
// keeps them in files (on Linux instead of ~/.config/QtProject.conf). Windows keeps
// them in the registry under HKEY_CURRENT_USER\Software\QtProject, which this leaves
// as it is. For the whole program: before anything reads them.
void keepIn(const QString &folder);

} // namespace dg::qtsettings
