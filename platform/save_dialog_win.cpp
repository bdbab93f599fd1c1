// The save-file dialog of Windows, as the common dialog library shows it to a program
// that asks with the Explorer look and no options of its own beyond the designed ones.
#include "platform/save_dialog.h"

#include <vector>

#include "platform/win_text.h"

#include <commdlg.h> // after windows.h (win_text.h), which it needs

namespace dg::savedialog {

bool systemDialogHere() { return true; }

std::optional<std::string> systemSaveDialog(std::intptr_t owner, const std::string &initialDir,
                                            const std::string &fileName) {
    // Room for the longest path Windows has, and the name offered in it.
    std::vector<wchar_t> file(32768, L'\0');
    const std::wstring offered = win::wide(fileName);
    if (offered.size() < file.size())
        std::copy(offered.begin(), offered.end(), file.begin());
    const std::wstring folder = win::wide(initialDir);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = reinterpret_cast<HWND>(owner);
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    // No OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST or OFN_OVERWRITEPROMPT: a name in a folder
    // that does not exist yet is taken (the chooser makes the folder), an existing file
    // too. OFN_NOCHANGEDIR: the program's current folder is its program folder.
    ofn.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NOTESTFILECREATE;
    if (!::GetSaveFileNameW(&ofn))
        return std::nullopt; // cancelled, or the dialog could not be shown
    return win::utf8(file.data());
}

} // namespace dg::savedialog
