#pragma once
// Pictures of the two dialogs' buttons as XPM text: 32 x 16, the normal glyph on the
// left and the greyed one on the right.

namespace dg::glyphs {

const char *const *okGlyph();
const char *const *cancelGlyph();

} // namespace dg::glyphs
