// Program start: the four windows in their order, then the event loop until the
// main window closes; or the command line, which needs no window; or a mode that
// only the program itself starts (a shown process's terminal).
#include "about/about_box.h"
#include "app/application.h"
#include "app/command_mode.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "platform/process.h"
#include "settings/config_dialog.h"
#include "settings/inifile_editor.h"

int main(int argc, char **argv) {
    // A terminal window running a shown process starts this same program file.
    if (const std::optional<int> status = dg::proc::runPlatformMode(argc, argv))
        return *status;
    if (dg::wantsCommandLine(argc, argv))
        return dg::runCommandLine(argc, argv);

    dg::Application app(argc, argv);
    dg::setProgramIdentity();

    TfrmMain main(dg::nativePath(dg::programFileForStart()));
    frmMain = &main;
    TfrmOvrin ovrin;
    frmOvrin = &ovrin;
    TfrmConfig config;
    frmConfig = &config;
    TfrmInifiles inifiles;
    frmInifiles = &inifiles;

    main.show();
    return app.exec();
}
