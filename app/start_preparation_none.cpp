// The start on a system whose fonts do not come from fontconfig: nothing to load ahead.
#include "app/start_preparation.h"

namespace dg::start {

Preparation::Preparation() = default;
Preparation::~Preparation() = default;
void Preparation::fontsNeeded() {}

} // namespace dg::start
