// The Windows program's resource (app/dungeon-generator.rc.in, which the windowed
// program of main.cpp and its console companion carry), compiled into this test as into
// the programs and read back: the icon and the version that Windows shows for the file.
#include "platform/files.h"

#include <cstring>
#include <cwchar>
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
    for (const wchar_t *key : {L"FileDescription", L"Comments", L"CompanyName", L"ProductVersion"}) {
        wchar_t *value = nullptr;
        EXPECT_TRUE(::VerQueryValueW(data.data(), (std::wstring(L"\\StringFileInfo\\040904B0\\") + key).c_str(),
                                     reinterpret_cast<void **>(&value), &length) &&
                    length > 1)
            << std::string(key, key + std::wcslen(key));
    }
}

// The application manifest: the Windows versions it is made for, per-monitor DPI
// awareness as Qt 6 expects it, long paths.
TEST(WindowsResource, Manifest) {
    const HRSRC found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(found, nullptr);
    const HGLOBAL loaded = ::LoadResource(nullptr, found);
    ASSERT_NE(loaded, nullptr);
    const std::string manifest(static_cast<const char *>(::LockResource(loaded)), ::SizeofResource(nullptr, found));
    for (const char *part : {"<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
                             ">PerMonitorV2</dpiAwareness>", ">true/pm</dpiAware>", ">true</longPathAware>",
                             "level=\"asInvoker\""})
        EXPECT_NE(manifest.find(part), std::string::npos) << part << " in\n" << manifest;
}

} // namespace
