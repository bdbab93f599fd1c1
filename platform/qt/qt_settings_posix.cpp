// Qt keeps its settings in files here: their user folder becomes the program's.
#include "platform/qt/qt_settings.h"

#include <QSettings>

namespace dg::qtsettings {

void keepIn(const QString &folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace dg::qtsettings
