// Pictures of the main window, drawn for this program: 16 colours, 32 x 16,
// the normal glyph on the left and the greyed one on the right.
// clang-format off
#include "gui/glyphs.h"

namespace dg::glyphs {

// An XPM picture carries its own size: the first string says 32 wide, 16 high, 8 colours and 1
// character a pixel. A reader therefore expects 1 + 8 + 16 = 25 strings and gets no other sign of
// the end, so a colour or row added or dropped must be matched in that first string. In the right
// half R has become s, r and k have become d, and Y has become W.
static const char *const glyphExitXpm[] = {
    "32 16 8 1",
    "M c #FF00FF",
    "R c #FF0000",
    "W c #FFFFFF",
    "Y c #FFFF00",
    "d c #808080",
    "k c #000000",
    "r c #800000",
    "s c #C0C0C0",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMkkkkkkkkkkMMMMMMddddddddddMMM",
    "MMMkRRRRRRRRkMMMMMMdssssssssdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRRRRRRRRkMMMMMMdssssssssdMMM",
    "MMMkRrrrrYYRkMMMMMMdsddddWWsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkRrrrrrrRkMMMMMMdsddddddsdMMM",
    "MMMkkkkkkkkkkMMMMMMddddddddddMMM"
};

// With 4 colours the array holds 1 + 4 + 16 = 21 strings. Black turns to dark grey on the right
// while grey and white stay, which makes outline and body one shape. A change on the left has to
// be repeated 16 columns further right.
static const char *const glyphGenerateXpm[] = {
    "32 16 4 1",
    "M c #FF00FF",
    "W c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMkMMMMMMMMMMMMMMMdMMMMMMMMMM",
    "MMkMkkkkMkMMMMMMMMdMddddMdMMMMMM",
    "MMMkddddkMMMMMMMMMMddddddMMMMMMM",
    "MMkddddddkMMMMMMMMddddddddMMMMMM",
    "MMkddWWddkkMMMMMMMdddWWddddMMMMM",
    "kMkddWWddkMkMMMMdMdddWWdddMdMMMM",
    "MMkdddddkkkkkMkMMMdddddddddddMdM",
    "MMMkddddkkdddkMMMMMdddddddddddMM",
    "MMkMkkkkkddWddkMMMdMdddddddWdddM",
    "MMMMMMMkkdWWWdkkMMMMMMMdddWWWddd",
    "MMMMMMkMkddWddkMMMMMMMdMdddWdddM",
    "MMMMMMMMMkdddkMMMMMMMMMMMdddddMM",
    "MMMMMMMMkMkkkMkMMMMMMMMMdMdddMdM",
    "MMMMMMMMMMMkMMMMMMMMMMMMMMMdMMMM"
};

// Red becomes light grey and black becomes dark grey, so the two halves have just the magenta in
// common.
static const char *const glyphAbortXpm[] = {
    "32 16 5 1",
    "M c #FF00FF",
    "R c #FF0000",
    "d c #808080",
    "k c #000000",
    "s c #C0C0C0",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMRRRRRRRRMMMMMMMMssssssssMMMM",
    "MMMRRRRMMRRRRMMMMMMssssMMssssMMM",
    "MMRRRMMkkMMRRRMMMMsssMMddMMsssMM",
    "MRRRRRMkkMMMRRRMMsssssMddMMMsssM",
    "MRRMRRRkkMMMMRRMMssMsssddMMMMssM",
    "MRRMMRRRkMMMMRRMMssMMsssdMMMMssM",
    "MRMMMMRRRMMMMMRMMsMMMMsssMMMMMsM",
    "MRMMMMMRRRMMMMRMMsMMMMMsssMMMMsM",
    "MRRMMMMkRRRMMRRMMssMMMMdsssMMssM",
    "MRRMMMMMMRRRMRRMMssMMMMMMsssMssM",
    "MRRRMMMkkMRRRRRMMsssMMMddMsssssM",
    "MMRRRMMkkMMRRRMMMMsssMMddMMsssMM",
    "MMMRRRRMMRRRRMMMMMMssssMMssssMMM",
    "MMMMRRRRRRRRMMMMMMMMssssssssMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
};

// Light grey is drawn in both halves here, so recolouring it for one half takes a new letter, a
// colour line for it and a 6 in place of the 5 in the first string. Dark red and black turn to
// dark grey on the right.
static const char *const glyphConfigureXpm[] = {
    "32 16 5 1",
    "M c #FF00FF",
    "d c #808080",
    "k c #000000",
    "r c #800000",
    "s c #C0C0C0",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MsMssMMMMMMMMMMMMsMssMMMMMMMMMMM",
    "MsMssMMMMMMMMdkMMsMssMMMMMMMMddM",
    "MssssMMMMMMMdkMMMssssMMMMMMMddMM",
    "MMMMsMMMMMMdkMMMMMMMsMMMMMMddMMM",
    "MMMMMsMMMMdkMMMMMMMMMsMMMMddMMMM",
    "MMMMMMsMMdkMMMMMMMMMMMsMMddMMMMM",
    "MMMMMMMsdkMMMMMMMMMMMMMsddMMMMMM",
    "MMMMMMMdsMMMMMMMMMMMMMMdsMMMMMMM",
    "MMMMMMdkMsMMMMMMMMMMMMddMsMMMMMM",
    "MMMMMdkMMMsMMMMMMMMMMddMMMsMMMMM",
    "MMMMdkMMMMMsMMMMMMMMddMMMMMsMMMM",
    "MrrrkMMMMMMMsssMMddddMMMMMMMsssM",
    "MrrrMMMMMMMMsMsMMdddMMMMMMMMsMsM",
    "MrrrMMMMMMMMsssMMdddMMMMMMMMsssM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
};

// White stays white in the greyed half; the navy text lines and the black frame both become dark
// grey.
static const char *const glyphInifileXpm[] = {
    "32 16 5 1",
    "M c #FF00FF",
    "W c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "n c #000080",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMkkkkkkkkkMMMMMMMdddddddddMMMM",
    "MMMkWWWWWWWkkMMMMMMdWWWWWWWddMMM",
    "MMMkWWWWWWWWkMMMMMMdWWWWWWWWdMMM",
    "MMMkWnnnnnnWkMMMMMMdWddddddWdMMM",
    "MMMkWWWWWWWWkMMMMMMdWWWWWWWWdMMM",
    "MMMkWnnnnnnWkMMMMMMdWddddddWdMMM",
    "MMMkWWWWWWWWkMMMMMMdWWWWWWWWdMMM",
    "MMMkWnnnnnnWkMMMMMMdWddddddWdMMM",
    "MMMkWWWWWWWWkMMMMMMdWWWWWWWWdMMM",
    "MMMkWnnnnnnWkMMMMMMdWddddddWdMMM",
    "MMMkWWWWWWWWkMMMMMMdWWWWWWWWdMMM",
    "MMMkWnnnnWWWkMMMMMMdWddddWWWdMMM",
    "MMMkWWWWWWWWkMMMMMMdWWWWWWWWdMMM",
    "MMMkkkkkkkkkkMMMMMMddddddddddMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
};

// The picture fills rows 4 to 13, counted from 0; the empty rows above and below keep it at the
// common height of 16. Yellow turns to white, olive and black to dark grey.
static const char *const glyphChooseFileXpm[] = {
    "32 16 6 1",
    "M c #FF00FF",
    "W c #FFFFFF",
    "Y c #FFFF00",
    "d c #808080",
    "k c #000000",
    "o c #808000",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MooooooMMMMMMMMMMddddddMMMMMMMMM",
    "MkkkkkkkkkkkkMMMMddddddddddddMMM",
    "MkooooooooookMMMMddddddddddddMMM",
    "MkooooooooookMMMMddddddddddddMMM",
    "MkokkkkkkkkkkkkkMddddddddddddddd",
    "MkoooYYYYYYYYYYkMddddWWWWWWWWWWd",
    "MkooYYYYYYYYYYYkMdddWWWWWWWWWWWd",
    "MkooYYYYYYYYYYYkMdddWWWWWWWWWWWd",
    "MkoYYYYYYYYYYYkMMddWWWWWWWWWWWdM",
    "MkkkkkkkkkkkkYkMMddddddddddddWdM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
};

// These functions hand out pointers to static constant arrays, so the caller frees nothing and the
// pictures stay valid until the program ends.
const char *const *exitGlyph() { return glyphExitXpm; }
const char *const *generateGlyph() { return glyphGenerateXpm; }
const char *const *abortGlyph() { return glyphAbortXpm; }
const char *const *configureGlyph() { return glyphConfigureXpm; }
const char *const *inifileGlyph() { return glyphInifileXpm; }
const char *const *chooseFileGlyph() { return glyphChooseFileXpm; }

} // namespace dg::glyphs
