// The Windows program's resource (app/dungeon-generator.rc.in, which the windowed
// program of main.cpp and its console companion carry), compiled into this test as into
// the programs and read back: the icon and the version that Windows shows for the file.
#include "platform/files.h"

#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = dg::fs;

TEST(WindowsResource, IconAndVersion) {
    EXPECT_NE(::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr);
    const std::wstring self = dg::test::toFs(fs::programFilePath()).wstring();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(self.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(::GetFileVersionInfoW(self.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u); // 1.0
    wchar_t *name = nullptr;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                                 reinterpret_cast<void **>(&name), &length));
    EXPECT_EQ(std::wstring(name), L"Dungeon Generator");
}

} // namespace
