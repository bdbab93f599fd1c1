// The main window's style commands: configuration dialog and inifile editor.
#include "app/main_window.h"

void TfrmMain::sbtConfigureClick() {}
void TfrmMain::SaveDungeonStyles() {}
void TfrmMain::sbtInifilesClick() {}
