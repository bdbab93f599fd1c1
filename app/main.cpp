// Program start: the four windows in their order, then the event loop until the
// main window closes; or the command line, which needs no window.
#include <QFileInfo>

#include "about/about_box.h"
#include "app/application.h"
#include "app/command_mode.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "settings/config_dialog.h"
#include "settings/inifile_editor.h"

int main(int argc, char **argv) {
    if (dg::wantsCommandLine(argc, argv))
        return dg::runCommandLine(argc, argv);

    dg::Application app(argc, argv);
    dg::setProgramIdentity();

    const QString programFile = dg::nativePath(dg::programFileForStart());
    dg::keepQtSettingsIn(QFileInfo(programFile).absolutePath());
    TfrmMain main(programFile, nullptr, dg::firstOutputFolder(QCoreApplication::applicationFilePath()));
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
