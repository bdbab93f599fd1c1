#pragma once
// Preparing a style's inifile and the output folder before the generator starts:
// where the generator will write its batch and list files, the delete_temps line
// that follows the "Delete temporary files" box, leftovers of an earlier run and the
// copy of the style inifile that the generator reads in the output folder.
// The inifile is handled as plain text lines, not through an INI parser.
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "text/text_encoding.h"

namespace dg::run {

// What a scan of the style inifile's lines found. Line positions are 0-based, -1
// when absent.
struct StyleIniScan {
    std::string outBatFile = "run_it.bat";
    std::string outListFile = "list.txt";
    int deleteTempsLine = -1;
    int filesLine = -1;
    int firstOtherSectionLine = -1;  // first line with "[" but without "[files]"
};

// Looks at every line's lower-case form (A to Z only) with plain "contains" tests.
// The key and the one character behind it are skipped, the rest of the original line,
// trimmed of blanks and control characters, is the value. The last match wins for
// the keys, delete_temps and [files]; the first one for the other section line.
StyleIniScan scanStyleIni(const std::vector<std::string> &lines);

enum class EditOutcome { Unchanged, Changed, Failed };

// Makes the bare "delete_temps" line match the box. Failed when the insert position
// would lie ahead of the first line (another section on the very first line); the
// lines are then left as they were and must not be written.
EditOutcome editDeleteTemps(std::vector<std::string> &lines, const StyleIniScan &scan, bool deleteTemps);

// Windows: starts with '\' or has ':' as its second character. Posix: starts with '/'.
bool isAbsolutePath(std::string_view p, path::Flavor f = path::nativeFlavor);

// Where an out_bat_file / out_list_file value points: a bare name or a relative path
// lies in the output folder, an absolute path stays as it is.
std::string outputPathFor(const std::string &value, const std::string &outputDir,
                          path::Flavor f = path::nativeFlavor);

// outputPathFor, and creates the folder of the result when the value names one.
// Whether the folder could be made is not checked: the run goes on either way.
std::string resolveOutputPath(std::string value, const std::string &outputDir,
                              path::Flavor f = path::nativeFlavor);

// The output folder: the output file field's folder part, separator kept.
std::string outputDirOf(std::string_view outputFile, path::Flavor f = path::nativeFlavor);

// Deletes a leftover file of an earlier run unless it is the file `keep` (the style
// inifile, which must never be lost). True when a file was deleted.
bool deleteLeftover(const std::string &path, const std::string &keep);

struct PrepareInputs {
    std::string programDir;   // with its trailing separator
    std::string styleInifile; // the selected style's "inifile" value
    std::string outputFile;   // the output file field
    bool deleteTemps = false; // the "Delete temporary files" box
    path::Flavor flavor = path::nativeFlavor;
    // The generator is a Windows program run through Wine: out_bat_file and
    // out_list_file are Windows names (wine::linuxFormOf), and leftovers of an earlier
    // run are found whatever the case of their names.
    bool windowsNames = false;
    // The names in the output folder that look like leftover temporary files, as the
    // run's own listing of the folder found them; without them the folder is listed.
    const std::vector<std::string> *outputTemporaries = nullptr;
};

struct Preparation {
    std::string outputDir;
    std::string styleIniPath;
    std::string outBatFile;   // resolved
    std::string outListFile;  // resolved
    std::string copiedStyleIni;
    // The copy in the output folder is the style inifile itself (the output folder is
    // its folder): the run must not delete it at the end.
    bool copyIsStyleIni = false;
    bool loaded = false;      // the style inifile could be read
    text::FileEncoding encoding = text::FileEncoding::Plain; // kept when it is written back
    EditOutcome edit = EditOutcome::Unchanged;
    bool saved = false;       // the lines were written back
    bool copied = false;
};

// Runs the whole preparation in order: output folder and paths, load, scan, edit and
// write back, resolve the batch and list file paths, delete an earlier run's batch,
// list and output files, copy the style inifile into the output folder. Single file
// failures are not errors: the run goes on. styleIniLines is emptied and ends up
// holding the prepared lines.
Preparation prepareStyleInifile(const PrepareInputs &in, std::vector<std::string> &styleIniLines);

} // namespace dg::run
