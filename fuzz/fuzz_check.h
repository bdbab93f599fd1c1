#pragma once
// The checks of the fuzz targets: a failed check names itself and ends the run, so
// that libFuzzer saves the input.
#include <cstdio>
#include <cstdlib>

namespace dg::fuzz {

[[noreturn]] inline void fail(const char *what, int line) {
    std::fprintf(stderr, "check failed at line %d: %s\n", line, what);
    std::abort();
}

} // namespace dg::fuzz

#define check(ok) ((ok) ? void() : ::dg::fuzz::fail(#ok, __LINE__))
