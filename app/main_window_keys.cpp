// The main window's keyboard commands.
#include "app/main_window.h"

void TfrmMain::FormKeyDown(int &, Qt::KeyboardModifiers) {}
