// The terminal's command line. The lookup and the start are in terminal_posix.cpp.
#include "platform/terminal.h"

#include "platform/paths.h"
#include "platform/process.h"

namespace dg::proc {

// Sorts a terminal program by its file name into a kind, then uses that kind to lay out the words
// that start it with a title and a command. The name must match a table entry whole and in the
// same case, so /usr/bin/uxterm gives Xterm, while an unlisted name gives Generic. Nothing here
// keeps state or starts a process.
TerminalKind terminalKindFor(std::string_view programName) {
    const std::string name = path::fileName(programName, path::Flavor::Posix);
    struct Entry {
        const char *name;
        TerminalKind kind;
    };
    static const Entry kKinds[] = {
        {"x-terminal-emulator", TerminalKind::Debian},
        {"gnome-terminal.wrapper", TerminalKind::Debian}, // Debian's x-terminal-emulator for GNOME
        {"xterm", TerminalKind::Xterm},
        {"uxterm", TerminalKind::Xterm},
        {"lxterm", TerminalKind::Xterm}, // Debian's xterm with the locale's encoding
        {"urxvt", TerminalKind::Xterm},
        {"rxvt-unicode", TerminalKind::Xterm},
        {"gnome-terminal", TerminalKind::GnomeTerminal},
        {"konsole", TerminalKind::Konsole},
        {"xfce4-terminal", TerminalKind::Xfce4Terminal},
        {"mate-terminal", TerminalKind::MateTerminal},
        {"alacritty", TerminalKind::Alacritty},
    };
    for (const Entry &e : kKinds) {
        if (name == e.name)
            return e.kind;
    }
    return TerminalKind::Generic;
}

bool isMinimisedShowState(int showCmd) {
    return showCmd == kSwShowMinimized || showCmd == kSwMinimize || showCmd == kSwShowMinNoActive;
}

std::vector<std::string> terminalCommand(const Terminal &terminal, int showCmd, const std::string &title,
                                         const std::vector<std::string> &command) {
    // Read only by the Xterm and Xfce4Terminal cases; the other kinds drop the request and get the
    // same words as for a normal window.
    const bool minimised = isMinimisedShowState(showCmd);
    std::vector<std::string> words{terminal.path};
    auto add = [&words](std::initializer_list<std::string> more) { words.insert(words.end(), more); };
    // Each case must end with the option that introduces the command, because the command's words
    // follow directly.
    switch (terminal.kind) {
    case TerminalKind::Generic:
        add({"-e"});
        break;
    case TerminalKind::Debian:
        add({"-T", title, "-e"});
        break;
    case TerminalKind::Xterm:
        add({"-T", title});
        if (minimised)
            add({"-iconic"});
        add({"-e"}); // everything after -e is the command, so it comes last
        break;
    case TerminalKind::GnomeTerminal:
        add({"--title=" + title, "--"});
        break;
    case TerminalKind::Konsole:
        add({"-p", "tabtitle=" + title, "-e"});
        break;
    case TerminalKind::Xfce4Terminal:
        add({"--title=" + title});
        if (minimised)
            add({"--minimize"});
        add({"-x"});
        break;
    case TerminalKind::MateTerminal:
        add({"--title=" + title, "-x"});
        break;
    case TerminalKind::Alacritty:
        add({"--title", title, "-e"});
        break;
    }
    // Each argument stays a word of its own, so spaces in it need no quoting. For Xterm, title
    // Job, minimised and command {a, b}, the result is path, -T, Job, -iconic, -e, a, b.
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

} // namespace dg::proc
