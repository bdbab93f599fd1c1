#pragma once
// The program's pictures as XPM text.

namespace dg::glyphs {

const char *const *exitGlyph();
const char *const *generateGlyph();
const char *const *abortGlyph();
const char *const *configureGlyph();
const char *const *inifileGlyph();
const char *const *chooseFileGlyph();

} // namespace dg::glyphs
