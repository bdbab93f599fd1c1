/*
 * Turns a run's record back into the generate command that repeats it. repeatWords() lists the
 * words unquoted, repeatCommandLine() has run::shellLine() join them for the shell, and
 * commandLineProgram() gives the program name to pass in.
 */
#include "history/repeat_command.h"

#include "platform/paths.h"

namespace dg::history {

namespace {

std::string utf8(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

std::vector<std::string> repeatWords(const RunRecord &record, const std::string &program) {
    const Choices &c = record.choices;
    // Every value in its option's word: a value that starts with "--" stays a value.
    std::vector<std::string> words = {program, "generate", "--style=" + utf8(c.style),
                                      "--cell=" + utf8(c.baseCellName), "--output=" + utf8(c.outputFile)};
    // Empty optional values are left out; the three options above are there even when empty.
    for (const auto &[option, value] : {std::pair{"--cells=", &c.cells}, std::pair{"--levels=", &c.levels},
                                        std::pair{"--start=", &c.startLevel}})
        if (!value->isEmpty())
            words.push_back(option + utf8(*value));
    // Both states of a switch are written out, so the line does not lean on the program's
    // defaults.
    words.push_back(c.noTreasure ? "--no-treasure" : "--treasure");
    words.push_back(c.noMonsters ? "--no-monsters" : "--monsters");
    words.push_back(c.noClutter ? "--no-clutter" : "--clutter");
    words.push_back(c.noTwisty ? "--no-twisty" : "--twisty");
    words.push_back(c.deleteTemporaryFiles ? "--delete-temporary-files" : "--keep-temporary-files");
    // A show word that is not known gets no option.
    if (showCmdFromWord(c.show) >= 0)
        words.push_back("--show=" + utf8(c.show));
    return words;
}

std::optional<QString> repeatCommandLine(const RunRecord &record, const std::string &program, run::Shell shell) {
    const std::optional<std::string> line = run::shellLine(repeatWords(record, program), shell);
    if (!line)
        return std::nullopt;
    return QString::fromUtf8(line->data(), qsizetype(line->size()));
}

std::string commandLineProgram(const std::string &windowProgram, path::Flavor f) {
    if (f != path::Flavor::Windows)
        return windowProgram;
    const std::string name = path::fileName(windowProgram, f);
    // Splits at the last dot: "C:\app\dg.exe" becomes "C:\app\dg-cli.exe", and a name without a
    // dot just gains "-cli".
    const std::size_t dot = name.rfind('.');
    const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    return path::folderPart(windowProgram, f) + base + "-cli" + (dot == std::string::npos ? "" : name.substr(dot));
}

} // namespace dg::history
