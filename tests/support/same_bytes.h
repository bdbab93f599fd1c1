#pragma once
// Large file contents compared without printing them: a diff of megabytes of lines
// would take more memory than the machine has.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace dg::test {

inline testing::AssertionResult sameBytes(const std::optional<std::string> &actual, const std::string &expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    if (!actual)
        return testing::AssertionFailure() << "no file";
    std::size_t at = 0;
    while (at < actual->size() && at < expected.size() && (*actual)[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << actual->size() << " bytes instead of " << expected.size()
                                       << ", the first difference at " << at;
}

} // namespace dg::test
