// The generation run.
#include "app/main_window.h"

void TfrmMain::sbtDoItClick() {}
void TfrmMain::sbtAbortClick() {}
void TfrmMain::tmrTimePassedTimer() { TimePassed = true; }
void TfrmMain::ShowExecError(const std::string &, int) {}
void TfrmMain::pumpWait() {}
