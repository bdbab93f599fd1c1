// The command line as a real process: "dungeon-generator generate ..." in a program
// folder of the test's own, without a display, with the demo generator and with small
// scripted generators for the phases that Ctrl+C must stop.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/generate_command.h"
#include "tests/support/qt_read_all.h"

using dg::test::readAll;

namespace {

constexpr int kExitTimeoutMs = 120000;

void writeFile(const QString &path, const QByteArray &bytes, bool executable = false) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
    f.close();
    if (executable)
        ::chmod(QFile::encodeName(path).constData(), 0755);
}

// Every file and folder below a folder, with the files' bytes.
QMap<QString, QByteArray> everything(const QString &folder) {
    QMap<QString, QByteArray> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        all[p] = it.fileInfo().isDir() ? QByteArray("<folder>") : readAll(p);
    }
    return all;
}

// The names in a folder as the system has them, bytes that need not be UTF-8.
QList<QByteArray> namesIn(const QByteArray &folder) {
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray readBytes(const QByteArray &path) {
    QByteArray bytes;
    if (std::FILE *f = std::fopen(path.constData(), "rb")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            bytes.append(buffer, static_cast<qsizetype>(n));
        std::fclose(f);
    }
    return bytes;
}

// One run of the command line, its standard error read as it comes.
struct Cli {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QByteArray err;

    bool hasLine(const QByteArray &line) const { return err.split('\n').contains(line); }
    bool hasLineStartingWith(const QByteArray &start) const {
        for (const QByteArray &l : err.split('\n'))
            if (l.startsWith(start))
                return true;
        return false;
    }
    void signal(int number) { ::kill(static_cast<pid_t>(process->processId()), number); }
    int finish() {
        if (!process->waitForFinished(kExitTimeoutMs))
            return -1;
        err += process->readAllStandardError();
        return process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -2;
    }
};

} // namespace

class CommandModeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> tmp;
    QString prog; // the program folder, with a blank in its name as the window's tests have it
    QString out;  // an output folder

    // A style whose program is a shell script of the test's own.
    void addScriptStyle(const QString &name, const QByteArray &script,
                        const QByteArray &inifile = "[files]\r\n") {
        writeFile(prog + name + ".sh", "#!/bin/sh\n" + script, true);
        writeFile(prog + name + ".ini", inifile);
        QFile settings(prog + "dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[" + name.toUtf8() + "]\r\nprogram=" + name.toUtf8() +
                       ".sh\r\ninifile=" + name.toUtf8() + ".ini\r\n");
    }

    // Starts the program in the program folder with arguments, without any display.
    std::unique_ptr<Cli> start(const QStringList &args) {
        return startProgram(prog + "dungeon-generator", args);
    }

    // The same with arguments of any bytes, UTF-8 or not: QProcess passes text, so a
    // shell turns each argument from octal escapes back into its bytes and then becomes
    // the program (the process stays the one started).
    std::unique_ptr<Cli> startWithBytes(const QList<QByteArray> &args) {
        QStringList words{"-c",
                          "n=$#; while [ $n -gt 0 ]; do a=$1; shift; set -- \"$@\" \"$(printf \"$a\")\"; "
                          "n=$((n-1)); done; exec \"$0\" \"$@\"",
                          prog + "dungeon-generator"};
        for (const QByteArray &arg : args) {
            QString escaped;
            for (const char c : arg)
                escaped += QString::asprintf("\\%03o", static_cast<unsigned char>(c));
            words << escaped;
        }
        return startProgram("/bin/sh", words);
    }

    // language: NAME=value settings of the language variables, over the test's own.
    std::unique_ptr<Cli> startProgram(const QString &program, const QStringList &args,
                                      const QStringList &language = {}) {
        auto cli = std::make_unique<Cli>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        for (const QString &setting : language)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        cli->process->setProcessEnvironment(env);
        cli->process->setWorkingDirectory(tmp->path());
        Cli *raw = cli.get();
        connect(raw->process.get(), &QProcess::readyReadStandardError, this,
                [raw] { raw->err += raw->process->readAllStandardError(); });
        cli->process->start(program, args);
        if (!cli->process->waitForStarted(30000))
            qWarning("the program did not start");
        return cli;
    }

    std::unique_ptr<Cli> generate(const QString &style, const QString &output, const QStringList &more = {}) {
        return start(QStringList{"generate", "--style", style, "--cell", "CryptCell", "--output", output} +
                     more);
    }

    QStringList ownWrappedBatchFiles() const {
        return QDir(prog).entryList({"dungeon-generator-*.bat"}, QDir::Files);
    }

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        prog = tmp->path() + "/prog dir/";
        out = tmp->path() + "/out/";
        QVERIFY(QDir().mkpath(prog));
        // The program folder is the program file's own folder: the program is linked
        // (or copied) there, with the demo tools beside it.
        for (const auto &[from, name] :
             {std::pair{DG_PROGRAM, "dungeon-generator"}, std::pair{DEMO_GENERATOR, "dungeon-demo"},
              std::pair{DEMO_ASSEMBLE, "demo-assemble"}}) {
            const QString to = prog + name;
            if (::link(from, QFile::encodeName(to).constData()) != 0)
                QVERIFY(QFile::copy(from, to));
            ::chmod(QFile::encodeName(to).constData(), 0755);
        }
        writeFile(prog + "dungeon-demo.ini", readAll(DEMO_INIFILE));
        writeFile(prog + "dungeon-generator.ini",
                  "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
    }

    void cleanup() {
        // Scripts that wait for "go" end now, before their folders go.
        for (const QString &folder : {out, tmp->path() + "/a/", tmp->path() + "/b/"})
            if (QDir(folder).exists())
                writeFile(folder + "go", "");
        tmp.reset();
    }

    void demoRun() {
        writeFile(prog + "dungeon-generator.ini",
                  "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n"
                  "[settings]\r\nNumberOfLevels=3\r\n");
        // The generator pauses before its last level and the assembler before it writes,
        // so that each phase is still going when the run looks first (a phase whose file
        // is there at the first look shows no count at all).
        writeFile(prog + "dungeon-demo.ini", readAll(DEMO_INIFILE) + "\r\n[demo]\r\nlevel_delay_ms=500\r\nassemble_delay_ms=500\r\n");
        const QByteArray settings = readAll(prog + "dungeon-generator.ini");
        auto cli = generate("Demo", out + "Crypt", {"--delete-temporary-files"});
        QCOMPARE(cli->finish(), 0);
        QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
        for (const char *gone :
             {"dungeon-demo.ini", "list.txt", "seedhold.dat", "run_it.bat", "Crypt000.txt", "Crypt002.txt"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        // Progress on standard error, a line per status, the end's empty one not.
        QVERIFY2(cli->hasLine("Constructing command..."), cli->err);
        QVERIFY2(cli->hasLine("Creating files..."), cli->err);
        QVERIFY2(cli->hasLineStartingWith("Creating .TXT files...#"), cli->err);
        QVERIFY2(cli->hasLineStartingWith("Creating .ESP files...#"), cli->err);
        QVERIFY(!cli->err.contains("\n\n"));
        QVERIFY(!cli->process->readAllStandardOutput().contains("Creating"));
        // The settings file only read; the window's wrapped batch file not written; the
        // run's own one gone.
        QCOMPARE(readAll(prog + "dungeon-generator.ini"), settings);
        QVERIFY(!QFile::exists(prog + "dungeon-generator.bat"));
        QCOMPARE(ownWrappedBatchFiles(), QStringList());
        QVERIFY(readAll(prog + "dungeon-demo.ini").contains("delete_temps\r\n"));
    }

    // The generator gets the window's command line: stored choices where no option is
    // given, the options where they are.
    void generatorGetsTheStoredChoicesAndTheOptions() {
        addScriptStyle("Args", "for a in \"$@\"; do echo \"$a\"; done > args.txt\n"
                               "echo x > list.txt\necho 'echo map > Crypt.esp' > run_it.bat\n");
        QFile settings(prog + "dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[settings]\r\nflagT=1\r\nflagNT=1\r\nNumberOfLevels=3\r\nNumberOfCells=4\r\n");
        settings.close();
        auto cli =
            generate("args", "out/Crypt.esp", {"--cells", "2", "--no-clutter", "--twisty", "--start", "5"});
        QCOMPARE(cli->finish(), 0);
        QCOMPARE(readAll(out + "args.txt"), QByteArray("Crypt\n2\nCryptCell\n-t\n-c\n-l\n3\n-sl\n5\n"));
        QVERIFY(QFile::exists(out + "Crypt.esp")); // the relative output name starts in the current folder
    }

    void failingGenerator_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("script"); // empty: none
        QTest::addColumn<QString>("style");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("cannot start")
            << QByteArray("[Missing]\r\nprogram=nowhere\r\ninifile=missing.ini\r\n") << QByteArray()
            << "Missing"
            << QByteArray("Executing command:\n\n\"PROGnowhere \"Crypt\" 1 \"CryptCell\" \" \n\n"
                          "gave the followingresult: ERROR_FILE_NOT_FOUND\n\n"
                          "The generator program PROGnowhere was not found.\n");
        QTest::newRow("list file only") << QByteArray() << QByteArray("echo level > list.txt\n") << "ListOnly"
                                        << QByteArray("Error creating bat file\n");
        // A generator or batch file that ends without its file: the window's box, at once.
        QTest::newRow("generator ends without its files")
            << QByteArray() << QByteArray("echo 'no [files] section' >&2\nexit 3\n") << "Failing"
            << QByteArray("\nThe generator program PROGFailing.sh ended without writing its batch file <any>.\n"
                          "It exited with status 3.\n\nThe last lines it wrote:\nno [files] section\n");
        QTest::newRow("batch file fails")
            << QByteArray() << QByteArray("echo x > list.txt\nprintf '%s\\n' 'echo oops >&2' 'exit 7' > run_it.bat\n")
            << "BadBatch"
            << QByteArray(" ended without making the output file OUTCrypt.esp.\nIt exited with status 7.\n\n"
                          "The last lines it wrote:\noops\n");
    }

    // A run that fails: exit status 1, the failure's text on standard error.
    void failingGenerator() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, script);
        QFETCH(QString, style);
        QFETCH(QByteArray, message);
        if (!settings.isEmpty())
            writeFile(prog + "dungeon-generator.ini", settings);
        if (!script.isEmpty())
            addScriptStyle(style, script);
        auto cli = generate(style, out + "Crypt.esp");
        QCOMPARE(cli->finish(), 1);
        message.replace("PROG", prog.toUtf8());
        message.replace("OUT", out.toUtf8());
        // Its parts in this order; "<any>" stands for any text on the line.
        qsizetype at = 0;
        for (const QByteArray &part : message.split('<')) {
            const QByteArray text = part.startsWith("any>") ? part.mid(4) : part;
            at = cli->err.indexOf(text, at);
            QVERIFY2(at >= 0, cli->err + "\nlacks: " + text);
            at += text.size();
        }
        QCOMPARE(ownWrappedBatchFiles(), QStringList());
    }

    void stopDuringEachPhase_data() {
        QTest::addColumn<QByteArray>("generator");
        QTest::addColumn<bool>("deleteTemps");
        QTest::addColumn<QByteArray>("waitFor");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("afterGo"); // a file the started processes make once "go" exists

        // Each script waits at most 60 s for "go".
        const QByteArray waitForGo =
            "i=0; while [ ! -f go ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n";
        const QByteArray silentGenerator = waitForGo + "echo later > generator-went-on\n";
        QTest::newRow("generator phase, SIGINT")
            << silentGenerator << true << QByteArray("Creating .TXT files...#0") << int(SIGINT)
            << "generator-went-on";
        QTest::newRow("generator phase, SIGTERM")
            << silentGenerator << true << QByteArray("Creating .TXT files...#0") << int(SIGTERM)
            << "generator-went-on";
        QTest::newRow("first tick") << QByteArray("echo 'echo started > started.txt' > run_it.bat\n") << true
                                    << QByteArray("Creating files...") << int(SIGINT) << "started.txt";
        QTest::newRow("batch phase") << QByteArray("echo x > list.txt\nprintf '%s\\n' '" +
                                                   waitForGo.trimmed() +
                                                   "' 'echo map > Crypt.esp' > run_it.bat\n")
                                     << true << QByteArray("Creating .ESP files...#0") << int(SIGINT)
                                     << "Crypt.esp";
        QTest::newRow("temporary-file wait")
            << QByteArray(
                   "echo level > Crypt001.txt\necho x > list.txt\nprintf '%s\\n' 'echo map > Crypt.esp' '" +
                   waitForGo.trimmed() + "' 'rm -f Crypt001.txt' 'echo done > batch-done' > run_it.bat\n")
            << true << QByteArray("Deleting temporary files...#2") << int(SIGINT) << "batch-done";
    }

    // Ctrl+C works as Abort: the watching stops, exit status 130; the processes that
    // the run started go on.
    void stopDuringEachPhase() {
        QFETCH(QByteArray, generator);
        QFETCH(bool, deleteTemps);
        QFETCH(QByteArray, waitFor);
        QFETCH(int, signalNumber);
        QFETCH(QString, afterGo);
        addScriptStyle("Slow", generator, "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        auto cli = generate("Slow", out + "Crypt.esp",
                            {deleteTemps ? "--delete-temporary-files" : "--keep-temporary-files"});
        QTRY_VERIFY2_WITH_TIMEOUT(cli->hasLine(waitFor), cli->err, 60000);
        cli->signal(signalNumber);
        QCOMPARE(cli->finish(), 130);
        QVERIFY2(cli->hasLine("Aborting..."), cli->err);
        QVERIFY(QFile::exists(out + "Slow.ini")); // an aborted run deletes nothing
        writeFile(out + "go", "");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out + afterGo), 60000);
    }

    void letsGoOfTheCallersStreams_data() {
        QTest::addColumn<QByteArray>("generator");
        QTest::addColumn<int>("signalNumber"); // 0: none, the run makes its file
        QTest::addColumn<int>("status");
        // Each waits at most 90 s for "go", then leaves went-on.
        const QByteArray waitForGo = "i=0; while [ ! -f go ] && [ $i -lt 1800 ]; do sleep 0.05; i=$((i+1)); done; "
                                     "echo later > went-on";
        QTest::newRow("Ctrl+C while the generator never ends")
            << QByteArray("echo talking >&2\n" + waitForGo + "\n") << int(SIGINT) << 130;
        QTest::newRow("a batch file that leaves a process behind")
            << QByteArray("echo x > list.txt\nprintf '%s\\n' 'echo map > Crypt.esp' '(" + waitForGo +
                          ") &' > run_it.bat\n")
            << 0 << 0;
    }

    // A caller that reads the program's standard error to its end ($(...), a pipe into
    // tee, a CI step) sees that end when the program ends, not when the processes of
    // the run that it left running end: their output reaches the caller while the
    // program runs, and nothing of theirs holds the caller's stream after it.
    void letsGoOfTheCallersStreams() {
        QFETCH(QByteArray, generator);
        QFETCH(int, signalNumber);
        QFETCH(int, status);
        addScriptStyle("Lasting", generator, "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        QVERIFY(QDir().mkpath(out));
        // The program's standard error is a FIFO that cat copies into a log for as long
        // as any process holds its write end; then cat ends and says so.
        auto cli = startProgram("/bin/sh", {"-c",
                                            "cd \"$1\" && mkfifo err.fifo || exit 9\n"
                                            "{ cat err.fifo > err.log; echo > cat-ended; } </dev/null >/dev/null 2>&1 &\n"
                                            "shift; exec \"$@\" 2> err.fifo",
                                            "sh", out, prog + "dungeon-generator", "generate", "--style", "Lasting",
                                            "--cell", "CryptCell", "--output", out + "Crypt.esp",
                                            "--keep-temporary-files"});
        if (signalNumber != 0) {
            const QByteArray log = QFile::encodeName(out + "err.log");
            QTRY_VERIFY2_WITH_TIMEOUT(readBytes(log).contains("talking\n"), readBytes(log), 60000);
            cli->signal(signalNumber);
        }
        QCOMPARE(cli->finish(), status);
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(out + "cat-ended"), readBytes(QFile::encodeName(out + "err.log")),
                                  60000);
        QVERIFY2(!QFile::exists(out + "went-on"), "the log ended only with the processes the run left running");
        writeFile(out + "go", "");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out + "went-on"), 60000);
    }

    // Two runs at once in different output folders: each has its own wrapped batch
    // file, and both make their output.
    void twoRunsAtOnce() {
        addScriptStyle("Pair", "echo x > list.txt\n"
                               "printf '%s\\n' 'echo \"$0\" > wrapped-name.txt' 'sleep 1' 'echo map > "
                               "Crypt.esp' > run_it.bat\n");
        const QString a = tmp->path() + "/a/", b = tmp->path() + "/b/";
        auto first = generate("Pair", a + "Crypt.esp", {"--keep-temporary-files"});
        auto second = generate("Pair", b + "Crypt.esp", {"--keep-temporary-files"});
        auto demo = generate("Demo", tmp->path() + "/c/Crypt.esp", {"--levels", "4"});
        QCOMPARE(first->finish(), 0);
        QCOMPARE(second->finish(), 0);
        QCOMPARE(demo->finish(), 0);
        QCOMPARE(readAll(a + "Crypt.esp"), QByteArray("map\n"));
        QCOMPARE(readAll(b + "Crypt.esp"), QByteArray("map\n"));
        QVERIFY(readAll(tmp->path() + "/c/Crypt.esp").startsWith("DEMO-ESP"));
        const QByteArray nameA = readAll(a + "wrapped-name.txt").trimmed(),
                         nameB = readAll(b + "wrapped-name.txt").trimmed();
        QVERIFY2(nameA.startsWith(prog.toUtf8() + "dungeon-generator-"), nameA);
        QVERIFY2(nameB.startsWith(prog.toUtf8() + "dungeon-generator-"), nameB);
        QVERIFY(nameA != nameB);
        QCOMPARE(ownWrappedBatchFiles(), QStringList());
        // Each of the three recorded its run whole.
        const QList<QByteArray> records = readAll(prog + "dungeon-generator-runs.jsonl").split('\n');
        QCOMPARE(records.size(), 4);
        QVERIFY(records.last().isEmpty());
        for (int i = 0; i < 3; ++i)
            QVERIFY2(QJsonDocument::fromJson(records[i]).object().value("result") == "made", records[i]);
    }

    // "runs" lists what generate recorded, newest first; --show N gives one whole, its
    // output included; --json the lines as stored.
    void runsListsTheRecordedRuns() {
        addScriptStyle("Talks", "echo 'generator says hello'\necho 'and warns' >&2\nexit 4\n");
        QCOMPARE(generate("Demo", out + "Crypt.esp", {"--show", "hide"})->finish(), 0);
        QCOMPARE(generate("Talks", out + "Other.esp")->finish(), 1);

        auto list = start({"runs"});
        QCOMPARE(list->finish(), 0);
        const QList<QByteArray> lines = list->process->readAllStandardOutput().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].contains("  failed       Talks  CryptCell  " + out.toUtf8() + "Other.esp"), lines[0]);
        QVERIFY2(lines[1].contains("  made         Demo  CryptCell  " + out.toUtf8() + "Crypt.esp"), lines[1]);
        QVERIFY(QDateTime::fromString(QString::fromUtf8(lines[1].left(19)), "yyyy-MM-dd HH:mm:ss").isValid());

        auto failed = start({"runs", "--show", "1"});
        QCOMPARE(failed->finish(), 0);
        const QByteArray whole = failed->process->readAllStandardOutput();
        QVERIFY2(whole.contains("Result: failed\n"), whole);
        QVERIFY2(whole.contains("Ended in phase: generator\n"), whole);
        QVERIFY2(whole.contains("generator says hello\nand warns\n"), whole);
        QVERIFY2(whole.contains("Started from: command line\n"), whole);

        auto made = start({"runs", "--show=2"});
        QCOMPARE(made->finish(), 0);
        const QByteArray demo = made->process->readAllStandardOutput();
        QVERIFY2(demo.contains("Result: made\n"), demo);
        QVERIFY2(demo.contains("Output file size: " + QByteArray::number(QFileInfo(out + "Crypt.esp").size()) +
                               " bytes\n"),
                 demo);
        QVERIFY2(demo.contains("Batch file as started"), demo);

        auto json = start({"runs", "--json"});
        QCOMPARE(json->finish(), 0);
        QCOMPARE(json->process->readAllStandardOutput(), readAll(prog + "dungeon-generator-runs.jsonl"));

        auto missing = start({"runs", "--show", "3"});
        QCOMPARE(missing->finish(), 1);
        QVERIFY2(missing->hasLine("dungeon-generator: there is no run 3 (2 recorded)"), missing->err);
        auto bad = start({"runs", "--show", "0"});
        QCOMPARE(bad->finish(), 2);
    }

    // A runs file that cannot be written leaves the run as it was, and says so.
    void runsThatCannotBeRecorded() {
        QVERIFY(QDir().mkpath(prog + "dungeon-generator-runs.jsonl")); // a folder in its place
        auto cli = generate("Demo", out + "Crypt.esp");
        QCOMPARE(cli->finish(), 0);
        QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
        QVERIFY2(cli->hasLineStartingWith("dungeon-generator: runs are not being recorded: " + prog.toUtf8() +
                                          "dungeon-generator-runs.jsonl: "),
                 cli->err);
        auto runs = start({"runs"});
        runs->finish();
        QVERIFY2(runs->hasLineStartingWith("dungeon-generator: runs are not being recorded: "), runs->err);
    }

    void argumentsAreTheirBytes_data() {
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QByteArray>("output"); // below the output folder
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("made"); // below the output folder; for status 2 the message
        QTest::newRow("output file no UTF-8") << QByteArray("Demo") << QByteArray("CryptCell")
                                              << QByteArray("Caf\xe9") << 0 << QByteArray("Caf\xe9.esp");
        QTest::newRow("output folder no UTF-8")
            << QByteArray("Demo") << QByteArray("CryptCell") << QByteArray("D\xe9p\xf4t/Crypt.esp") << 0
            << QByteArray("D\xe9p\xf4t/Crypt.esp");
        QTest::newRow("output file UTF-8") << QByteArray("Demo") << QByteArray("CryptCell")
                                           << QByteArray("Caf\xc3\xa9") << 0 << QByteArray("Caf\xc3\xa9.esp");
        QTest::newRow("style no UTF-8, as the settings file names it")
            << QByteArray("D\xe9mo") << QByteArray("CryptCell") << QByteArray("Crypt") << 0
            << QByteArray("Crypt.esp");
        QTest::newRow("cell name UTF-8") << QByteArray("Demo") << QByteArray("Cr\xc3\xbdptCell")
                                         << QByteArray("Crypt") << 0 << QByteArray("Crypt.esp");
        QTest::newRow("cell name no UTF-8")
            << QByteArray("Demo") << QByteArray("Caf\xe9") << QByteArray("Crypt") << 2
            << QByteArray("dungeon-generator: the base cell name (--cell) must be UTF-8 text\n");
    }

    // The command line takes its arguments as the bytes they are, and never reports a
    // file it did not make: an output path of bytes that are no UTF-8 names that very
    // file (a Linux file name is bytes), a style's name is found as the settings file
    // has it; a cell name, which is text to the generator, must be UTF-8 or is refused.
    void argumentsAreTheirBytes() {
        QFETCH(QByteArray, style);
        QFETCH(QByteArray, cell);
        QFETCH(QByteArray, output);
        QFETCH(int, status);
        QFETCH(QByteArray, made);
        writeFile(prog + "dungeon-generator.ini",
                  "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n"
                  "[D\xe9mo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        const QByteArray outBytes = QFile::encodeName(out);
        auto cli =
            startWithBytes({"generate", "--style", style, "--cell", cell, "--output", outBytes + output});
        QCOMPARE(cli->finish(), status);
        if (status != 0) {
            QCOMPARE(cli->err, made);
            QVERIFY(!QDir(out).exists());
            return;
        }
        QVERIFY2(readBytes(outBytes + made).startsWith("DEMO-ESP"), cli->err);
        const QByteArray folder = outBytes + made.left(made.lastIndexOf('/') + 1);
        QVERIFY(namesIn(folder).contains(made.mid(made.lastIndexOf('/') + 1)));
        for (const QByteArray &name : namesIn(outBytes) + namesIn(folder))
            QVERIFY2(!name.contains("\xef\xbf\xbd"), name); // no name with U+FFFD in place of a byte
    }

    void stopWhileStartingUp_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("statusIfLate"); // when the stop may come after the program's work
        QTest::newRow("SIGTERM") << "Demo" << int(SIGTERM) << 130;
        QTest::newRow("SIGINT") << "Demo" << int(SIGINT) << 130;
        // Bad input ends the program soon after the settings file is read: a stop that
        // comes that late leaves it its own status, yet never ends it by the signal.
        QTest::newRow("SIGTERM, bad input") << "Gone" << int(SIGTERM) << 2;
    }

    // Ctrl+C, SIGINT and SIGTERM mean exit status 130 from the program's start on, not
    // only once its run has begun: a stop sent while it reads its settings file, early
    // in its start-up, never ends it by the signal. The stop goes the moment the file is
    // opened, in many starts; a settings file of many styles makes the start-up take
    // its time, and a run takes a second at least.
    void stopWhileStartingUp() {
        QFETCH(QString, style);
        QFETCH(int, signalNumber);
        QFETCH(int, statusIfLate);
        QByteArray settings = "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n";
        for (int i = 0; i < 5000; ++i)
            settings += "[Style" + QByteArray::number(i) + "]\r\nprogram=dungeon-demo\r\ninifile=x.ini\r\n";
        writeFile(prog + "dungeon-generator.ini", settings);
        const QByteArray settingsPath = QFile::encodeName(prog + "dungeon-generator.ini");
        for (int start = 0; start < 10; ++start) {
            const int watch = ::inotify_init1(IN_CLOEXEC);
            QVERIFY(watch >= 0);
            QVERIFY(::inotify_add_watch(watch, settingsPath.constData(), IN_OPEN) >= 0);
            auto cli = generate(style, out + "Crypt.esp");
            pollfd opened{watch, POLLIN, 0};
            const int ready = ::poll(&opened, 1, 60000);
            cli->signal(signalNumber);
            ::close(watch);
            QCOMPARE(ready, 1);
            const int status = cli->finish();
            QVERIFY2(status == 130 || status == statusIfLate,
                     qPrintable(QStringLiteral("start %1: exit status %2 (-2: ended by the signal)")
                                    .arg(start)
                                    .arg(status)));
        }
    }

    void badInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("settings"); // "keep", "none" or "folder"
        QTest::addColumn<QByteArray>("message");
        const QStringList good{"generate", "--style", "Demo", "--cell", "C"};
        const QString o = "--output";
        QTest::newRow("unknown option") << good + QStringList{o, "out/x.esp", "--colour"} << "keep"
                                        << QByteArray("dungeon-generator: unknown option '--colour'\nTry "
                                                      "'dungeon-generator generate --help'.\n");
        QTest::newRow("missing value") << good + QStringList{o} << "keep"
                                       << QByteArray("dungeon-generator: option --output needs a value\n");
        QTest::newRow("unknown style")
            << QStringList{"generate", "--style", "Gone", "--cell", "C", o, "out/x.esp"} << "keep"
            << QByteArray("dungeon-generator: no dungeon style 'Gone' in ");
        QTest::newRow("cells out of range")
            << good + QStringList{o, "out/x.esp", "--cells", "100"} << "keep"
            << QByteArray("--cells must be a whole number from 1 to 99, not '100'\n");
        QTest::newRow("levels not a number")
            << good + QStringList{o, "out/x.esp", "--levels", "ten"} << "keep"
            << QByteArray("--levels must be a whole number from 1 to 1000, not 'ten'\n");
        QTest::newRow("start out of range") << good + QStringList{o, "out/x.esp", "--start=10000"} << "keep"
                                            << QByteArray("--start must be a whole number from 0 to 9999");
        QTest::newRow("blank in the output")
            << good + QStringList{o, "my out/x.esp"} << "keep"
            << QByteArray(") contains spaces.\n\nUnderlying programs cannot cope");
        QTest::newRow("folder cannot be made")
            << good + QStringList{o, "afile/sub/x.esp"} << "keep"
            << QByteArray("dungeon-generator: cannot make the output folder ");
        QTest::newRow("no settings file") << good + QStringList{o, "out/x.esp"} << "none"
                                          << QByteArray("dungeon-generator: no settings file ");
        QTest::newRow("unreadable settings file")
            << good + QStringList{o, "out/x.esp"} << "folder"
            << QByteArray("dungeon-generator: cannot read the settings file ");
        QTest::newRow("bad show mode") << good + QStringList{o, "out/x.esp", "--show", "loud"} << "keep"
                                       << QByteArray("--show must be hide, taskbar or show, not 'loud'");
        QTest::newRow("output a folder alone")
            << good + QStringList{o, "out/"} << "keep"
            << QByteArray(
                   "/out/) has no name before its extension.\n\nThe generator names the dungeon's files "
                   "after the output file's name,\nplease enter a valid filename.\n");
        QTest::newRow("output path longer than the system allows")
            << good + QStringList{o, "out/" + QString("a/").repeated(2100) + "x.esp"} << "keep"
            << QByteArray("dungeon-generator: the output file's path, or a name in it, is longer than the "
                          "system allows: ");
        QTest::newRow("output folder name longer than the system allows")
            << good + QStringList{o, "out/" + QString(300, 'n') + "/x.esp"} << "keep"
            << QByteArray("dungeon-generator: the output file's path, or a name in it, is longer than the "
                          "system allows: ");
    }

    // Each bad input: its message, exit status 2, and nothing written anywhere.
    void badInput() {
        QFETCH(QStringList, args);
        QFETCH(QString, settings);
        QFETCH(QByteArray, message);
        writeFile(tmp->path() + "/afile", "a file where a folder should be");
        if (settings != "keep")
            QVERIFY(QFile::remove(prog + "dungeon-generator.ini"));
        if (settings == "folder")
            QVERIFY(QDir().mkpath(prog + "dungeon-generator.ini"));
        const auto before = everything(tmp->path());
        auto cli = start(args);
        QCOMPARE(cli->finish(), 2);
        QVERIFY2(cli->err.contains(message), cli->err);
        QCOMPARE(cli->process->readAllStandardOutput(), QByteArray());
        QCOMPARE(everything(tmp->path()), before);
    }

    // A settings file this user may not read (not for root, who may read any).
    void settingsFileClosedToTheUser() {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QVERIFY(QFile::setPermissions(prog + "dungeon-generator.ini", QFileDevice::Permissions()));
        auto cli = generate("Demo", out + "x.esp");
        QCOMPARE(cli->finish(), 2);
        QVERIFY2(cli->err.contains("cannot read the settings file"), cli->err);
        QVERIFY(!QDir(out).exists());
    }

    // "styles" lists the settings file's styles on standard output, one a line, and
    // changes nothing; without a settings file it says so on standard error only.
    void stylesListsTheSettingsFile() {
        writeFile(prog + "dungeon-generator.ini",
                  "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n"
                  "[settings]\r\nflagT=1\r\n[Dark Halls]\r\n[H\xC3\xB6hle]\r\n");
        const auto before = everything(tmp->path());
        auto cli = start({"styles"});
        QCOMPARE(cli->finish(), 0);
        QCOMPARE(cli->process->readAllStandardOutput(), QByteArray("Dark Halls\nDemo\nH\xC3\xB6hle\n"));
        QCOMPARE(cli->err, QByteArray());
        QCOMPARE(everything(tmp->path()), before);

        QVERIFY(QFile::remove(prog + "dungeon-generator.ini"));
        auto missing = start({"styles"});
        QCOMPARE(missing->finish(), 2);
        QCOMPARE(missing->process->readAllStandardOutput(), QByteArray());
        QVERIFY2(missing->err.startsWith("dungeon-generator: no settings file "), missing->err);
        QVERIFY(!QFile::exists(prog + "dungeon-generator.ini"));

        auto extra = start({"styles", "Demo"});
        QCOMPARE(extra->finish(), 2);
        QCOMPARE(extra->process->readAllStandardOutput(), QByteArray());
        QVERIFY2(extra->err.contains("unexpected argument 'Demo'"), extra->err);
    }

    void helpAndVersion_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("--help") << QStringList{"--help"}
                                << QByteArray("Usage: dungeon-generator generate --style NAME");
        QTest::newRow("generate --help")
            << QStringList{"generate", "--help"} << QByteArray("  --show hide|taskbar|show");
        QTest::newRow("generate -h, other options too")
            << QStringList{"generate", "--style", "x", "-h"}
            << QByteArray("Exit status: 0 the output file was made");
        QTest::newRow("styles --help") << QStringList{"styles", "--help"}
                                       << QByteArray("\n       dungeon-generator styles\n");
        QTest::newRow("--version") << QStringList{"--version"} << QByteArray("dungeon-generator 1.0.0\n");
    }

    void helpAndVersion() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, output);
        const auto before = everything(tmp->path());
        auto cli = start(args);
        QCOMPARE(cli->finish(), 0);
        QVERIFY(cli->process->readAllStandardOutput().contains(output));
        QCOMPARE(cli->err, QByteArray());
        QCOMPARE(everything(tmp->path()), before);
    }
    // --- Presets -------------------------------------------------------------------

    // "presets" lists the names, one a line, sorted as the window shows them.
    void presetsCommand() {
        auto none = start({"presets"});
        QCOMPARE(none->finish(), 0);
        QCOMPARE(none->process->readAllStandardOutput(), QByteArray());
        writeFile(prog + "dungeon-generator-presets.ini",
                  "[zeta]\r\nflagT=1\r\nbroken line\r\n[Alpha one]\r\n[Höhle]\r\n[alpha ONE]\r\n[a]b=c]\r\n");
        auto cli = start({"presets"});
        QCOMPARE(cli->finish(), 0);
        QCOMPARE(cli->process->readAllStandardOutput(), QByteArray("a]b=c\nAlpha one\nHöhle\nzeta\n"));
        QCOMPARE(cli->err, QByteArray());
        auto bad = start({"presets", "extra"});
        QCOMPARE(bad->finish(), 2);
    }

    // The preset's choices where no option gives them; an option given wins.
    void generateWithAPreset() {
        addScriptStyle("Args", "for a in \"$@\"; do echo \"$a\"; done > args.txt\n"
                               "echo x > list.txt\necho 'echo map > Crypt.esp' > run_it.bat\n");
        writeFile(prog + "dungeon-generator-presets.ini",
                  "[Deep]\r\nStyle=args\r\nNumberOfCells=4\r\nNumberOfLevels=7\r\nStartLevel=2\r\n"
                  "flagT=1\r\nflagM=1\r\nflagNT=0\r\n");
        auto cli = start({"generate", "--preset", "deep", "--cell", "CryptCell", "--output", out + "Crypt.esp",
                          "--levels", "3", "--monsters"});
        QCOMPARE(cli->finish(), 0);
        QCOMPARE(readAll(out + "args.txt"), QByteArray("Crypt\n4\nCryptCell\n-t\n-l\n3\n-sl\n2\n"));
    }

    void presetProblems_data() {
        QTest::addColumn<QByteArray>("presets");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        const QStringList rest{"--cell", "C", "--output", "out/x.esp"};
        QTest::newRow("no such preset") << QByteArray("[Deep]\r\n") << QStringList{"--preset", "Shallow"} + rest
                                        << QByteArray("no preset 'Shallow' in ");
        QTest::newRow("style gone") << QByteArray("[Deep]\r\nStyle=Vanished\r\n") << QStringList{"--preset", "Deep"} + rest
                                    << QByteArray("the dungeon style 'Vanished' of the preset 'Deep' no longer exists");
        QTest::newRow("no style anywhere") << QByteArray("[Deep]\r\nflagT=1\r\n") << QStringList{"--preset", "Deep"} + rest
                                           << QByteArray("option --style is required");
        QTest::newRow("number out of range")
            << QByteArray("[Deep]\r\nStyle=Demo\r\nNumberOfCells=100\r\n") << QStringList{"--preset", "Deep"} + rest
            << QByteArray("--cells must be a whole number from 1 to 99, not '100'");
        QTest::newRow("unreadable value") << QByteArray("[Deep]\r\nStyle=Demo\r\nflagT=yes\r\n")
                                          << QStringList{"--preset", "Deep"} + rest
                                          << QByteArray("the preset 'Deep' holds flagT=yes, which cannot be used");
    }
    // Each: exit status 2, the message, nothing written.
    void presetProblems() {
        QFETCH(QByteArray, presets);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        writeFile(prog + "dungeon-generator-presets.ini", presets);
        const auto before = everything(tmp->path());
        auto cli = start(QStringList{"generate"} + args);
        QCOMPARE(cli->finish(), 2);
        QVERIFY2(cli->err.contains(message), cli->err);
        QCOMPARE(everything(tmp->path()), before);
    }

    // --- Several runs in one go ------------------------------------------------------

    // A style whose generator writes its batch file at once, except for the cell "Bad"
    // (ends without it) and the cell "Slow" (waits for the file "go" first).
    void addBatchStyle() {
        addScriptStyle("Script",
                       "if [ \"$3\" = Bad ]; then echo 'no luck for Bad' >&2; exit 3; fi\n"
                       "if [ \"$3\" = Slow ]; then i=0; while [ ! -f go ] && [ $i -lt 1200 ]; do sleep 0.05; "
                       "i=$((i+1)); done; fi\n"
                       "echo x > list.txt\necho \"echo map > '$1.esp'\" > run_it.bat\n",
                       "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
    }

    // Three rows with the demo generator: every file made, exit status 0, the summary
    // on standard output, each run's lines on standard error.
    void batchOfThreeDemoRuns() {
        writeFile(tmp->path() + "/list.txt", "Crypt1\t" + (out + "one.esp").toUtf8() +
                                                 "\r\n\r\nCrypt2\tout/two\r\n  Crypt3 \t " + (out + "sub/three.esp").toUtf8() + "\n");
        auto cli = start({"generate", "--style", "Demo", "--batch", "list.txt", "--delete-temporary-files"});
        QCOMPARE(cli->finish(), 0);
        for (const char *file : {"one.esp", "two.esp", "sub/three.esp"})
            QVERIFY2(readAll(out + file).startsWith("DEMO-ESP"), file);
        QVERIFY2(cli->hasLine("Run 1 of 3: Crypt1 -> " + (out + "one.esp").toUtf8()), cli->err);
        QVERIFY2(cli->hasLine("Run 3 of 3: Crypt3 -> " + (out + "sub/three.esp").toUtf8()), cli->err);
        QVERIFY2(cli->hasLineStartingWith("Creating .ESP files...#"), cli->err);
        const QByteArray summary = cli->process->readAllStandardOutput();
        QCOMPARE(summary, "1\tmade\tCrypt1\t" + (out + "one.esp").toUtf8() + "\n2\tmade\tCrypt2\t" +
                              (out + "two.esp").toUtf8() + "\n3\tmade\tCrypt3\t" + (out + "sub/three.esp").toUtf8() +
                              "\n3 of 3 made.\n");
        QCOMPARE(ownWrappedBatchFiles(), QStringList());
        // Each run is on record, in its order.
        const QList<QByteArray> records = readAll(prog + "dungeon-generator-runs.jsonl").split('\n');
        QCOMPARE(records.size(), 4);
        for (int i = 0; i < 3; ++i) {
            const QJsonObject record = QJsonDocument::fromJson(records[i]).object();
            QCOMPARE(record.value("result").toString(), QString("made"));
            QCOMPARE(record.value("choices").toObject().value("baseCellName").toString(), QString("Crypt%1").arg(i + 1));
        }
    }

    void batchWithAFailingRow_data() {
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QByteArray>("third");
        QTest::newRow("goes on") << QStringList() << QByteArray("3\tmade\tC\t");
        QTest::newRow("stops") << QStringList{"--stop-on-failure"} << QByteArray("3\tnot started\tC\t");
    }
    // Row 2 of 3 fails: exit status 1, the summary names the failure.
    void batchWithAFailingRow() {
        QFETCH(QStringList, more);
        QFETCH(QByteArray, third);
        addBatchStyle();
        writeFile(tmp->path() + "/list.txt", "A\tout/a.esp\nBad\tout/b.esp\nC\tout/c.esp\n");
        auto cli = start(QStringList{"generate", "--style", "Script", "--batch", "list.txt"} + more);
        QCOMPARE(cli->finish(), 1);
        const QByteArray summary = cli->process->readAllStandardOutput();
        QVERIFY2(summary.startsWith("1\tmade\tA\t"), summary);
        QVERIFY2(summary.contains("\n2\tfailed\tBad\t" + (out + "b.esp").toUtf8() + "\t"), summary);
        QVERIFY2(summary.contains("no luck for Bad"), summary);
        QVERIFY2(summary.contains("\n" + third), summary);
        QVERIFY2(summary.contains("1 failed"), summary);
        QVERIFY2(cli->err.contains("no luck for Bad"), cli->err);
        QCOMPARE(QFile::exists(out + "c.esp"), more.isEmpty());
    }

    // Ctrl+C during row 2: its watching ends, row 3 never starts, row 1 keeps its file.
    void batchStopped() {
        addBatchStyle();
        writeFile(tmp->path() + "/list.txt", "A\tout/a.esp\nSlow\tout/b.esp\nC\tout/c.esp\n");
        auto cli = start({"generate", "--style", "Script", "--batch", "list.txt"});
        QTRY_VERIFY2_WITH_TIMEOUT(cli->hasLine("Creating .TXT files...#0") && cli->err.contains("Run 2 of 3"), cli->err,
                                  60000);
        cli->signal(SIGINT);
        QCOMPARE(cli->finish(), 130);
        const QByteArray summary = cli->process->readAllStandardOutput();
        QVERIFY2(summary.contains("1\tmade\tA\t"), summary);
        QVERIFY2(summary.contains("2\taborted\tSlow\t"), summary);
        QVERIFY2(summary.contains("3\tnot started\tC\t"), summary);
        QVERIFY(QFile::exists(out + "a.esp"));
        QVERIFY(!QFile::exists(out + "c.esp"));
    }

    void batchListProblems_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing tab") << QByteArray("A\tout/a.esp\nB out/b.esp\n") << QStringList()
                                     << QByteArray("line 2: no tab between the base cell name and the output file");
        QTest::newRow("same output") << QByteArray("A\tout/a.esp\nB\tout/a\n") << QStringList()
                                     << QByteArray("line 2: writes ");
        QTest::newRow("output exists") << QByteArray("A\tout/there.esp\n") << QStringList()
                                       << QByteArray("exists already (--overwrite replaces it)");
        QTest::newRow("blank in a path") << QByteArray("A\tout/a.esp\nB\tout/my b.esp\n") << QStringList()
                                         << QByteArray("line 2: ");
        QTest::newRow("empty list") << QByteArray("\n\n") << QStringList() << QByteArray("the list file holds no runs");
        QTest::newRow("with --cell") << QByteArray("A\tout/a.esp\n") << QStringList{"--cell", "X"}
                                     << QByteArray("do not go with --batch");
    }
    // Each: exit status 2, nothing run, nothing written.
    void batchListProblems() {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, more);
        QFETCH(QByteArray, message);
        QVERIFY(QDir().mkpath(out));
        writeFile(out + "there.esp", "old");
        writeFile(tmp->path() + "/list.txt", list);
        const auto before = everything(tmp->path());
        auto cli = start(QStringList{"generate", "--style", "Demo", "--batch", "list.txt"} + more);
        QCOMPARE(cli->finish(), 2);
        QVERIFY2(cli->err.contains(message), cli->err);
        QCOMPARE(everything(tmp->path()), before);
    }

    // With --overwrite an output file that exists is replaced.
    void batchOverwrites() {
        addBatchStyle();
        QVERIFY(QDir().mkpath(out));
        writeFile(out + "there.esp", "old");
        writeFile(tmp->path() + "/list.txt", "A\tout/there.esp\n");
        auto cli = start({"generate", "--style", "Script", "--batch", "list.txt", "--overwrite"});
        QCOMPARE(cli->finish(), 0);
        // The run ends as soon as the file is there; its line may follow a moment later.
        QTRY_COMPARE(readAll(out + "there.esp").trimmed(), QByteArray("map"));
    }

    // The language follows the system's: LANGUAGE, a list in the user's order, ahead
    // of LC_ALL, LC_MESSAGES and LANG. English, and a language the program has no
    // translation for, give the designed English texts exactly.
    void helpInTheSystemsLanguage_data() {
        QTest::addColumn<QStringList>("language");
        QTest::addColumn<QString>("expected"); // "en", "de" or "fr"
        QTest::newRow("C") << QStringList{"LANG=C"} << "en";
        QTest::newRow("nothing set") << QStringList{"LANG="} << "en";
        QTest::newRow("English") << QStringList{"LANG=en_US.UTF-8"} << "en";
        QTest::newRow("German") << QStringList{"LANG=de_DE.UTF-8"} << "de";
        QTest::newRow("German of Switzerland") << QStringList{"LANG=de_CH.UTF-8"} << "de";
        QTest::newRow("French") << QStringList{"LANG=fr_FR.UTF-8"} << "fr";
        QTest::newRow("LC_ALL over LANG") << QStringList{"LANG=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8"} << "fr";
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LANG=fr_FR.UTF-8", "LC_MESSAGES=de_DE.UTF-8"} << "de";
        QTest::newRow("a list: the first carried one")
            << QStringList{"LANG=it_IT.UTF-8", "LANGUAGE=it:fr:de"} << "fr";
        QTest::newRow("a list with English first")
            << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=en_GB:de"} << "en";
        QTest::newRow("a list of languages not carried")
            << QStringList{"LANG=fr_FR.UTF-8", "LANGUAGE=es:pt_BR"} << "en";
        QTest::newRow("no translation: Spanish") << QStringList{"LANG=es_ES.UTF-8"} << "en";
        QTest::newRow("right to left, no translation: Hebrew") << QStringList{"LANG=he_IL.UTF-8"} << "en";
    }

    void helpInTheSystemsLanguage() {
        QFETCH(QStringList, language);
        QFETCH(QString, expected);
        auto cli = startProgram(prog + "dungeon-generator", {"generate", "--help"}, language);
        QCOMPARE(cli->finish(), 0);
        const QString help = QString::fromUtf8(cli->process->readAllStandardOutput());
        QCOMPARE(cli->err, QByteArray());
        const QString first = help.section(QLatin1Char('\n'), 0, 0);
        if (expected == "en") {
            QCOMPARE(
                first,
                QString(
                    "Usage: dungeon-generator generate --style NAME --cell NAME --output FILE [options]"));
            // The whole text as the program has it in English (this process has no
            // translation installed).
            QCOMPARE(help, QString::fromStdString(dg::cli::usageText(dg::cli::CommandLineProgram::Window)));
            QVERIFY(help.contains("  --no-clutter, --clutter        turn clutter generation off or on\n"));
            QVERIFY(help.endsWith("Without arguments the program opens its window.\n"));
        } else if (expected == "de") {
            QCOMPARE(
                first,
                QString(
                    "Aufruf: dungeon-generator generate --style NAME --cell NAME --output DATEI [Optionen]"));
            QVERIFY(help.contains(
                "  --show hide|taskbar|show  wie der Generator und seine Batchdatei gezeigt werden\n"));
            QVERIFY(help.endsWith("Ohne Argumente \u00f6ffnet das Programm sein Fenster.\n"));
        } else {
            QCOMPARE(
                first,
                QString(
                    "Usage : dungeon-generator generate --style NOM --cell NOM --output FICHIER [options]"));
            QVERIFY(help.contains("  --levels N                niveaux verticaux, de 1 \u00e0 1000\n"));
        }
    }

    // The command line's messages in German, and the refusal of the layers below.
    void messagesInGerman() {
        const QStringList german{"LANG=de_DE.UTF-8"};
        auto cli = startProgram(prog + "dungeon-generator", {"generate", "--colour"}, german);
        QCOMPARE(cli->finish(), 2);
        QCOMPARE(QString::fromUtf8(cli->err),
                 QString("dungeon-generator: unbekannte Option '--colour'\n"
                         "Mehr mit \u201edungeon-generator generate --help\u201c.\n"));
        cli =
            startProgram(prog + "dungeon-generator",
                         {"generate", "--style", "Demo", "--cell", "C", "--output", "my out/x.esp"}, german);
        QCOMPARE(cli->finish(), 2);
        QVERIFY2(QString::fromUtf8(cli->err).contains("/my out/x.esp) enth\u00e4lt Leerzeichen.\n\nDie "
                                                      "beteiligten Programme kommen mit Leerzeichen im "
                                                      "Datei- oder Ordnernamen nicht zurecht,\nbitte geben "
                                                      "Sie einen g\u00fcltigen Dateinamen ein.\n"),
                 cli->err);
    }
};

QTEST_GUILESS_MAIN(CommandModeTest)

#include "command_mode_test.moc"
