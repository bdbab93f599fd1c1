#pragma once
// The text of the error box shown when a command could not be started.
#include <string>
#include <string_view>

namespace dg::run {

// Lines are separated by a lone CR, as in every message box of the program.
std::string launchFailureText(std::string_view command, int resultCode);

} // namespace dg::run
