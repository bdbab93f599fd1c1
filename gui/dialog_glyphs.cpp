// Pictures of the dialogs' OK and Cancel buttons, drawn for this program: 16 colours,
// 32 x 16, the normal glyph on the left and the greyed one on the right; magenta, the
// colour of the bottom-left pixel, is transparent.
// clang-format off
#include "gui/dialog_glyphs.h"

namespace dg::glyphs {

static const char *const glyphOkXpm[] = {
    "32 16 6 1",
    "G c #00C000",
    "M c #FF00FF",
    "W c #FFFFFF",
    "d c #808080",
    "g c #008000",
    "k c #000000",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMkMMMMMMMMMMMMMMMdM",
    "MMMMMMMMMMMMMkGkMMMMMMMMMMMMMddd",
    "MMMMMMMMMMMMkGGkMMMMMMMMMMMMdddd",
    "MMMMMMMMMMMkGGkMMMMMMMMMMMMddddW",
    "MMkMMMMMMMkGGkMMMMdMMMMMMMddddWW",
    "MkgkMMMMMkGGkMMMMdddMMMMMddddWWM",
    "kgGGkMMMkGGkMMMMdddddMMMddddWWMM",
    "MkgGGkMkGGkMMMMMMdddddMddddWWMMM",
    "MMkgGGkGGkMMMMMMMMddddddddWWMMMM",
    "MMMkgGGGkMMMMMMMMMMddddddWWMMMMM",
    "MMMMkgGkMMMMMMMMMMMMddddWWMMMMMM",
    "MMMMMkkMMMMMMMMMMMMMMddWWMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMWWMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"
};

static const char *const glyphCancelXpm[] = {
    "32 16 6 1",
    "M c #FF00FF",
    "R c #FF0000",
    "W c #FFFFFF",
    "d c #808080",
    "k c #000000",
    "r c #C00000",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMkkMMMMMMMkkMMMMMddMMMMMMMddMMM",
    "MkRRkMMMMMkRRkMMMddddMMMMMddddMM",
    "MkRrRkMMMkRrRkMMMdddddMMMdddddWM",
    "MMkRrRkMkRrRkMMMMMdddddMdddddWWM",
    "MMMkRrRkRrRkMMMMMMMdddddddddWWMM",
    "MMMMkRrrrRkMMMMMMMMMdddddddWWMMM",
    "MMMMMkRrRkMMMMMMMMMMMdddddWWMMMM",
    "MMMMkRrrrRkMMMMMMMMMdddddddMMMMM",
    "MMMkRrRkRrRkMMMMMMMdddddddddMMMM",
    "MMkRrRkMkRrRkMMMMMdddddWdddddMMM",
    "MkRrRkMMMkRrRkMMMdddddWWMdddddMM",
    "MkRRkMMMMMkRRkMMMddddWWMMMddddWM",
    "MMkkMMMMMMMkkMMMMMddWWMMMMMddWWM",
    "MMMMMMMMMMMMMMMMMMMWWMMMMMMMWWMM"
};

// clang-format on

const char *const *okGlyph() { return glyphOkXpm; }
const char *const *cancelGlyph() { return glyphCancelXpm; }

} // namespace dg::glyphs
