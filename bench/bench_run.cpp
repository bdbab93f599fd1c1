// bench_run: how a generation run waits. Drives whole runs through the real main
// window, offscreen, with the demo generator, and prints one markdown table: the CPU
// the program spends while it waits, how soon a phase ends after its file appears,
// what a burst of new files costs, and a whole run against the same generator and
// batch file started from a shell script.
//
//   cmake --build build --target bench_run && build/bench/bench_run
//
// Exit code 0 when every goal is met, 1 when one is missed, 2 when a run failed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "run/command_line.h"
#include "run/wrapped_batch.h"

extern char **environ;

namespace {

// --- Clocks ------------------------------------------------------------------------

// Wall clock, the one file time stamps use, in ns.
std::int64_t wallNs() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of this process alone (all its threads, none of its children), in seconds.
double cpuSeconds() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// --- Small helpers -----------------------------------------------------------------

[[noreturn]] void fail(const std::string &what) { throw std::runtime_error(what); }

std::string ss(const QString &s) { return s.toStdString(); }

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail("cannot write " + ss(path));
}

void copyTool(const QString &from, const QString &to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        fail("cannot copy " + ss(from));
    ::chmod(QFile::encodeName(to).constData(), 0755);
}

// Empties a folder but keeps the folder itself: a watch on it stays valid.
void emptyFolder(const QString &folder) {
    QDir dir(folder);
    for (const QFileInfo &fi : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

// The change time of a file: when its name last changed, so for a file renamed into
// place the moment it appeared. It comes from the kernel's coarse clock.
std::optional<std::int64_t> changeTimeNs(const QString &path) {
    struct statx sx{};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_CTIME, &sx) != 0 ||
        !(sx.stx_mask & STATX_CTIME))
        return std::nullopt;
    return std::int64_t(sx.stx_ctime.tv_sec) * 1'000'000'000 + sx.stx_ctime.tv_nsec;
}

struct Stats {
    double median = 0, p90 = 0, max = 0;
};

Stats statsOf(std::vector<double> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    Stats s;
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.p90 = v[std::min(n - 1, (n * 9 + 9) / 10 - 1)]; // nearest rank
    s.max = v.back();
    return s;
}

double medianOf(std::vector<double> v) { return statsOf(std::move(v)).median; }

std::string fmt(const char *format, double a, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    return buf;
}

// --- When names appear in a folder ---------------------------------------------------

// Notes the moment each name first appears in a folder, from a thread of its own that
// sleeps in poll() on an inotify descriptor. The files' own time stamps cannot serve:
// the kernel takes them from a clock that moves in ticks of several milliseconds.
// The thread costs this process a little CPU, so it lives only while it is needed. It
// asks for real-time priority, so that on a busy machine it still wakes before the
// window does; without it the moments it notes may come late.
class AppearanceClock {
public:
    explicit AppearanceClock(const QString &folder) {
        m_inotify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (m_inotify < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0 ||
            ::inotify_add_watch(m_inotify, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) < 0)
            fail("cannot watch " + ss(folder));
        m_thread = std::thread([this] { loop(); });
    }
    ~AppearanceClock() {
        const char stop = 1;
        (void)!::write(m_stop[1], &stop, 1);
        m_thread.join();
        ::close(m_inotify);
        ::close(m_stop[0]);
        ::close(m_stop[1]);
    }
    bool realTime() const {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_started; });
        return m_realTime;
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_seen.clear();
    }
    // When name first appeared; waits a little for the thread, which a busy machine
    // may not have run yet.
    std::optional<std::int64_t> firstSeen(const std::string &name) const {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(2), [&] { return m_seen.count(name) > 0; });
        const auto it = m_seen.find(name);
        return it == m_seen.end() ? std::nullopt : std::optional(it->second);
    }

private:
    void loop() {
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_FIFO);
        const bool realTime = ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param) == 0;
        {
            std::lock_guard lock(m_mutex);
            m_realTime = realTime;
            m_started = true;
        }
        m_changed.notify_all();
        alignas(inotify_event) char buf[16384];
        for (;;) {
            pollfd fds[2] = {{m_inotify, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents)
                return;
            const std::int64_t now = wallNs(); // taken on waking, before the read
            const ssize_t n = ::read(m_inotify, buf, sizeof buf);
            {
                std::lock_guard lock(m_mutex);
                for (ssize_t at = 0; at < n;) {
                    const auto *e = reinterpret_cast<const inotify_event *>(buf + at);
                    if (e->len > 0)
                        m_seen.emplace(e->name, now); // the first appearance wins
                    at += ssize_t(sizeof(inotify_event) + e->len);
                }
            }
            m_changed.notify_all();
        }
    }

    int m_inotify = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, std::int64_t> m_seen;
    bool m_started = false;
    bool m_realTime = false;
};

// --- The bench -----------------------------------------------------------------------

// One change of the status text, stamped with both clocks and our CPU time.
struct StatusChange {
    QString text;
    std::int64_t wall;
    std::int64_t steady;
    double cpu;
    long texts; // texts set so far in the run, changed or not: one per pass of a wait
};

struct RunSetup {
    int levels = 1;
    bool deleteTemps = false;
    QByteArray demoKeys; // lines of the generator's [demo] section
};

// Measure 2's figures, in ms, one per run.
struct PhaseEnds {
    std::vector<double> generator, batch;           // from the moment the thread saw the file
    std::vector<double> generatorStamp, batchStamp; // from the file's own change time
    bool realTime = false;
};

struct Row {
    std::string measure, value, goal;
    bool pass;
    bool graded = true;
};

const QString kOutputName = QStringLiteral("Crypt.esp");

class Bench {
public:
    Bench() {
        if (!m_tmp.isValid())
            fail("no temporary folder");
        m_prog = m_tmp.path() + "/prog/";
        m_out = m_tmp.path() + "/out/";
        m_base = m_tmp.path() + "/baseline/";
        for (const QString &d : {m_prog, m_out, m_base})
            if (!QDir().mkpath(d))
                fail("cannot make " + ss(d));
        copyTool(DEMO_GENERATOR, m_prog + "dungeon-demo");
        copyTool(DEMO_ASSEMBLE, m_prog + "demo-assemble");
        m_shippedIni = readAll(DEMO_INIFILE);
        if (m_shippedIni.isEmpty())
            fail("cannot read " DEMO_INIFILE);
        writeFile(m_prog + "dungeon-generator.ini", "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        writeStyleIni({});

        dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { m_boxes << r.text; });
        m_w = std::make_unique<TfrmMain>(m_prog + "dungeon-generator");
        QObject::connect(m_w->StatusBar, &dg::StatusBar::simpleTextChanged, m_w.get(), [this](const QString &t) {
            // Only real changes are kept: a pass may set the same text again.
            ++m_texts;
            if (m_log.empty() || m_log.back().text != t)
                m_log.push_back({t, wallNs(), steadyNs(), cpuSeconds(), m_texts});
        });
        m_w->show();
        QCoreApplication::processEvents();
    }

    ~Bench() {
        m_w->hide();
        m_w.reset();
        dg::setMessageBoxHook({});
    }

    std::vector<Row> runAll();

private:
    void writeStyleIni(const QByteArray &demoKeys) {
        // The shipped inifile, then a [demo] section of this bench's own.
        writeFile(m_prog + "dungeon-demo.ini", m_shippedIni + "\r\n[demo]\r\n" + demoKeys);
    }

    // One whole run through the window; returns its wall time in ms.
    double run(const RunSetup &setup) {
        writeStyleIni(setup.demoKeys);
        emptyFolder(m_out);
        const int index = m_w->lbxDungeonStyle->allItems().indexOf(QStringLiteral("Demo"));
        if (index < 0)
            fail("the style Demo is not registered");
        m_w->lbxDungeonStyle->setItemIndex(index);
        m_w->lbxDungeonStyleMouseDown();
        m_w->edtBaseCellName->setText(QStringLiteral("CryptCell"));
        m_w->edtFileName->setText(m_out + kOutputName);
        m_w->edtNumberOfCells->setText(QStringLiteral("10"));
        m_w->edtNumberOfLevels->setText(QString::number(setup.levels));
        m_w->edtStartLevel->setText(QStringLiteral("0"));
        m_w->cbxDeleteTempfiles->setChecked(setup.deleteTemps);
        if (!m_w->sbtDoIt->isEnabled())
            fail("Generate is disabled");
        QCoreApplication::processEvents();
        m_log.clear();
        m_texts = 0;
        m_boxes.clear();

        const std::int64_t t0 = steadyNs();
        m_w->sbtDoItClick();
        const std::int64_t t1 = steadyNs();

        if (m_trace) {
            std::fprintf(stderr, "run: %.1f ms\n", double(t1 - t0) / 1e6);
            for (const StatusChange &c : m_log)
                std::fprintf(stderr, "  %9.3f ms  cpu %7.2f ms  pass %6ld  %s\n", double(c.steady - t0) / 1e6,
                             (c.cpu - m_log.front().cpu) * 1e3, c.texts, qPrintable(c.text));
        }
        if (!m_boxes.isEmpty())
            fail("the run showed a message: " + ss(m_boxes.join(" / ")));
        if (!QFile::exists(m_out + kOutputName))
            fail("the run made no output file");
        if (!m_w->StatusBar->simpleText().isEmpty())
            fail("the run ended with the status " + ss(m_w->StatusBar->simpleText()));
        return double(t1 - t0) / 1e6;
    }

    // The generator and its batch file from a shell script, as a user would run them:
    // in a folder of their own, with the inifile the last run prepared.
    double baseline() {
        emptyFolder(m_base);
        writeFile(m_base + "dungeon-demo.ini", readAll(m_prog + "dungeon-demo.ini"));
        dg::run::CommandInputs in;
        in.programDir = ss(m_prog);
        in.styleProgram = "dungeon-demo";
        in.outputFile = ss(m_base + kOutputName);
        in.numberOfCells = ss(m_w->edtNumberOfCells->text());
        in.baseCellName = ss(m_w->edtBaseCellName->text());
        in.numberOfLevels = ss(m_w->edtNumberOfLevels->text());
        in.startLevel = ss(m_w->edtStartLevel->text());
        const dg::run::GeneratorCommand cmd = dg::run::buildGeneratorCommand(in);
        const std::string script = "cd " + dg::run::shellQuote(ss(m_base)) + " || exit 1\n" +
                                   dg::run::shellQuote(cmd.program) + " " + cmd.arguments + " || exit 1\n" +
                                   "PATH=" + dg::run::shellQuote(ss(m_prog)) + ":\"$PATH\" exec /bin/sh run_it.bat\n";

        char sh[] = "sh", dashC[] = "-c";
        std::string scriptCopy = script;
        char *argv[] = {sh, dashC, scriptCopy.data(), nullptr};
        const std::int64_t t0 = steadyNs();
        pid_t pid = 0;
        if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0)
            fail("cannot start /bin/sh");
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::int64_t t1 = steadyNs();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !QFile::exists(m_base + kOutputName))
            fail("the shell baseline failed:\n" + script);
        return double(t1 - t0) / 1e6;
    }

    // The first change to a text that starts with prefix, at or after position from.
    std::size_t find(const QString &prefix, std::size_t from = 0) const {
        for (std::size_t i = from; i < m_log.size(); ++i)
            if (m_log[i].text.startsWith(prefix))
                return i;
        fail("no status " + ss(prefix));
    }
    // The first change at or after from to a text that does not start with prefix.
    std::size_t findOther(const QString &prefix, std::size_t from) const {
        for (std::size_t i = from; i < m_log.size(); ++i)
            if (!m_log[i].text.startsWith(prefix))
                return i;
        fail("the status never left " + ss(prefix));
    }

    // CPU over wall between two status changes, as a share of one core.
    struct Window {
        double cpuMs, wallMs;
        double share() const { return wallMs > 0 ? cpuMs / wallMs : 0; }
    };
    Window window(std::size_t from, std::size_t to) const {
        return {(m_log[to].cpu - m_log[from].cpu) * 1e3, double(m_log[to].steady - m_log[from].steady) / 1e6};
    }

    void wholeRuns(std::vector<Row> &rows);
    PhaseEnds phaseEndRuns(int runs, const RunSetup &setup);
    void phaseEnds(std::vector<Row> &rows);
    void idleWaits(std::vector<Row> &rows);
    void burst(std::vector<Row> &rows);

    QTemporaryDir m_tmp{QDir::tempPath() + "/bench_run-XXXXXX"};
    QString m_prog, m_out, m_base;
    QByteArray m_shippedIni;
    std::unique_ptr<TfrmMain> m_w;
    std::vector<StatusChange> m_log;
    QStringList m_boxes;
    long m_texts = 0;
    // BENCH_RUN_TRACE=1: every run's status changes on stderr, to see where time goes.
    bool m_trace = qEnvironmentVariableIntValue("BENCH_RUN_TRACE") != 0;
};

// 1. CPU while the run only waits: the generator pauses between its two levels, the
// assembler before it writes; and the one-second tick in between.
void Bench::idleWaits(std::vector<Row> &rows) {
    constexpr int kPauseMs = 4000;
    RunSetup setup;
    setup.levels = 2;
    setup.demoKeys = QByteArray("level_delay_ms=") + QByteArray::number(kPauseMs) + "\r\nassemble_delay_ms=" +
                     QByteArray::number(kPauseMs) + "\r\n";
    run(setup);

    // The generator phase from the moment its first level is counted to its end.
    const std::size_t firstLevel = find("Creating .TXT files...#1");
    const std::size_t settling = find("Creating files...", firstLevel);
    const std::size_t batchPhase = find("Creating .ESP files...#", settling);
    const std::size_t end = findOther("Creating .ESP files...#", batchPhase);
    const struct {
        const char *name;
        Window w;
    } waits[] = {
        {"generator phase", window(firstLevel, settling)},
        {"one-second tick after it (and the batch file's wrapping and start)", window(settling, batchPhase)},
        {"batch phase", window(batchPhase, end)},
    };
    for (const auto &wait : waits) {
        const double pct = wait.w.share() * 100;
        rows.push_back({std::string("1. CPU per second of waiting: ") + wait.name + fmt(", %.1f s", wait.w.wallMs / 1e3),
                        fmt("%.2f %% of one core (%.1f ms CPU)", pct, wait.w.cpuMs), "≤ 1 %", pct <= 1.0});
    }
}

// 2. From the moment a phase's file appears to the moment the phase ends, seen as the
// status text that follows the phase.
PhaseEnds Bench::phaseEndRuns(int runs, const RunSetup &setup) {
    PhaseEnds ends;
    AppearanceClock appeared(m_out);
    ends.realTime = appeared.realTime();
    for (int i = 0; i < runs; ++i) {
        appeared.clear();
        run(setup);
        // The phase ends when either the batch or the list file exists.
        std::optional<std::int64_t> made = appeared.firstSeen("run_it.bat");
        if (const auto list = appeared.firstSeen("list.txt"); list && (!made || *list < *made))
            made = list;
        const auto esp = appeared.firstSeen(ss(kOutputName));
        if (!made || !esp)
            fail("a file's appearance was not seen");
        const StatusChange &settle = m_log[find("Creating files...")];
        const StatusChange &after = m_log[findOther("Creating .ESP files...#", find("Creating .ESP files...#"))];
        if (m_trace)
            for (const StatusChange &c : m_log)
                std::fprintf(stderr, "  from list file %+9.3f ms, from output file %+9.3f ms: %s\n",
                             double(c.wall - *made) / 1e6, double(c.wall - *esp) / 1e6, qPrintable(c.text));
        ends.generator.push_back(double(settle.wall - *made) / 1e6);
        ends.batch.push_back(double(after.wall - *esp) / 1e6);

        // The same from the files' own time stamps, for comparison.
        const auto listStamp = changeTimeNs(m_out + "list.txt");
        const auto espStamp = changeTimeNs(m_out + kOutputName);
        if (listStamp && espStamp) {
            ends.generatorStamp.push_back(double(settle.wall - *listStamp) / 1e6);
            ends.batchStamp.push_back(double(after.wall - *espStamp) / 1e6);
        }
    }
    return ends;
}

void Bench::phaseEnds(std::vector<Row> &rows) {
    // The generator pauses between its two levels, so that its last files appear while
    // the run waits, as with any generator that takes longer than a few milliseconds.
    constexpr int kRuns = 20;
    RunSetup waiting;
    waiting.levels = 2;
    waiting.demoKeys = "level_delay_ms=100\r\n";
    const PhaseEnds ends = phaseEndRuns(kRuns, waiting);
    const std::string lowNote =
        ends.realTime ? "" : " (no real-time priority for the timing thread: figures may be low)";
    const struct {
        const char *name;
        const std::vector<double> &v;
    } phases[] = {{"generator phase (list file → \"Creating files...\")", ends.generator},
                  {"batch phase (output file → next status)", ends.batch}};
    for (const auto &p : phases) {
        const Stats s = statsOf(p.v);
        rows.push_back({std::string("2. File appears → phase ends: ") + p.name + ", " + std::to_string(kRuns) +
                            " runs" + lowNote,
                        fmt("median %.2f ms, p90 %.2f ms, max %.2f ms", s.median, s.p90, s.max), "median ≤ 2 ms",
                        s.median <= 2.0});
    }
    // The kernel stamps files from a clock that moves in ticks, always at or before the
    // real moment: figures from the stamps are too high by up to a tick.
    timespec tick{};
    ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
    const Stats g = statsOf(ends.generatorStamp), b = statsOf(ends.batchStamp);
    rows.push_back({fmt("2. (for comparison) the same from the files' own change times, a clock with %.0f ms ticks",
                        double(tick.tv_nsec) / 1e6),
                    fmt("generator median %.2f ms, batch median %.2f ms", g.median, b.median),
                    "— (too high by up to a tick)", true, false});

    // A generator that writes everything at once is done before the run's first pass
    // has repainted the window it has just disabled: the figure is that repaint.
    constexpr int kInstantRuns = 10;
    const Stats instant = statsOf(phaseEndRuns(kInstantRuns, {}).generator);
    rows.push_back({"2. (for comparison) generator phase with a generator that writes all its files at once, " +
                        std::to_string(kInstantRuns) + " runs" + lowNote,
                    fmt("median %.2f ms, p90 %.2f ms, max %.2f ms", instant.median, instant.p90, instant.max),
                    "— (the files appear during the first pass)", true, false});
}

// 3. A burst of 10,000 new .TXT files in the generator phase: our CPU over the burst.
void Bench::burst(std::vector<Row> &rows) {
    constexpr int kFiles = 10000;
    RunSetup setup;
    setup.demoKeys = QByteArray("extra_txt_files=") + QByteArray::number(kFiles) + "\r\n";
    run(setup);
    // The window opens at the phase's first pass, woken by the generator's first file,
    // and closes when the phase ends.
    const std::size_t start = find("Creating .TXT files...#");
    const std::size_t end = find("Creating files...", start);
    const Window w = window(start, end);
    // Every pass of the wait sets the status text once.
    const double passes = double(m_log[end].texts - m_log[start].texts);
    const double pct = w.share() * 100;
    rows.push_back({fmt("3. CPU during a burst of %.0f new .TXT files (burst %.2f s)", kFiles, w.wallMs / 1e3),
                    fmt("%.1f %% of the burst's wall time (%.0f ms CPU, %.0f passes)", pct, w.cpuMs, passes),
                    "≤ 10 %", pct <= 10.0});
    emptyFolder(m_out);
}

// 4. Whole runs against the same generator and batch file from a shell script.
void Bench::wholeRuns(std::vector<Row> &rows) {
    constexpr int kRepeats = 5;
    for (const bool deleteTemps : {true, false}) {
        const int ticks = deleteTemps ? 2 : 1;
        std::vector<double> runs, baselines;
        RunSetup setup;
        setup.deleteTemps = deleteTemps;
        for (int i = 0; i < kRepeats; ++i) {
            runs.push_back(run(setup));
            baselines.push_back(baseline());
        }
        const double r = medianOf(runs), b = medianOf(baselines);
        const double allowed = ticks * 1000.0 + 100.0;
        rows.push_back({std::string("4. Whole run vs shell script, \"Delete temporary files\" ") +
                            (deleteTemps ? "checked" : "not checked") + ", median of " + std::to_string(kRepeats),
                        fmt("run %.0f ms, script %.0f ms, difference %.0f ms", r, b, r - b),
                        fmt("difference ≤ %.0f ms (%.0f s of ticks + 100 ms)", allowed, ticks),
                        r - b <= allowed});
    }
}

std::vector<Row> Bench::runAll() {
    // BENCH_RUN_ONLY=N: only measure N, when looking into one of them.
    const int only = qEnvironmentVariableIntValue("BENCH_RUN_ONLY");
    std::vector<Row> rows;
    std::fprintf(stderr, "warming up...\n");
    run({});
    baseline();
    const struct {
        const char *what;
        void (Bench::*measure)(std::vector<Row> &);
    } measures[] = {{"waiting without work", &Bench::idleWaits},
                    {"phase ends", &Bench::phaseEnds},
                    {"burst of files", &Bench::burst},
                    {"whole runs against a shell script", &Bench::wholeRuns}};
    for (int i = 0; i < 4; ++i) {
        if (only && only != i + 1)
            continue;
        std::fprintf(stderr, "%d/4 %s...\n", i + 1, measures[i].what);
        (this->*measures[i].measure)(rows);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    dg::Application app(argc, argv);

    std::vector<Row> rows;
    try {
        Bench bench;
        rows = bench.runAll();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_run: %s\n", e.what());
        return 2;
    }

    bool allPass = true;
    std::printf("| Measure | Value | Goal | Result |\n|---|---|---|---|\n");
    for (const Row &r : rows) {
        std::printf("| %s | %s | %s | %s |\n", r.measure.c_str(), r.value.c_str(), r.goal.c_str(),
                    r.graded ? (r.pass ? "pass" : "**FAIL**") : "—");
        allPass = allPass && (!r.graded || r.pass);
    }
    return allPass ? 0 : 1;
}
