/*
 * Settles what the program needs around its start: the file it works from, the chooser's first
 * folder, its desktop identity and its icon. The functions share no state of their own. Whether
 * the program counts as installed is left to the userfolder functions, which are given the
 * program's own path.
 */
#include "gui/program_start.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <string>

#include "engine/translations.h"
#include "gui/application.h"
#include "platform/qt/qt_settings.h"
#include "platform/user_program_folder.h"

namespace dg {

QString programFileForStart() {
    const QString own = QCoreApplication::applicationFilePath();
    const std::optional<userfolder::Preparation> prepared = userfolder::prepareProgramFile(own.toStdString());
    // No preparation result means that the program works from its own file.
    if (!prepared)
        return own;
    if (!prepared->problems.empty()) {
        std::string text;
        // Joins the problems into one message, with "\r" between lines but not before the first.
        for (const Message &line : prepared->problems)
            text += (text.empty() ? "" : "\r") + line.text(userTexts());
        showDefaultError(QString::fromStdString(text));
    }
    return QString::fromStdString(prepared->programFile);
}

QString firstOutputFolder(const QString &ownProgramFile) {
    if (!userfolder::isInstalled(ownProgramFile.toStdString()))
        return QString();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents location can be configured without existing, so the folder itself is checked
    // before the home folder is used instead.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::toNativeSeparators(documents);
    return QDir::toNativeSeparators(QDir::homePath());
}

void keepQtSettingsIn(const QString &programFolder) { qtsettings::keepIn(programFolder); }

void setProgramIdentity() { QGuiApplication::setDesktopFileName(QStringLiteral(DG_APP_ID)); }

void showMainWindow(QWidget &window) {
    window.show();
    QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); });
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/dungeon-generator-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace dg
