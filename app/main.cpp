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
#include "engine/translations.h"
#include "platform/process.h"
#include "gui/config_dialog.h"
#include "gui/inifile_editor.h"
#include "app/start_preparation.h"

int main(int argc, char **argv) {
    // A terminal window running a shown process starts this same program file.
    if (const std::optional<int> status = dg::proc::runPlatformMode(argc, argv))
        return *status;
    if (dg::wantsCommandLine(argc, argv))
        return dg::runCommandLine(argc, argv);

    // The font configuration loads on a thread of its own while Qt starts and connects
    // to the display; it is there before the first font is needed.
    dg::start::Preparation preparation;
    dg::Application app(argc, argv);
    // The windows, the boxes and Qt's own dialogs in the system's language.
    dg::installTranslations();
    preparation.fontsNeeded();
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

    return app.exec();
}
