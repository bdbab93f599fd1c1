// Program start: the four windows in their order (the main window shown first), then
// the event loop until the main window closes; or the command line, which needs no
// window; or a mode that only the program itself starts (a shown process's terminal).
#include <QFileInfo>

#include "about/about_box.h"
#include "app/application.h"
#include "app/command_mode.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "platform/process.h"
#include "settings/config_dialog.h"
#include "settings/inifile_editor.h"

#ifdef DG_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <thread>
#endif

int main(int argc, char **argv) {
    // A terminal window running a shown process starts this same program file.
    if (const std::optional<int> status = dg::proc::runPlatformMode(argc, argv))
        return *status;
    if (dg::wantsCommandLine(argc, argv))
        return dg::runCommandLine(argc, argv);

#ifdef DG_HAVE_FONTCONFIG
    // Reading the system's font configuration is the largest single piece of work before
    // the first window shows (a few dozen XML files). It is done on a thread of its own
    // while Qt starts and connects to the display, and is over before the first font is
    // needed; Qt's own call then finds it done.
    std::thread fontConfiguration([] { FcInit(); });
    dg::Application app(argc, argv);
    fontConfiguration.join();
#else
    dg::Application app(argc, argv);
#endif
    dg::setProgramIdentity();

    const QString programFile = dg::nativePath(dg::programFileForStart());
    dg::keepQtSettingsIn(QFileInfo(programFile).absolutePath());
    TfrmMain main(programFile, nullptr, dg::firstOutputFolder(QCoreApplication::applicationFilePath()));
    frmMain = &main;
    // The main window is on its way to the screen before the other windows are made:
    // none of them is needed before the event loop runs.
    dg::showMainWindow(main);
    TfrmOvrin ovrin;
    frmOvrin = &ovrin;
    TfrmConfig config;
    frmConfig = &config;
    TfrmInifiles inifiles;
    frmInifiles = &inifiles;

    return app.exec();
}
