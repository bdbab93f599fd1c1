// bench_run: how a generation run waits. Drives whole runs through the real main
// window, offscreen, with the demo generator, and prints one markdown table. Every
// run is made twice in turn: with the program's waits and with waits that are the
// busy loops of a first build (bench/busy_waits.cpp, built into the benchmark only),
// so that each figure stands next to its yardstick from the same minutes on the same
// machine. It measures the CPU the program spends while it waits, how soon each wait
// ends after what it waits for has happened, what a burst of new files costs, and
// whole runs against the same generator and batch file started from a shell script,
// in an empty output folder and in folders with 10,000 and 100,000 old files.
//
//   cmake --build build --target bench_run && build/bench/bench_run
//
// Exit code 0 when every goal is met, 1 when one is missed, 2 when the bench itself
// could not run (a run that showed an error, a folder that could not be made).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <dirent.h>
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
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gui/application.h"
#include "gui/main_window.h"
#include "platform/process.h"
#include "platform/wine.h"
#include "run/command_line.h"
#include "engine/run_waits.h"
#include "run/wrapped_batch.h"
#ifdef BENCH_BUSY_LOOP
#include "bench/busy_waits.h"
#include "tests/support/main_window.h"
#endif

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

std::string loadAverage() {
    QFile f("/proc/loadavg");
    if (!f.open(QIODevice::ReadOnly))
        return "?";
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() >= 3 ? (parts[0] + " " + parts[1] + " " + parts[2]).toStdString() : "?";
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

// Old files of earlier runs, which stay in the output folder: Old000000.txt and on.
const char *const kOldPrefix = "Old";

// Removes everything from a folder but the old files; the folder itself stays, so a
// watch on it stays valid.
void cleanFolder(const QString &folder) {
    const QByteArray path = QFile::encodeName(folder);
    DIR *dir = ::opendir(path.constData());
    if (!dir)
        fail("cannot list " + ss(folder));
    std::vector<std::string> names;
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != ".." && name.rfind(kOldPrefix, 0) != 0)
            names.push_back(name);
    }
    ::closedir(dir);
    for (const std::string &name : names) {
        const QString p = folder + QString::fromStdString(name);
        if (QFileInfo(p).isDir() && !QFileInfo(p).isSymLink())
            QDir(p).removeRecursively();
        else
            QFile::remove(p);
    }
}

// Makes the folder hold exactly count old files.
void makeOldFiles(const QString &folder, int count, int &made) {
    for (; made < count; ++made) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%06d.txt", kOldPrefix, made);
        const int fd = ::open(QFile::encodeName(folder + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            fail("cannot make old files in " + ss(folder));
        ::close(fd);
    }
}

struct Stats {
    double median = 0, p90 = 0, max = 0;
    std::size_t n = 0;
};

Stats statsOf(std::vector<double> v) {
    Stats s;
    s.n = v.size();
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.p90 = v[std::min(n - 1, (n * 9 + 9) / 10 - 1)]; // nearest rank
    s.max = v.back();
    return s;
}

std::string fmt(const char *format, double a, double b = 0, double c = 0, double d = 0) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    return buf;
}

// A thread of the bench at real-time priority, so that on a busy machine it still
// wakes before the window does; without it the moments it notes may come late.
bool makeRealTime() {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_FIFO);
    return ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param) == 0;
}

// --- When names appear in a folder ---------------------------------------------------

// Notes the moment each name first appears in a folder, from a thread of its own that
// sleeps in poll() on an inotify descriptor. The files' own time stamps cannot serve:
// the kernel takes them from a clock that moves in ticks of several milliseconds.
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
    // When name first appeared; waits for the thread, which a busy machine may not
    // have run yet.
    std::optional<std::int64_t> firstSeen(const std::string &name) const {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_seen.count(name) > 0; });
        const auto it = m_seen.find(name);
        return it == m_seen.end() ? std::nullopt : std::optional(it->second);
    }

private:
    void loop() {
        const bool realTime = makeRealTime();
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

// Notes the moment a process ends, from a thread that sleeps in poll() on a copy of
// the pidfd through which the run watches the batch process.
class EndClock {
public:
    explicit EndClock(std::intptr_t pidfd) {
        m_fd = ::fcntl(static_cast<int>(pidfd), F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0)
            fail("cannot watch the batch process");
        m_thread = std::thread([this] {
            makeRealTime();
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            while (::poll(fds, 2, -1) < 0) {
            }
            const std::int64_t now = wallNs();
            if (fds[0].revents) {
                std::lock_guard lock(m_mutex);
                m_end = now;
            }
            m_changed.notify_all();
        });
    }
    ~EndClock() {
        const char stop = 1;
        (void)!::write(m_stop[1], &stop, 1);
        m_thread.join();
        ::close(m_fd);
        ::close(m_stop[0]);
        ::close(m_stop[1]);
    }
    std::optional<std::int64_t> end() const {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_end.has_value(); });
        return m_end;
    }

private:
    int m_fd = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::optional<std::int64_t> m_end;
};

// --- The run's calls into its waits ------------------------------------------------

// A moment at which the run called into its waits.
struct Call {
    enum Kind { StartCount, FirstPass, UntilIn, UntilOut, Done, Return } kind;
    std::string mask;
    std::int64_t wall;
    std::int64_t steady;
    double cpu;
};

// Puts the waits to measure (the program's or the busy loops) in the run and notes
// when the run calls into them: the start of each phase, its first pass, the one-tick
// waits. A phase ends where the run next calls in.
class LoggedWaits : public dg::run::RunWaits {
public:
    LoggedWaits(std::unique_ptr<RunWaits> inner, std::vector<Call> &log,
                std::function<void(const dg::proc::ProcessWatch &)> onProcess)
        : m_inner(std::move(inner)), m_log(log), m_onProcess(std::move(onProcess)) {}
    // The run lets go of its waits as soon as its last wait is over.
    ~LoggedWaits() override { note(Call::Done); }
    void watchFolderOf(const std::string &file) override { m_inner->watchFolderOf(file); }
    void watchProcess(const dg::proc::ProcessWatch &process) override {
        if (m_onProcess)
            m_onProcess(process);
        m_inner->watchProcess(process);
    }
    int startCount(const std::string &mask) override {
        note(Call::StartCount, mask);
        m_firstPass = true;
        return m_inner->startCount(mask);
    }
    void pass() override {
        m_inner->pass();
        if (m_firstPass) {
            m_firstPass = false;
            note(Call::FirstPass);
        }
    }
    int passCount() override { return m_inner->passCount(); }
    int countNow() override { return m_inner->countNow(); }
    void until(const bool &flag, const QDeadlineTimer &due) override {
        note(Call::UntilIn);
        m_inner->until(flag, due);
        note(Call::UntilOut);
    }

private:
    void note(Call::Kind kind, const std::string &mask = {}) {
        m_log.push_back({kind, mask, wallNs(), steadyNs(), cpuSeconds()});
    }
    std::unique_ptr<RunWaits> m_inner;
    std::vector<Call> &m_log;
    std::function<void(const dg::proc::ProcessWatch &)> m_onProcess;
    bool m_firstPass = false;
};

// --- The bench -----------------------------------------------------------------------

enum Variant { kProgram, kBusy };
const char *const kVariantNames[] = {"program", "busy loop"};

struct RunSetup {
    int levels = 1;
    bool deleteTemps = false;
    QByteArray demoKeys; // lines of the generator's [demo] section
};

// One run's record.
struct Run {
    double ms = 0;
    std::vector<Call> calls;
    std::optional<std::int64_t> batchEnd; // wall time the batch process ended

    // The index of the nth call of a kind (with a mask starting so), or -1.
    int find(Call::Kind kind, int nth = 1, const std::string &maskPrefix = {}) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == kind && calls[i].mask.rfind(maskPrefix, 0) == 0 && --nth == 0)
                return int(i);
        return -1;
    }
    // The first call after index from.
    int next(int from) const { return from >= 0 && from + 1 < int(calls.size()) ? from + 1 : -1; }
    // The first pass of the phase that starts with the call at index start, or -1 when
    // the phase ended before its first pass.
    int firstPass(int start) const {
        const int i = next(start);
        return i >= 0 && calls[std::size_t(i)].kind == Call::FirstPass ? i : -1;
    }
};

// A figure for both variants; busy is empty without the comparison build.
struct Pair {
    std::optional<double> program, busy;
};

struct Row {
    std::string measure, program, busy, ratio, goal;
    enum Result { kPass, kFail, kUngraded } result;
};

const QString kOutputName = QStringLiteral("Crypt.esp");
constexpr int kLargeFolders[] = {10'000, 100'000};

class Bench {
public:
    Bench() {
        if (!m_tmp.isValid())
            fail("no temporary folder");
        m_prog = m_tmp.path() + "/prog/";
        m_out = m_tmp.path() + "/out/";
        for (const QString &d : {m_prog, m_out})
            if (!QDir().mkpath(d))
                fail("cannot make " + ss(d));
        copyTool(DG_PROGRAM, m_prog + "dungeon-generator");
        copyTool(DEMO_GENERATOR, m_prog + "dungeon-demo");
        copyTool(DEMO_ASSEMBLE, m_prog + "demo-assemble");
        m_shippedIni = readAll(DEMO_INIFILE);
        if (m_shippedIni.isEmpty())
            fail("cannot read " DEMO_INIFILE);
        QByteArray settings = "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n";
#ifdef WIN_GENERATOR
        if (haveWine()) {
            copyTool(WIN_GENERATOR, m_prog + "wingen.exe");
            copyTool(WIN_ASSEMBLE, m_prog + "winasm.exe");
            writeFile(m_prog + "wingen.ini", "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
            settings += "[Wine]\r\nprogram=wingen.exe\r\ninifile=wingen.ini\r\n";
        }
#endif
        writeFile(m_prog + "dungeon-generator.ini", settings);
        writeStyleIni({});

        dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { m_boxes << r.text; });
        m_w = std::make_unique<dg::test::MainWindow>(m_prog + "dungeon-generator");
        m_w->show();
        QCoreApplication::processEvents();
    }

    ~Bench() {
        dg::run::setRunWaitsMaker({});
        m_w->hide();
        m_w.reset();
        dg::setMessageBoxHook({});
    }

    std::vector<Row> runAll();

private:
    static constexpr bool kHaveBusy =
#ifdef BENCH_BUSY_LOOP
        true;
#else
        false;
#endif
    std::vector<Variant> variants() const {
        return kHaveBusy ? std::vector<Variant>{kProgram, kBusy} : std::vector<Variant>{kProgram};
    }

    void writeStyleIni(const QByteArray &demoKeys) {
        // The shipped inifile, then a [demo] section of this bench's own.
        writeFile(m_prog + "dungeon-demo.ini", m_shippedIni + "\r\n[demo]\r\n" + demoKeys);
    }

    // One whole run through the window with the given waits.
    Run run(const RunSetup &setup, Variant variant, bool watchEnd = false, const QString &style = "Demo") {
        writeStyleIni(setup.demoKeys);
        cleanFolder(m_out);
        const int index = m_w->lbxDungeonStyle->allItems().indexOf(style);
        if (index < 0)
            fail("the style " + ss(style) + " is not registered");
        m_w->selectStyle(index);
        m_w->edtBaseCellName->setText(QStringLiteral("CryptCell"));
        m_w->edtFileName->setText(m_out + kOutputName);
        m_w->edtNumberOfCells->setText(QStringLiteral("10"));
        m_w->edtNumberOfLevels->setText(QString::number(setup.levels));
        m_w->edtStartLevel->setText(QStringLiteral("0"));
        m_w->cbxDeleteTempfiles->setChecked(setup.deleteTemps);
        if (!m_w->sbtDoIt->isEnabled())
            fail("Generate is disabled");
        QCoreApplication::processEvents();
        m_boxes.clear();

        Run r;
        std::unique_ptr<EndClock> endClock;
        dg::run::setRunWaitsMaker([&](dg::fs::FileCount &count, dg::fs::FollowedFolder &names) {
            auto onProcess = [&](const dg::proc::ProcessWatch &p) {
                if (watchEnd && p.watching())
                    endClock = std::make_unique<EndClock>(p.waitHandle());
            };
#ifdef BENCH_BUSY_LOOP
            if (variant == kBusy)
                return std::unique_ptr<dg::run::RunWaits>(
                    new LoggedWaits(makeBusyWaits(count, names), r.calls, onProcess));
#endif
            return std::unique_ptr<dg::run::RunWaits>(
                new LoggedWaits(dg::run::makeEventWaits(count, names), r.calls, onProcess));
        });
        const std::int64_t t0 = steadyNs();
        m_w->sbtDoIt->click();
        const std::int64_t t1 = steadyNs();
        r.calls.push_back({Call::Return, {}, wallNs(), t1, cpuSeconds()});
        dg::run::setRunWaitsMaker({});
        r.ms = double(t1 - t0) / 1e6;
        if (endClock)
            r.batchEnd = endClock->end();

        if (m_trace) {
            std::fprintf(stderr, "%s run: %.1f ms\n", kVariantNames[variant], r.ms);
            for (const Call &c : r.calls)
                std::fprintf(stderr, "  %9.3f ms  cpu %7.2f ms  %d %s\n", double(c.steady - t0) / 1e6,
                             (c.cpu - r.calls.front().cpu) * 1e3, int(c.kind), c.mask.c_str());
        }
        if (!m_boxes.isEmpty())
            fail("the run showed a message: " + ss(m_boxes.join(" / ")));
        if (!QFile::exists(m_out + kOutputName))
            fail("the run made no output file");
        if (!m_w->StatusBar->simpleText().isEmpty())
            fail("the run ended with the status " + ss(m_w->StatusBar->simpleText()));
        return r;
    }

    // One whole run of the command line, a process of its own, from its start to its
    // exit.
    double commandLineRun(const RunSetup &setup) {
        writeStyleIni(setup.demoKeys);
        cleanFolder(m_out);
        std::vector<std::string> args{ss(m_prog + "dungeon-generator"), "generate", "--style", "Demo", "--cell",
                                      "CryptCell", "--output", ss(m_out + kOutputName), "--cells", "10", "--levels",
                                      std::to_string(setup.levels), "--start", "0", "--show", "hide",
                                      setup.deleteTemps ? "--delete-temporary-files" : "--keep-temporary-files"};
        std::vector<char *> argv;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::int64_t t0 = steadyNs();
        pid_t pid = 0;
        const int started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            fail("cannot start the command line");
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::int64_t t1 = steadyNs();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !QFile::exists(m_out + kOutputName))
            fail("the command line's run failed");
        return double(t1 - t0) / 1e6;
    }

    // The generator's command line for the window's current values, with the style's
    // inifile as the last run prepared it copied into the emptied output folder.
    dg::run::GeneratorCommand byHandCommand(const char *program, const char *inifile) {
        const QByteArray ini = readAll(m_prog + inifile);
        cleanFolder(m_out);
        writeFile(m_out + inifile, ini);
        dg::run::RunRequest in = m_w->runRequest();
        in.styleProgram = program;
        return dg::run::buildGeneratorCommand(in);
    }

    // Runs a shell script (its standard output dropped) and times it; it must make the
    // output file.
    double timeScript(const std::string &script, const char *what) {
        char sh[] = "sh", dashC[] = "-c";
        std::string scriptCopy = script;
        char *argv[] = {sh, dashC, scriptCopy.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const std::int64_t t0 = steadyNs();
        pid_t pid = 0;
        const int started = ::posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0)
            fail("cannot start /bin/sh");
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const std::int64_t t1 = steadyNs();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !QFile::exists(m_out + kOutputName))
            fail(std::string(what) + " failed:\n" + script);
        return double(t1 - t0) / 1e6;
    }

    // The generator and its batch file from a shell script, as a user would run them,
    // in the same output folder with the inifile the last run prepared.
    double baseline() {
        const dg::run::GeneratorCommand cmd = byHandCommand("dungeon-demo", "dungeon-demo.ini");
        return timeScript("cd " + dg::run::shellQuote(ss(m_out)) + " || exit 1\n" + dg::run::shellQuote(cmd.program) +
                              " " + cmd.arguments + " || exit 1\n" + "PATH=" + dg::run::shellQuote(ss(m_prog)) +
                              ":\"$PATH\" exec /bin/sh run_it.bat\n",
                          "the shell baseline");
    }

    // Wine and the prefix of the Wine tests, made by their fixture (tests/wine/make-prefix).
    static bool haveWine() {
#ifdef BENCH_WINE_PREFIX
        return !dg::wine::findWine().empty() && QFile::exists(BENCH_WINE_PREFIX "/system.reg");
#else
        return false;
#endif
    }

    // The Windows generator and its batch file by hand, as a user would run them at a
    // prompt: wine wingen.exe ..., then wine cmd /c run_it.bat with the program folder
    // on Wine's search path, in the output folder with the inifile the last run prepared.
    double wineByHand() {
        const dg::run::GeneratorCommand cmd = byHandCommand("wingen.exe", "wingen.ini");
        return timeScript("cd " + dg::run::shellQuote(ss(m_out)) + " || exit 1\n" + "wine " +
                              dg::run::shellQuote(cmd.program) + " " + cmd.arguments + " || exit 1\n" + "WINEPATH=" +
                              dg::run::shellQuote("Z:" + ss(m_prog)) + " exec wine cmd /c run_it.bat\n",
                          "the Wine commands by hand");
    }

    std::string folderName(int oldFiles) const {
        return oldFiles == 0 ? "empty folder" : fmt("%.0f old files", oldFiles);
    }
    void setOldFiles(int count) {
        if (count < m_oldFiles)
            fail("old files are only ever added");
        std::fprintf(stderr, "  making %d old files...\n", count);
        makeOldFiles(m_out, count, m_oldFiles);
    }

    void idleWaits(std::vector<Row> &rows);
    void phaseEndsAndRuns(std::vector<Row> &rows, int repeats, bool phaseRows);
    void otherRuns(std::vector<Row> &rows, int repeats);
    void burst(std::vector<Row> &rows);
    void commandLineRuns(std::vector<Row> &rows, int repeats);
    void wineRuns(std::vector<Row> &rows, int repeats);

    QTemporaryDir m_tmp{QDir::tempPath() + "/bench_run-XXXXXX"};
    QString m_prog, m_out;
    QByteArray m_shippedIni;
    std::unique_ptr<dg::test::MainWindow> m_w;
    QStringList m_boxes;
    int m_oldFiles = 0;
    // BENCH_RUN_TRACE=1: every run's calls into its waits on stderr, to see where time goes.
    bool m_trace = qEnvironmentVariableIntValue("BENCH_RUN_TRACE") != 0;
};

// --- Rows ---------------------------------------------------------------------------

std::string cell(const std::optional<double> &v, const char *format) { return v ? fmt(format, *v) : "—"; }

std::string ratio(const Pair &p) {
    if (!p.program || !p.busy || *p.busy == 0)
        return "—";
    return fmt("%.2f", *p.program / *p.busy);
}

Row::Result grade(bool graded, bool pass) { return graded ? (pass ? Row::kPass : Row::kFail) : Row::kUngraded; }

std::vector<double> plus(std::vector<double> v, double add) {
    for (double &x : v)
        x += add;
    return v;
}

// Runs of the two waits made in turn are pairs. A figure of the program's is above
// factor times the busy loop's only when it is higher in so many pairs that chance
// would do that less than once in a hundred times (a sign test, pairs that tie left
// out). A goal near the figures' own noise (a tenth of a millisecond in a phase's
// end, a millisecond in runs that vary by ten) cannot be decided by comparing two
// medians: such a goal would pass or fail at random.
bool clearlyAbove(const std::vector<double> &program, const std::vector<double> &busy, double factor = 1.0) {
    int higher = 0, pairs = 0;
    for (std::size_t i = 0; i < std::min(program.size(), busy.size()); ++i) {
        if (program[i] == factor * busy[i])
            continue;
        ++pairs;
        higher += program[i] > factor * busy[i] ? 1 : 0;
    }
    // P(at least `higher` of `pairs` by chance) = sum over k >= higher of C(pairs, k) / 2^pairs.
    double tail = 0, term = std::pow(0.5, pairs); // C(pairs, 0) / 2^pairs
    for (int k = 0; k <= pairs; ++k) {
        if (k >= higher)
            tail += term;
        term = term * (pairs - k) / (k + 1);
    }
    return pairs > 0 && tail < 0.01;
}

// Every row is graded against a reference measured in the same minutes on the same
// machine (the busy loop, the window's own run, the commands by hand), never by an
// absolute figure: on a shared machine an absolute figure moves with the load, a ratio
// of runs made in turn hardly does. Without the busy loop's build its rows stay ungraded.

// The grade of a whole-run row: not above the busy loop's.
Row::Result wholeRunGrade(const std::vector<double> &program, const std::vector<double> &busy) {
    return grade(!busy.empty(), !program.empty() && !clearlyAbove(program, busy));
}

const char *const kWholeRunGoal = "not above the busy loop's (sign test of the pairs, 1 %)";

// A share of a core that must stay below a part of the busy loop's.
Row::Result shareGrade(const Pair &p, double part) {
    return grade(p.busy.has_value(), p.program && p.busy && *p.program <= part * *p.busy);
}

// CPU over wall between two calls, as a share of one core.
std::optional<double> share(const Run &r, int from, int to) {
    if (from < 0 || to < 0 || to <= from)
        return std::nullopt;
    const double wall = double(r.calls[to].steady - r.calls[from].steady);
    return wall > 0 ? std::optional((r.calls[to].cpu - r.calls[from].cpu) * 1e9 / wall) : std::nullopt;
}

// 1. CPU while the run only waits: the generator pauses between its two levels, the
// assembler before it writes; and the one-second tick in between. Each phase from its
// first pass to its end.
void Bench::idleWaits(std::vector<Row> &rows) {
    constexpr int kPauseMs = 2000;
    RunSetup setup;
    setup.levels = 2;
    setup.demoKeys = QByteArray("level_delay_ms=") + QByteArray::number(kPauseMs) + "\r\nassemble_delay_ms=" +
                     QByteArray::number(kPauseMs) + "\r\n";
    Pair generator, tick, batch;
    for (const Variant v : variants()) {
        const Run r = run(setup, v);
        const int genPass = r.firstPass(r.find(Call::StartCount, 1, "*.TXT"));
        const int tickIn = r.find(Call::UntilIn);
        const int batchPass = r.firstPass(r.find(Call::StartCount, 1, "*.ESP"));
        const int end = r.find(Call::Done);
        auto pct = [](std::optional<double> s) { return s ? std::optional(*s * 100) : std::nullopt; };
        (v == kProgram ? generator.program : generator.busy) = pct(share(r, genPass, tickIn));
        (v == kProgram ? tick.program : tick.busy) = pct(share(r, tickIn, r.next(tickIn)));
        (v == kProgram ? batch.program : batch.busy) = pct(share(r, batchPass, end));
    }
    const std::string where = folderName(m_oldFiles);
    const struct {
        const char *name;
        const Pair &p;
    } waits[] = {{"generator phase", generator}, {"one-second tick", tick}, {"batch phase", batch}};
    for (const auto &w : waits) {
        rows.push_back({"1. CPU while waiting, " + where + ": " + w.name + " (% of one core)",
                        cell(w.p.program, "%.2f %%"), cell(w.p.busy, "%.1f %%"), ratio(w.p),
                        "≤ 0.02 × the busy loop's", shareGrade(w.p, 0.02)});
    }
}

// 2 and 4. Runs with "Delete temporary files" checked, the generator pausing 100 ms
// before its last level so that its files appear while the run waits: how soon each
// wait ends after what it waits for, and the whole run against the shell script.
void Bench::phaseEndsAndRuns(std::vector<Row> &rows, int repeats, bool phaseRows) {
    RunSetup setup;
    setup.levels = 2;
    setup.deleteTemps = true;
    setup.demoKeys = "level_delay_ms=100\r\n";
    std::vector<double> genEnd[2], batchEnd[2], tempEnd[2], overhead[2];
    std::vector<double> batchPairs[2]; // the batch phase's ends of the runs where both were seen
    std::vector<double> tempPairs[2];  // the same for the temporary-file wait
    AppearanceClock appeared(m_out);
    const bool realTime = appeared.realTime();
    int lost = 0;
    for (int i = 0; i < repeats; ++i) {
        double runMs[2] = {0, 0};
        std::optional<double> batchOf[2], tempOf[2];
        for (const Variant v : variants()) {
            appeared.clear();
            const Run r = run(setup, v, true);
            runMs[v] = r.ms;
            // The generator phase ends when the batch or the list file exists.
            std::optional<std::int64_t> made = appeared.firstSeen("run_it.bat");
            if (const auto list = appeared.firstSeen("list.txt"); list && (!made || *list < *made))
                made = list;
            const auto esp = appeared.firstSeen(ss(kOutputName));
            const int tick1 = r.find(Call::UntilIn, 1);
            const int tempStart = r.find(Call::StartCount, 1, "Crypt");
            const int tick2 = r.find(Call::UntilIn, 2);
            if (made && tick1 >= 0)
                genEnd[v].push_back(double(r.calls[tick1].wall - *made) / 1e6);
            else
                ++lost;
            if (esp && tempStart >= 0) {
                batchOf[v] = double(r.calls[tempStart].wall - *esp) / 1e6;
                batchEnd[v].push_back(*batchOf[v]);
            } else
                ++lost;
            // The batch process may end before the wait starts: then the wait ends at once.
            if (r.batchEnd && tick2 >= 0) {
                tempOf[v] = std::max(0.0, double(r.calls[tick2].wall - *r.batchEnd) / 1e6);
                tempEnd[v].push_back(*tempOf[v]);
            } else
                ++lost;
        }
        if (batchOf[kProgram] && batchOf[kBusy])
            for (const Variant v : {kProgram, kBusy})
                batchPairs[v].push_back(*batchOf[v]);
        if (tempOf[kProgram] && tempOf[kBusy])
            for (const Variant v : {kProgram, kBusy})
                tempPairs[v].push_back(*tempOf[v]);
        const double script = baseline();
        for (const Variant v : variants())
            overhead[v].push_back(runMs[v] - script - 2000.0);
    }

    const std::string where = folderName(m_oldFiles);
    const std::string lowNote = realTime ? "" : " (no real-time priority for the timing threads: figures may be low)";
    const std::string lostNote = lost ? fmt(" (%.0f moments not seen)", lost) : "";
    auto statsCell = [](const std::vector<double> &v) {
        if (v.empty())
            return std::string("—");
        const Stats s = statsOf(v);
        return fmt("median %.2f, p90 %.2f, max %.2f", s.median, s.p90, s.max);
    };
    auto median = [](const std::vector<double> &v) { return v.empty() ? std::nullopt : std::optional(statsOf(v).median); };
    if (phaseRows) {
        const Pair gen{median(genEnd[kProgram]), median(genEnd[kBusy])};
        const Pair bat{median(batchEnd[kProgram]), median(batchEnd[kBusy])};
        const Pair tmp{median(tempEnd[kProgram]), median(tempEnd[kBusy])};
        const std::string n = fmt(", %.0f runs", repeats) + lowNote + lostNote;
        rows.push_back({"2. List file appears → generator phase ends (ms), " + where + n, statsCell(genEnd[kProgram]),
                        statsCell(genEnd[kBusy]), ratio(gen), "—", Row::kUngraded});
        rows.push_back({"2. Output file appears → batch phase ends (ms), " + where + n, statsCell(batchEnd[kProgram]),
                        statsCell(batchEnd[kBusy]), ratio(bat),
                        "not above 2 × the busy loop's (sign test of the pairs, 1 %)",
                        grade(!batchPairs[kProgram].empty(),
                              !batchPairs[kProgram].empty() &&
                                  !clearlyAbove(batchPairs[kProgram], batchPairs[kBusy], 2.0))});
        rows.push_back({"2. Batch process ends → temporary-file wait ends (ms), " + where + n,
                        statsCell(tempEnd[kProgram]), statsCell(tempEnd[kBusy]), ratio(tmp),
                        "not above 2 × the busy loop's + 1 ms (sign test of the pairs, 1 %)",
                        grade(!tempPairs[kProgram].empty(),
                              !tempPairs[kProgram].empty() &&
                                  !clearlyAbove(plus(tempPairs[kProgram], -1.0), tempPairs[kBusy], 2.0))});
    }
    const Pair over{median(overhead[kProgram]), median(overhead[kBusy])};
    rows.push_back({"4. Whole run beyond its 2 s of ticks and the shell script's time (ms, median of " +
                        std::to_string(repeats) + "), " + where,
                    cell(over.program, "%.0f"), cell(over.busy, "%.0f"), ratio(over),
                    kWholeRunGoal, wholeRunGrade(overhead[kProgram], overhead[kBusy])});
}

// 4. Whole runs of the other kinds, in the empty folder.
void Bench::otherRuns(std::vector<Row> &rows, int repeats) {
    RunSetup unchecked;
    RunSetup keeps;
    keeps.deleteTemps = true;
    keeps.demoKeys = "keep_temps=1\r\n";
    const struct {
        const char *name;
        const RunSetup &setup;
        int ticks;
    } kinds[] = {{"\"Delete temporary files\" not checked", unchecked, 1},
                 {"a batch file that keeps its temporary files", keeps, 2}};
    for (const auto &k : kinds) {
        std::vector<double> overhead[2];
        for (int i = 0; i < repeats; ++i) {
            double runMs[2] = {0, 0};
            for (const Variant v : variants())
                runMs[v] = run(k.setup, v).ms;
            const double script = baseline();
            for (const Variant v : variants())
                overhead[v].push_back(runMs[v] - script - 1000.0 * k.ticks);
        }
        const Pair over{statsOf(overhead[kProgram]).median,
                        kHaveBusy ? std::optional(statsOf(overhead[kBusy]).median) : std::nullopt};
        rows.push_back({fmt("4. Whole run beyond its %.0f s of ticks and the shell script's time (ms, median of %.0f), ",
                            k.ticks, repeats) +
                            k.name,
                        cell(over.program, "%.0f"), cell(over.busy, "%.0f"), ratio(over),
                        kWholeRunGoal, wholeRunGrade(overhead[kProgram], overhead[kBusy])});
    }
}

// 4. Whole runs of the command line next to the window's, as in phaseEndsAndRuns: the
// command line's own start (the Qt libraries, the settings file) and end are in it.
void Bench::commandLineRuns(std::vector<Row> &rows, int repeats) {
    RunSetup setup;
    setup.levels = 2;
    setup.deleteTemps = true;
    setup.demoKeys = "level_delay_ms=100\r\n";
    std::vector<double> window, commandLine, windowWhole, commandLineWhole;
    for (int i = 0; i < repeats; ++i) {
        const double windowMs = run(setup, kProgram).ms;
        const double commandLineMs = commandLineRun(setup);
        windowWhole.push_back(windowMs);
        commandLineWhole.push_back(commandLineMs);
        const double script = baseline();
        window.push_back(windowMs - script - 2000.0);
        commandLine.push_back(commandLineMs - script - 2000.0);
    }
    // What the command line adds is mostly its process's start and exit: the program
    // loads the window library too, though it makes no window.
    std::vector<double> added;
    for (std::size_t i = 0; i < window.size(); ++i)
        added.push_back(commandLine[i] - window[i]);
    // Graded as whole runs, ticks and script included: the overheads alone are tens of
    // milliseconds, whose ratio would move with every scheduling delay.
    rows.push_back({fmt("4. Whole run beyond its 2 s of ticks and the shell script's time (ms, median of %.0f), "
                        "empty folder: the command line, its process's start and exit included (the window's run "
                        "in turn with it: %.0f ms; the command line's more, pair by pair: %.0f ms)",
                        repeats, statsOf(window).median, statsOf(added).median),
                    fmt("%.0f", statsOf(commandLine).median), "—",
                    fmt("%.2f", statsOf(commandLineWhole).median / statsOf(windowWhole).median),
                    "whole run not above 1.1 × the window's (sign test of the pairs, 1 %)",
                    grade(true, !clearlyAbove(commandLineWhole, windowWhole, 1.1))});
}

// 5. A Windows generator through Wine: the window's whole run less its one-second tick
// ("Delete temporary files" not checked) against the same generator and batch file run
// by hand with wine, in turn.
void Bench::wineRuns(std::vector<Row> &rows, int repeats) {
    if (!haveWine()) {
        rows.push_back({"5. Windows generator through Wine", "—", "—", "—", "no Wine or no Wine prefix (build the Wine tests and run them once)", Row::kUngraded});
        return;
    }
    // One Wine server for the whole row, as on a machine where Wine is in use: Debian's
    // wineserver ends as soon as its last program has, and each start of a server (and
    // of Wine's services with it) would cost either side far more than what is measured.
    if (QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("-p")}) != 0)
        fail("cannot start a Wine server");
    struct ServerEnd {
        ~ServerEnd() { QProcess::execute(QStringLiteral("wineserver"), {QStringLiteral("-k")}); }
    } serverEnd;
    RunSetup setup;
    std::vector<double> program, byHand;
    run(setup, kProgram, false, QStringLiteral("Wine")); // Wine's services up, its files read once
    wineByHand();
    for (int i = 0; i < repeats; ++i) {
        program.push_back(run(setup, kProgram, false, QStringLiteral("Wine")).ms - 1000.0);
        byHand.push_back(wineByHand());
    }
    const double r = statsOf(program).median / statsOf(byHand).median;
    rows.push_back({fmt("5. Windows generator through Wine: whole run less its 1 s tick (ms, median of %.0f) against "
                        "wine wingen.exe and wine cmd /c run_it.bat by hand (by hand: %.0f ms)",
                        repeats, statsOf(byHand).median),
                    fmt("%.0f", statsOf(program).median), "—", fmt("%.2f", r),
                    "not above 1.1 × by hand (sign test of the pairs, 1 %)",
                    grade(true, !clearlyAbove(program, byHand, 1.1))});
}

// 3. A burst of 10,000 new .TXT files in the generator phase: our CPU over the burst,
// from the phase's first pass to its end.
void Bench::burst(std::vector<Row> &rows) {
    constexpr int kFiles = 10000;
    RunSetup setup;
    setup.demoKeys = QByteArray("extra_txt_files=") + QByteArray::number(kFiles) + "\r\n";
    Pair p;
    double wall[2] = {0, 0};
    for (const Variant v : variants()) {
        const Run r = run(setup, v);
        const int from = r.firstPass(r.find(Call::StartCount, 1, "*.TXT"));
        const int to = r.find(Call::UntilIn);
        const auto s = share(r, from, to);
        (v == kProgram ? p.program : p.busy) = s ? std::optional(*s * 100) : std::nullopt;
        if (from >= 0 && to > from)
            wall[v] = double(r.calls[to].steady - r.calls[from].steady) / 1e6;
    }
    rows.push_back({fmt("3. CPU during a burst of %.0f new .TXT files (%% of the burst's wall time; program's burst "
                        "%.0f ms)",
                        kFiles, wall[kProgram]),
                    cell(p.program, "%.1f %%"), cell(p.busy, "%.1f %%"), ratio(p), "≤ 0.25 × the busy loop's",
                    shareGrade(p, 0.25)});
    cleanFolder(m_out);
}

std::vector<Row> Bench::runAll() {
    // BENCH_RUN_REPEATS=N: runs per figure of 2 and 4 in the empty folder (default 15);
    // in the big folders 3/5 of that, and at least 7, the fewest pairs in which a sign
    // test can tell anything at 1 %.
    const int repeats = qEnvironmentVariableIsSet("BENCH_RUN_REPEATS") ? qEnvironmentVariableIntValue("BENCH_RUN_REPEATS") : 15;
    const int largeRepeats = std::max(7, repeats * 3 / 5);
    // BENCH_RUN_ONLY=<old files>: only the measures in a folder with that many old files;
    // BENCH_RUN_ONLY=wine: only the Windows generator's runs.
    const bool only = qEnvironmentVariableIsSet("BENCH_RUN_ONLY");
    const int onlyFiles = qEnvironmentVariableIntValue("BENCH_RUN_ONLY");
    std::vector<Row> rows;
    if (qEnvironmentVariable("BENCH_RUN_ONLY") == QLatin1String("wine")) {
        run({}, kProgram);
        wineRuns(rows, repeats);
        return rows;
    }
    std::fprintf(stderr, "warming up...\n");
    for (const Variant v : variants())
        run({}, v);
    baseline();

    if (!only || onlyFiles == 0) {
        std::fprintf(stderr, "empty folder: waiting without work, phase ends, bursts, other runs...\n");
        idleWaits(rows);
        phaseEndsAndRuns(rows, repeats, true);
        burst(rows);
        otherRuns(rows, repeats);
        commandLineRuns(rows, repeats);
        wineRuns(rows, repeats);
    }
    for (const int oldFiles : kLargeFolders) {
        if (only && onlyFiles != oldFiles)
            continue;
        std::fprintf(stderr, "%d old files...\n", oldFiles);
        setOldFiles(oldFiles);
        idleWaits(rows);
        phaseEndsAndRuns(rows, largeRepeats, true);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    dg::Application app(argc, argv);

#ifdef BENCH_WINE_PREFIX
    if (qEnvironmentVariableIsEmpty("WINEPREFIX"))
        qputenv("WINEPREFIX", BENCH_WINE_PREFIX);
    qputenv("WINEDEBUG", "-all");
#endif
    const std::string loadBefore = loadAverage();
    std::vector<Row> rows;
    try {
        Bench bench;
        rows = bench.runAll();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_run: %s\n", e.what());
        return 2;
    }

    // Rows in the order of their numbers, each number's rows in the order measured.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.measure[0] < b.measure[0]; });
    bool allPass = true;
    std::printf("| Measure | Program | Busy loop | Ratio | Goal | Result |\n|---|---|---|---|---|---|\n");
    for (const Row &r : rows) {
        std::printf("| %s | %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.program.c_str(), r.busy.c_str(),
                    r.ratio.c_str(), r.goal.c_str(),
                    r.result == Row::kPass ? "pass" : r.result == Row::kFail ? "**FAIL**" : "—");
        allPass = allPass && r.result != Row::kFail;
    }
    std::printf("\nLoad average before: %s; after: %s.\n", loadBefore.c_str(), loadAverage().c_str());
    return allPass ? 0 : 1;
}
