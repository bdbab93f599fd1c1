#pragma once
// The program in the user's language: the translations that the program carries (built
// from translations/*.ts into its resources) and Qt's own for its standard dialogs,
// chosen by the system's languages; and the texts of the layers without Qt looked up
// in them (platform/translation.h).
#include <QLocale>
#include <QString>
#include <QStringList>

#include "platform/translation.h"

namespace dg {

// The texts of the layers below through the translators installed in the application.
const Translator &userTexts();
// A text of the layers below as Qt shows it.
QString translated(TextSource s);

// The languages the program carries besides its English source texts ("de", "fr").
QStringList translatedLanguages();

// The language to show for a locale: the first of its languages (a list of them, as
// LANGUAGE gives) that is English or that the program carries; empty for English,
// also when none of them is carried.
QString chosenLanguage(const QLocale &locale);

// Installs the program's translation and Qt's own (qtbase) for chosenLanguage(locale)
// in the application, in place of those an earlier call installed; English installs
// none. Qt's are looked for in the program folder's "translations" folder (the Windows
// packages ship them there), then in Qt's own translations folder. Returns the
// language installed, empty for English.
QString installTranslations(const QLocale &locale = QLocale::system());

} // namespace dg
