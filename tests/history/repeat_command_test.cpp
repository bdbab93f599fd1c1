// The command line that repeats a recorded run.
#include "history/repeat_command.h"

#include <gtest/gtest.h>

#include "cli/generate_command.h"
#include "record_fixture.h"

using namespace dg::history;

// The words are the command line's own: its parser takes them back to the record's
// choices.
TEST(RepeatCommand, TheCommandLineParsesBackToTheChoices) {
    // A cell name that begins with two dashes could be taken for an option if it stood as a word
    // of its own.
    RunRecord r = dg::test::fullRecord(QStringLiteral("--starts-like-an-option"));
    const std::vector<std::string> words = repeatWords(r, "/usr/bin/dungeon-generator");
    // Stops the test here, because the indexes and begin() + 2 below need at least two words.
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[0], "/usr/bin/dungeon-generator");
    EXPECT_EQ(words[1], "generate");
    // The parser gets only what follows the program and the word "generate".
    const dg::cli::ParsedArguments parsed = dg::cli::parseGenerateArguments({words.begin() + 2, words.end()});
    ASSERT_EQ(parsed.error, "");
    const dg::cli::GenerateOptions &o = parsed.options;
    EXPECT_EQ(o.style, "Demo");
    EXPECT_EQ(o.cell, "--starts-like-an-option");
    EXPECT_EQ(o.output, "/out/dungeon ü.esp");
    EXPECT_EQ(o.cells, "3");
    EXPECT_EQ(o.levels, "12");
    EXPECT_EQ(o.start, "0");
    EXPECT_EQ(o.noTreasure, true);
    EXPECT_EQ(o.noMonsters, false);
    EXPECT_EQ(o.noClutter, true);
    EXPECT_EQ(o.noTwisty, false);
    EXPECT_EQ(o.deleteTemps, true);
    // The record holds the word "taskbar"; the parser gives it back as a number.
    EXPECT_EQ(o.showCmd, 6);
}

TEST(RepeatCommand, OneLineForEachShell) {
    const RunRecord r = dg::test::fullRecord(QStringLiteral("it's"));
    // In sh an apostrophe cannot stand inside single quotes, so the quotes are closed, \' is added
    // and they are opened again: it's becomes it'\''s. If no line comes back, "none" shows up as a
    // plain mismatch.
    EXPECT_EQ(repeatCommandLine(r, "/opt/dg/dungeon-generator", dg::run::Shell::Sh).value_or("none"),
              "/opt/dg/dungeon-generator generate --style=Demo '--cell=it'\\''s' '--output=/out/dungeon ü.esp' "
              "--cells=3 --levels=12 --start=0 --no-treasure --monsters --no-clutter --twisty "
              "--delete-temporary-files --show=taskbar");
    // For cmd the apostrophe is an ordinary character, while the space in the output path needs
    // quotes, here written with carets.
    EXPECT_EQ(repeatCommandLine(r, "C:\\DG\\dungeon-generator-cli.exe", dg::run::Shell::Cmd).value_or("none"),
              "\"C:\\DG\\dungeon-generator-cli.exe\" generate --style=Demo --cell=it's ^\"--output=/out/dungeon "
              "ü.esp^\" --cells=3 --levels=12 --start=0 --no-treasure --monsters --no-clutter --twisty "
              "--delete-temporary-files --show=taskbar");
    // A line break in the cell name cannot be put on one cmd line, so the result is empty.
    EXPECT_FALSE(repeatCommandLine(dg::test::fullRecord(QStringLiteral("two\nlines")), "dg.exe", dg::run::Shell::Cmd));
}

TEST(RepeatCommand, OnWindowsTheConsoleCompanionRunsIt) {
    // The path flavor is an argument, so both cases run on either system.
    EXPECT_EQ(commandLineProgram("C:\\DG\\dungeon-generator.exe", dg::path::Flavor::Windows),
              "C:\\DG\\dungeon-generator-cli.exe");
    EXPECT_EQ(commandLineProgram("/usr/bin/dungeon-generator", dg::path::Flavor::Posix), "/usr/bin/dungeon-generator");
}
