/*
 * Checks the command line built for a generator character for character, blanks and quotes
 * included. One base set of inputs is changed for each case, and the program, the arguments and
 * the joined text are compared with literals. The first argument is the output file's base name,
 * whose own table covers how each path flavor splits folders and extensions.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

namespace {

using dg::path::Flavor;
using dg::run::buildGeneratorCommand;
using dg::run::CommandInputs;
using dg::run::outputBaseName;

// The base inputs for the commands. One level and start level 0 are the values that add no -l or
// -sl switch, so a case shows just the switches it asks for.
CommandInputs crypt() {
    CommandInputs in;
    in.programDir = "C:\\Gen\\";
    in.styleProgram = "dgen.exe";
    in.outputFile = "D:\\Out\\Crypt.esp";
    in.numberOfCells = "4";
    in.baseCellName = "CryptCell";
    in.numberOfLevels = "1";
    in.startLevel = "0";
    return in;
}

struct CommandCase {
    const char *name;
    void (*change)(CommandInputs &);
    const char *program;
    const char *arguments;
};

const CommandCase commandCases[] = {
    {"worked example",
     [](CommandInputs &in) {
         in.flagT = in.flagNT = true;
         in.numberOfLevels = "3";
     },
     "C:\\Gen\\dgen.exe", "\"Crypt\" 4 \"CryptCell\"  -t -nt -l 3"},
    {"no switch ends with one blank", [](CommandInputs &) {}, "C:\\Gen\\dgen.exe", "\"Crypt\" 4 \"CryptCell\" "},
    {"levels and start level",
     [](CommandInputs &in) {
         in.numberOfLevels = "12";
         in.startLevel = "3";
     },
     "C:\\Gen\\dgen.exe", "\"Crypt\" 4 \"CryptCell\"  -l 12 -sl 3"},
    {"every switch",
     [](CommandInputs &in) {
         in.flagT = in.flagM = in.flagC = in.flagNT = true;
         in.numberOfLevels = "12";
         in.startLevel = "3";
     },
     "C:\\Gen\\dgen.exe", "\"Crypt\" 4 \"CryptCell\"  -t -m -c -nt -l 12 -sl 3"},
    {"levels text compared whole",
     [](CommandInputs &in) {
         // The fields are text, not numbers: "01" is not "1" and "0 " is not "0", so both switches
         // appear and the trailing blank survives.
         in.numberOfLevels = "01";
         in.startLevel = "0 ";
     },
     "C:\\Gen\\dgen.exe", "\"Crypt\" 4 \"CryptCell\"  -l 01 -sl 0 "},
    {"empty number fields",
     [](CommandInputs &in) {
         // An empty field differs from the default as well, so -l and -sl appear with nothing
         // after them, and the empty cell count leaves two blanks in a row.
         in.numberOfCells.clear();
         in.numberOfLevels.clear();
         in.startLevel.clear();
     },
     "C:\\Gen\\dgen.exe", "\"Crypt\"  \"CryptCell\"  -l  -sl "},
    {"blanks and quotes pass unchanged",
     [](CommandInputs &in) {
         in.baseCellName = "Old \"Crypt\" Cell";
         in.outputFile = "D:\\My Out\\Cr\"ypt.esp";
     },
     "C:\\Gen\\dgen.exe", "\"Cr\"ypt\" 4 \"Old \"Crypt\" Cell\" "},
    {"program folder with blanks stays unquoted",
     [](CommandInputs &in) { in.programDir = "C:\\Program Files\\Dungeon Gen\\"; },
     "C:\\Program Files\\Dungeon Gen\\dgen.exe", "\"Crypt\" 4 \"CryptCell\" "},
};

TEST(GeneratorCommand, Table) {
    for (const CommandCase &c : commandCases) {
        SCOPED_TRACE(c.name);
        CommandInputs in = crypt();
        c.change(in);
        const auto cmd = buildGeneratorCommand(in, Flavor::Windows);
        EXPECT_EQ(cmd.program, c.program);
        EXPECT_EQ(cmd.arguments, c.arguments);
        EXPECT_EQ(cmd.text(), std::string(c.program) + " " + c.arguments);
    }
}

TEST(GeneratorCommand, WorkedExampleText) {
    CommandInputs in = crypt();
    in.flagT = in.flagNT = true;
    in.numberOfLevels = "3";
    // The switches begin with a blank and the arguments before them end with one, which is why two
    // blanks stand before -t.
    EXPECT_EQ(dg::run::switchString(in), " -t -nt -l 3");
    EXPECT_EQ(buildGeneratorCommand(in, Flavor::Windows).text(),
              "C:\\Gen\\dgen.exe \"Crypt\" 4 \"CryptCell\"  -t -nt -l 3");
}

TEST(GeneratorCommand, PosixPaths) {
    CommandInputs in = crypt();
    in.programDir = "/opt/dungeon gen/";
    in.outputFile = "/home/u/out.d/Crypt.esp";
    const auto cmd = buildGeneratorCommand(in, Flavor::Posix);
    EXPECT_EQ(cmd.text(), "/opt/dungeon gen/dgen.exe \"Crypt\" 4 \"CryptCell\" ");
}

struct BaseNameCase {
    Flavor flavor;
    const char *outputFile;
    const char *base;
};

// An extension starts at the last dot after the last separator, so a.b.esp gives a.b and
// Out.d\Crypt gives Crypt. Windows splits at '\' and ':' but not '/', Posix at '/' alone, so a
// path in the other form keeps its folders.
const BaseNameCase baseNameCases[] = {
    {Flavor::Windows, "D:\\Out\\Crypt.esp", "Crypt"},
    {Flavor::Windows, "D:\\Out\\a.b.esp", "a.b"},
    {Flavor::Windows, "D:\\Out\\Crypt", "Crypt"},
    {Flavor::Windows, "D:\\Out.d\\Crypt", "Crypt"},
    {Flavor::Windows, "D:Crypt.esp", "Crypt"},
    {Flavor::Windows, "Crypt.esp", "Crypt"},
    {Flavor::Windows, "D:\\Out\\.esp", ""},
    {Flavor::Windows, "/home/u/Crypt.esp", "/home/u/Crypt"},
    {Flavor::Posix, "/home/u/Crypt.esp", "Crypt"},
    {Flavor::Posix, "/home/u/a.b.esp", "a.b"},
    {Flavor::Posix, "/home/u.d/Crypt", "Crypt"},
    {Flavor::Posix, "D:\\Out\\Crypt.esp", "D:\\Out\\Crypt"},
};

TEST(OutputBaseName, Table) {
    for (const BaseNameCase &c : baseNameCases) {
        SCOPED_TRACE(c.outputFile);
        EXPECT_EQ(outputBaseName(c.outputFile, c.flavor), c.base);
    }
}

} // namespace
