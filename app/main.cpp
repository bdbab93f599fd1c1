// Program start: the four windows in their order (the main window shown first), then
// the event loop until the main window closes; or the command line, which needs no
// window; or a mode that only the program itself starts (a shown process's terminal).
#include <QFileInfo>

#include "gui/about_box.h"
#include "gui/application.h"
#include "cli/command_mode.h"
#include "gui/controls.h"
#include "gui/main_window.h"
#include "gui/program_start.h"
#include "app/start_heap.h"
#include "platform/process.h"
#include "gui/config_dialog.h"
#include "gui/inifile_editor.h"

#ifdef DG_START_PREPARATION
#include "app/start_preparation.h"
#endif

int main(int argc, char **argv) {
    // A terminal window running a shown process starts this same program file.
    if (const std::optional<int> status = dg::proc::runPlatformMode(argc, argv))
        return *status;
    if (dg::wantsCommandLine(argc, argv))
        return dg::runCommandLine(argc, argv);

    // Before any other thread runs, and only for the windowed start.
    dg::start::prepareStartHeap();
#ifdef DG_START_PREPARATION
    // The font configuration and the session bus are fetched on a thread of their own
    // while Qt starts and connects to the display; the fonts are there before the first
    // one is needed, and Qt's own calls then find both done.
    dg::start::Preparation preparation(argc, argv);
    dg::Application app(argc, argv);
    preparation.applicationMade();
#else
    dg::Application app(argc, argv);
#endif
    dg::setProgramIdentity();

    const QString programFile = dg::nativePath(dg::programFileForStart());
    dg::keepQtSettingsIn(QFileInfo(programFile).absolutePath());
    TfrmMain main(programFile, nullptr, dg::firstOutputFolder(QCoreApplication::applicationFilePath()));
    // The main window is on its way to the screen before the other windows are made:
    // none of them is needed before the event loop runs.
    dg::showMainWindow(main);
    TfrmOvrin ovrin;
    TfrmConfig config;
    TfrmInifiles inifiles;
    main.setDialogs({&ovrin, &config, &inifiles});
    dg::start::endStartHeap();

    return app.exec();
}
