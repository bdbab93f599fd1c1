// Settings files of the ANSI profile functions, compared with those functions
// themselves under Wine: what WritePrivateProfileStringA wrote reads as the same
// characters, each value decoded on its own (a file may mix ANSI and UTF-8 values), and
// what the store writes reads back through GetPrivateProfileStringA as the same
// characters where the ANSI code page holds them.
#include "platform/file_io.h"
#include "platform/files.h"
#include "settings/ini_file.h"
#include "text/text_encoding.h"

#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/scratch_folder.h"

namespace {

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

// UTF-8 texts of the tests and their bytes in the ANSI code page (Windows-1252, which
// Wine and western Windows use; the tests skip on another code page).
const std::string kHoehle = "H\xc3\xb6hle";       // Höhle
const std::string kHoehleAnsi = "H\xf6hle";
const std::string kDungeons = "C:\\D\xc3\xb6njons\\"; // C:\Dönjons\ .
const std::string kDungeonsAnsi = "C:\\D\xf6njons\\";
const std::string kJapanese = "\xe6\x97\xa5\xe6\x9c\xac"; // no byte in Windows-1252

std::wstring wide(const std::string &utf8) {
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// The ANSI bytes of a path that Windows' narrow functions take.
std::string ansiPath(const std::string &utf8) {
    const std::wstring w = wide(utf8);
    const int n = ::WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// What GetPrivateProfileStringA reads, as UTF-16 by the ANSI code page.
std::wstring profileRead(const std::string &file, const std::string &section, const std::string &key) {
    char buffer[1024] = {};
    ::GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof buffer, ansiPath(file).c_str());
    const std::string bytes(buffer);
    const int n = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

class AnsiSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        if (::GetACP() != 1252)
            GTEST_SKIP() << "the cases are written for Windows-1252; the ANSI code page is " << ::GetACP();
    }
    ScratchFolder tmp;
};

// A file of WritePrivateProfileStringA: the style's name and the stored folder read as
// their characters, and the style is found by its name.
TEST_F(AnsiSettingsTest, FileOfTheProfileFunctionsReads) {
    const std::string file = tmp.path("dungeon-generator.ini");
    const std::string ansiFile = ansiPath(file);
    ASSERT_TRUE(::WritePrivateProfileStringA(kHoehleAnsi.c_str(), "program", "gen\xe9.exe", ansiFile.c_str()));
    ASSERT_TRUE(::WritePrivateProfileStringA("settings", "DefaultDir", kDungeonsAnsi.c_str(), ansiFile.c_str()));
    ASSERT_TRUE(readBytes(file).find(kHoehleAnsi) != std::string::npos); // the file holds ANSI bytes

    const dg::ini::IniFile ini(file);
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{kHoehle, "settings"}));
    EXPECT_EQ(ini.readString(kHoehle, "program", ""), "gen\xc3\xa9.exe");
    EXPECT_EQ(ini.readString(kHoehleAnsi, "program", ""), "gen\xc3\xa9.exe"); // by its bytes too
    EXPECT_EQ(ini.readString("settings", "DefaultDir", ""), kDungeons);
}

// A file mixing values: ANSI ones of the functions of old, UTF-8 ones of this program
// (also in the same section). Each reads right, and a path joined from a UTF-8 folder
// and an ANSI value names the file.
TEST_F(AnsiSettingsTest, MixedValuesAndJoinedPaths) {
    const std::string folder = tmp.makeFolder("Programm \xc3\xa4 " + kJapanese);
    const std::string file = folder + "dungeon-generator.ini";
    writeBytes(file, "[" + kHoehleAnsi + "]\r\nprogram=gen\xe9.exe\r\ninifile=st\xefl.ini\r\nnote=" + kJapanese +
                         "\r\n[" + kJapanese + "]\r\nprogram=" + kDungeons + "\r\n");
    writeBytes(folder + "st\xc3\xafl.ini", "[files]\r\n"); // stïl.ini
    const dg::ini::IniFile ini(file);
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{kHoehle, kJapanese}));
    EXPECT_EQ(ini.readString(kHoehle, "note", ""), kJapanese);
    EXPECT_EQ(ini.readString(kJapanese, "program", ""), kDungeons);
    const std::string inifile = ini.readString(kHoehle, "inifile", "");
    EXPECT_EQ(inifile, "st\xc3\xafl.ini");
    EXPECT_TRUE(dg::fs::fileExists(folder + inifile));
    EXPECT_EQ(dg::fs::readFile(folder + inifile), "[files]\r\n");
}

// What the store writes into a file without a byte order mark reads back through
// GetPrivateProfileStringA as the same characters where Windows-1252 holds them; a
// value it cannot hold stays UTF-8, which the store reads back unchanged. Writing the
// text that is already there in the other encoding changes nothing.
TEST_F(AnsiSettingsTest, WrittenValuesReadBackThroughTheProfileFunctions) {
    const std::string file = tmp.path("dungeon-generator.ini");
    dg::ini::IniFile ini(file);
    ini.writeString("settings", "DefaultDir", kDungeons);
    ini.writeString(kHoehle, "program", "gen\xc3\xa9.exe");
    ini.writeString("settings", "Far", kJapanese);
    // Text that would read as UTF-8 in Windows-1252 bytes ("Ã©" is C3 A9) stays UTF-8.
    ini.writeString("settings", "Tricky", "\xc3\x83\xc2\xa9");
    EXPECT_EQ(profileRead(file, "settings", "DefaultDir"), L"C:\\D\u00f6njons\\");
    EXPECT_EQ(profileRead(file, kHoehleAnsi, "program"), L"gen\u00e9.exe");
    EXPECT_EQ(ini.readString("settings", "DefaultDir", ""), kDungeons);
    EXPECT_EQ(ini.readString(kHoehle, "program", ""), "gen\xc3\xa9.exe");
    EXPECT_EQ(ini.readString("settings", "Far", ""), kJapanese);
    EXPECT_EQ(ini.readString("settings", "Tricky", ""), "\xc3\x83\xc2\xa9");

    const auto before = readBytes(file);
    ini.writeString("settings", "DefaultDir", kDungeons);
    writeBytes(tmp.path("utf8.ini"), "[settings]\r\nDefaultDir=" + kDungeons + "\r\n");
    dg::ini::IniFile utf8(tmp.path("utf8.ini"));
    utf8.writeString("settings", "DefaultDir", kDungeons);
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(readBytes(tmp.path("utf8.ini")), "[settings]\r\nDefaultDir=" + kDungeons + "\r\n");
}

// A file with a UTF-8 mark holds UTF-8 only: nothing is read or written in ANSI there.
TEST_F(AnsiSettingsTest, MarkedFilesStayUtf8) {
    const std::string file = tmp.path("marked.ini");
    writeBytes(file, "\xef\xbb\xbf[settings]\r\nA=1\r\n");
    dg::ini::IniFile ini(file);
    ini.writeString("settings", "DefaultDir", kDungeons);
    EXPECT_EQ(readBytes(file), "\xef\xbb\xbf[settings]\r\nA=1\r\nDefaultDir=" + kDungeons + "\r\n");
}

} // namespace
