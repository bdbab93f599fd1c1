#pragma once
// The console of the command line (dungeon-generator generate): the requests to stop
// it, and on Windows the console that a windowed program borrows from the command
// prompt that started it. Standard library only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dg::console {

// Catches the requests to stop, from construction until destruction: SIGINT and
// SIGTERM on Linux, Ctrl+C and Ctrl+Break on Windows. Instead of ending the program
// they wake whatever waits on waitHandle(), and take() counts them. One at a time.
class StopRequests {
public:
    StopRequests();
    ~StopRequests();
    StopRequests(const StopRequests &) = delete;
    StopRequests &operator=(const StopRequests &) = delete;

    // False when the requests could not be caught (they then work as before).
    bool catching() const { return m_handle != kNone; }
    // What an event loop waits on: on Linux a descriptor that turns readable at a
    // request, on Windows an event that is signalled then. Valid while catching.
    std::intptr_t waitHandle() const { return m_handle; }
    // The number of requests since the last call; the handle is quiet again after it.
    int take();

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t m_handle = kNone;
};

// An argument of the program as its text.
struct Argument {
    std::string text;
    // False when the argument has no text of the program's that stands for it exactly
    // (text then shows it as near as it can): an argument the program must refuse, as
    // it would name another file or another cell.
    bool exact = true;
};

// The arguments after the program's name. Linux: argv's bytes as they are, UTF-8 or
// not: a file name there is bytes, and these bytes are its name. Windows: the command
// line's words as the system splits them (CommandLineToArgvW), in UTF-16, converted to
// UTF-8; a word with half a surrogate pair has no UTF-8 form and is not exact.
std::vector<Argument> programArguments(int argc, char **argv);

// Windows: a windowed program started from a command prompt has no console; this
// gives it the prompt's console for standard output and error where they are not
// redirected already, so its lines reach the prompt. True when standard error leads
// somewhere. Elsewhere nothing to do: true.
bool attachParentConsole();

// Writes UTF-8 text to standard output or standard error, whole, and flushes it.
// Windows: a console shows it through the console's own wide-character functions, so
// that its letters (the German and French texts, a path's) show whatever the console's
// code page; a file or pipe receives the UTF-8 bytes. Elsewhere the bytes go as they are.
enum class Stream { Output, Error };
void writeText(Stream stream, std::string_view text);

} // namespace dg::console
