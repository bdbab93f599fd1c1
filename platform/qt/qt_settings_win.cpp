// Qt keeps its settings in the registry here, which stays where it is.
#include "platform/qt/qt_settings.h"

namespace dg::qtsettings {

void keepIn(const QString &) {}

} // namespace dg::qtsettings
