// A failed start on Linux: permission bits, a script without its interpreter line, and
// Windows programs that need Wine.
#include "platform/start_failure.h"

#include <filesystem>
#include <system_error>

#include "platform/wine.h"

namespace dg::proc {

namespace {

// The path as a shell word, for a command the user may copy.
std::string shellWord(const std::string &path) {
    // Only a path made wholly of these characters goes out bare. An empty path fails the first
    // test and comes out as '', which the shell still reads as one word.
    if (!path.empty() && path.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                "/._-+,:@%") == std::string::npos)
        return path;
    std::string word = "'";
    // Nothing is special to the shell between single quotes except the closing quote itself. So
    // each quote in the path ends the quoted part, adds an escaped quote and opens a new part:
    // it's becomes 'it'\''s'.
    for (const char c : path) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    return word + "'";
}

} // namespace

std::string startFailureNote(int resultCode, const Translator &t) {
    // Only a Windows program started without Wine gives this code here.
    if (resultCode == wine::kNoWine)
        return t.text(DG_TRANSLATE_NOOP("StartFailure",
                                        "Wine is needed to run a Windows generator. Install Wine (the Debian "
                                        "package \"wine\") or set WINE to the Wine program."));
    return {};
}

std::string startFileFolder(const std::string &file) {
    // Cuts at the last slash: "/opt/gen/run.sh" gives "/opt/gen", and a bare "run.sh" gives an
    // empty string.
    const std::size_t cut = file.find_last_of('/');
    return cut == std::string::npos ? std::string() : file.substr(0, cut);
}

std::string accessDeniedLine(const std::string &file, bool program, const Translator &t) {
    namespace sfs = std::filesystem;
    // With an error code, a failed status call does not throw; it leads to the general line below.
    std::error_code ec;
    // status follows symbolic links, so the type and the permission bits are those of the target,
    // which chmod changes too.
    const sfs::file_status st = sfs::status(sfs::path(std::u8string(file.begin(), file.end())), ec);
    // A batch file is read by the command interpreter; a program is executed.
    if (program && !ec && sfs::is_regular_file(st) &&
        (st.permissions() & sfs::perms::owner_exec) == sfs::perms::none)
        return t.text(
            DG_TRANSLATE_NOOP("StartFailure", "The generator program %1 is not executable: run chmod +x %2"),
            {file, shellWord(file)});
    // Reached when the owner's execute bit is set, as with mode 0755, when the file is not a
    // regular one, or when its status cannot be read, for example because a folder above it may
    // not be searched. In these cases chmod +x on the file is not offered.
    if (program)
        return t.text(DG_TRANSLATE_NOOP("StartFailure",
                                        "The generator program %1 may not be run by this user: check "
                                        "the permissions of the file and of its folders."),
                      {file});
    return t.text(DG_TRANSLATE_NOOP("StartFailure",
                                    "The batch file %1 may not be read by this user: check the "
                                    "permissions of the file and of its folders."),
                  {file});
}

std::string badFormatLine(const std::string &file, bool program, const Translator &t) {
    // The file is not examined here; program alone picks the text.
    if (program)
        return t.text(
            DG_TRANSLATE_NOOP("StartFailure",
                              "The generator program %1 is not in a form this system can run: a script "
                              "needs a first line such as #!/bin/sh, a program must be built for this "
                              "system."),
            {file});
    return t.text(
        DG_TRANSLATE_NOOP("StartFailure",
                          "The batch file %1 is not in a form this system can run: a script needs a first "
                          "line such as #!/bin/sh, a program must be built for this system."),
        {file});
}

} // namespace dg::proc
