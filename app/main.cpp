// Program start: the four windows in their order, then the event loop until the
// main window closes.
#include <QIcon>
#include <QPixmap>

#include "about/about_box.h"
#include "app/application.h"
#include "app/controls.h"
#include "app/glyphs.h"
#include "app/main_window.h"
#include "settings/config_dialog.h"
#include "settings/inifile_editor.h"

int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    QApplication::setWindowIcon(QIcon(QPixmap(dg::glyphs::programIcon())));

    TfrmMain main(dg::nativePath(QCoreApplication::applicationFilePath()));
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
