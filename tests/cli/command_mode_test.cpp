// The command line as a real process: "dungeon-generator generate ..." in a program
// folder of the test's own, without a display, with the demo generator and with small
// scripted generators for the phases that Ctrl+C must stop.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kExitTimeoutMs = 120000;

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
        auto cli = std::make_unique<Cli>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        cli->process->setProcessEnvironment(env);
        cli->process->setWorkingDirectory(tmp->path());
        Cli *raw = cli.get();
        connect(raw->process.get(), &QProcess::readyReadStandardError, this,
                [raw] { raw->err += raw->process->readAllStandardError(); });
        cli->process->start(prog + "dungeon-generator", args);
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
};

QTEST_GUILESS_MAIN(CommandModeTest)

#include "command_mode_test.moc"
