// What assistive technology reads of the main window's status bar, which draws its
// text itself: read through the real accessibility bus (AT-SPI) as a screen reader
// reads it, with the events a screen reader hears. Runs on the xcb platform under a
// virtual display and a private session bus of its own (with-xvfb, with-atspi-bus).
// The test is its own AT-SPI client: it asks the accessibility bus for this very
// program's objects, so every call waits with the event loop running, and the
// program's side of the bus keeps answering.
#include <QDBusArgument>
#include <QDir>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFontMetrics>
#include <QProcess>
#include <QTest>

#include <functional>
#include <optional>

#include "tests/support/run_fixture.h"

using namespace dg::test;

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kText = QStringLiteral("org.a11y.atspi.Text");

// An object on the accessibility bus: the bus name of its program and its path.
struct Node {
    QString bus;
    QString path;
};

// One event from the accessibility bus: PropertyChange or TextChanged, its kind
// ("accessible-name", "insert", "delete") and, for text changes, the text.
struct Event {
    QString member;
    QString kind;
    QString path;
    QString text;
};

} // namespace

class AtspiClient : public QObject {
    Q_OBJECT
public:
    QDBusConnection bus{QString()};
    QList<Event> events;

    // Connects to the session's accessibility bus and listens to the events below.
    bool open() {
        QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                          QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        const QDBusMessage address = wait(QDBusConnection::sessionBus(), ask);
        if (address.type() != QDBusMessage::ReplyMessage) {
            qWarning() << "no accessibility bus:" << address.errorMessage();
            return false;
        }
        bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(), QStringLiteral("atspi-client"));
        if (!bus.isConnected())
            return false;
        for (const char *member : {"PropertyChange", "TextChanged"})
            if (!bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                             QString::fromLatin1(member), this, SLOT(onEvent(QDBusMessage))))
                return false;
        return true;
    }

    // Tells the registry that a screen reader wants these events; programs send only
    // the events that someone has asked for.
    bool listen(const QString &event) {
        return call(kRegistry, QStringLiteral("/org/a11y/atspi/registry"), kRegistry, QStringLiteral("RegisterEvent"),
                    {event, QStringList(), QString()})
                   .type() == QDBusMessage::ReplyMessage;
    }

    QDBusMessage call(const QString &service, const QString &path, const QString &interface, const QString &method,
                      const QVariantList &args = {}) {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
        m.setArguments(args);
        return wait(bus, m);
    }
    QDBusMessage call(const Node &n, const QString &interface, const QString &method, const QVariantList &args = {}) {
        return call(n.bus, n.path, interface, method, args);
    }
    QVariant property(const Node &n, const QString &interface, const QString &name) {
        const QDBusMessage r = call(n, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                    {interface, name});
        return r.arguments().value(0).value<QDBusVariant>().variant();
    }

    QList<Node> children(const Node &n) {
        QList<Node> result;
        const QDBusMessage r = call(n, kAccessible, QStringLiteral("GetChildren"));
        if (r.type() != QDBusMessage::ReplyMessage)
            return result;
        const QDBusArgument arg = r.arguments().value(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            Node child;
            QDBusObjectPath path;
            arg.beginStructure();
            arg >> child.bus >> path;
            arg.endStructure();
            child.path = path.path();
            result << child;
        }
        arg.endArray();
        return result;
    }

    // The first object of the role below n, depth first.
    std::optional<Node> find(const Node &n, const QString &roleName, int depth = 0) {
        if (depth > 12)
            return std::nullopt;
        for (const Node &child : children(n)) {
            if (call(child, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString() == roleName)
                return child;
            if (auto found = find(child, roleName, depth + 1))
                return found;
        }
        return std::nullopt;
    }

    // "role|name" of n and of everything below it, depth first.
    QStringList tree(const Node &n, int depth = 0) {
        QStringList result;
        if (depth > 12)
            return result;
        result << call(n, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString() + "|" +
                      property(n, kAccessible, QStringLiteral("Name")).toString();
        for (const Node &child : children(n))
            result << tree(child, depth + 1);
        return result;
    }

    QList<Event> eventsFor(const QString &path) const {
        QList<Event> result;
        for (const Event &e : events)
            if (e.path == path)
                result << e;
        return result;
    }

private slots:
    void onEvent(const QDBusMessage &m) {
        Event e{m.member(), m.arguments().value(0).toString(), m.path(), QString()};
        if (e.member == QLatin1String("TextChanged"))
            e.text = m.arguments().value(3).value<QDBusVariant>().variant().toString();
        events << e;
    }

private:
    // A call that waits with the event loop running: the program under test answers
    // on this same thread.
    static QDBusMessage wait(const QDBusConnection &connection, const QDBusMessage &m) {
        QDBusPendingCall pending = connection.asyncCall(m, 20000);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 30000))
            return QDBusMessage::createError(QStringLiteral("test.Timeout"), QStringLiteral("no answer"));
        // The events that the bus delivered before the answer are handed to onEvent
        // before the caller goes on.
        QCoreApplication::processEvents();
        return pending.reply();
    }
};

class ControlsX11Test : public dg::test::RunFixture {
    Q_OBJECT

    AtspiClient client;
    Node bar;

    // The status bar's accessible name and text as a screen reader reads them now.
    QString name() { return client.property(bar, kAccessible, QStringLiteral("Name")).toString(); }
    QString text() {
        return client.call(bar, kText, QStringLiteral("GetText"), {0, -1}).arguments().value(0).toString();
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(client.open());
        QVERIFY(client.listen(QStringLiteral("object:property-change:accessible-name")));
        QVERIFY(client.listen(QStringLiteral("object:text-changed")));

        makeFolders();
        copyTool(DEMO_GENERATOR, prog + "dungeon-demo");
        copyTool(DEMO_ASSEMBLE, prog + "demo-assemble");
        writeFile(prog + "dungeon-demo.ini", readAll(DEMO_INIFILE));
        writeFile(prog + "dungeon-generator.ini", "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        // The window appears on the bus as a child of the program, which the registry
        // lists once the program has announced itself.
        const Node desktop{kRegistry, QStringLiteral("/org/a11y/atspi/accessible/root")};
        std::optional<Node> found;
        QVERIFY(QTest::qWaitFor([&] { return bool(found = client.find(desktop, QStringLiteral("status bar"))); }, 30000));
        bar = *found;

        // The program learns of the events asked for through the registry, a little
        // later: new texts until one is heard.
        int probe = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         w->StatusBar->setSimpleText(QStringLiteral("probe %1").arg(++probe));
                         return !client.eventsFor(bar.path).isEmpty();
                     },
                     30000),
                 "the program sends no accessibility events");
        w->StatusBar->setSimpleText(QString());
        QTRY_COMPARE_WITH_TIMEOUT(name(), QString(), 10000);
    }

    void cleanupTestCase() { closeWindow(); }

    void statusTextIsReadAsItChanges_data() {
        QTest::addColumn<QString>("status");
        QTest::newRow("a phase") << QStringLiteral("Constructing command...");
        QTest::newRow("a count") << QStringLiteral("Creating .TXT files...#12");
        QTest::newRow("another count, same length") << QStringLiteral("Creating .TXT files...#13");
        QTest::newRow("letters outside ASCII") << QStringLiteral("Fertig: Gew\u00f6lbe \u2013 \u6d1e\u7a9f");
        QTest::newRow("cleared") << QString();
        QTest::newRow("again after clearing") << QStringLiteral("Aborting...");
    }
    void statusTextIsReadAsItChanges() {
        QFETCH(QString, status);
        const QString before = w->StatusBar->simpleText();
        QVERIFY(before != status);
        client.events.clear();
        w->StatusBar->setSimpleText(status);

        // The events: the name changed, then the old text went and the new one came.
        QTRY_VERIFY_WITH_TIMEOUT(client.eventsFor(bar.path).size() >= 1 + !before.isEmpty() + !status.isEmpty(), 10000);
        QList<Event> heard = client.eventsFor(bar.path);
        QCOMPARE(heard.value(0).member, QStringLiteral("PropertyChange"));
        QCOMPARE(heard.value(0).kind, QStringLiteral("accessible-name"));
        heard.removeFirst();
        QStringList changes;
        for (const Event &e : heard)
            changes << e.kind + ":" + e.text;
        QStringList expected;
        if (!before.isEmpty())
            expected << "delete:" + before;
        if (!status.isEmpty())
            expected << "insert:" + status;
        QCOMPARE(changes, expected);

        // What a screen reader reads when it asks.
        QCOMPARE(name(), status);
        QCOMPARE(text(), status);
        QCOMPARE(client.property(bar, kText, QStringLiteral("CharacterCount")).toInt(), status.size());
        QCOMPARE(client.call(bar, kText, QStringLiteral("GetText"), {8, 12}).arguments().value(0).toString(),
                 status.mid(8, 4));

        // Each character lies where the bar draws it, on the screen, in reading order.
        int left = -1;
        for (int i = 0; i < status.size(); ++i) {
            const QList<QVariant> box =
                client.call(bar, kText, QStringLiteral("GetCharacterExtents"), {i, uint(0)}).arguments();
            QCOMPARE(box.size(), 4);
            const QRect r(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
            const QRect onScreen(w->StatusBar->mapToGlobal(QPoint(0, 0)), w->StatusBar->size());
            QVERIFY2(onScreen.contains(r.topLeft()) && onScreen.contains(r.bottomLeft()), qPrintable(QString::number(i)));
            QVERIFY(r.left() >= left);
            left = r.left();
            if (r.width() > 1)
                QCOMPARE(client.call(bar, kText, QStringLiteral("GetOffsetAtPoint"), {r.center().x(), r.center().y(), uint(0)})
                             .arguments()
                             .value(0)
                             .toInt(),
                         i);
        }
    }

    // A whole Demo run: a screen reader hears every status text the bar showed, in
    // order, and the bar's end.
    void demoRunIsHeardWhole() {
        // An empty bar first, and every event of the cases before heard.
        const QString before = w->StatusBar->simpleText();
        client.events.clear();
        w->StatusBar->setSimpleText(QString());
        if (!before.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(std::any_of(client.events.begin(), client.events.end(),
                                                 [&](const Event &e) { return e.kind == "delete" && e.text == before; }),
                                     10000);
        chooseStyle(QStringLiteral("Demo"), QStringLiteral("CryptCell"), out + "Crypt.esp", true);
        w->edtNumberOfLevels->setText(QStringLiteral("4"));
        statuses.clear();
        client.events.clear();
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(out + "Crypt.esp"));
        QVERIFY(boxes.isEmpty());
        QCOMPARE(w->StatusBar->simpleText(), QString());

        // The texts the bar showed, each change once.
        QStringList shown;
        int changes = 0;
        QString last;
        for (const QString &s : std::as_const(statuses)) {
            if (s != last) {
                ++changes;
                if (!s.isEmpty())
                    shown << s;
            }
            last = s;
        }
        QVERIFY2(shown.contains("Constructing command...") && shown.contains("Creating files...") &&
                     std::any_of(shown.begin(), shown.end(),
                                 [](const QString &s) { return s.startsWith("Creating .ESP files...#"); }),
                 qPrintable(shown.join(" | ")));

        // The texts heard: every text inserted, ending with the last one's removal.
        const auto heardAll = [&] {
            const QList<Event> heard = client.eventsFor(bar.path);
            return !heard.isEmpty() && heard.last().kind == QLatin1String("delete") && heard.last().text == shown.last();
        };
        QTRY_VERIFY_WITH_TIMEOUT(heardAll(), 20000);
        QStringList inserted;
        int names = 0;
        for (const Event &e : client.eventsFor(bar.path)) {
            if (e.kind == QLatin1String("insert"))
                inserted << e.text;
            names += e.kind == QLatin1String("accessible-name");
        }
        QCOMPARE(inserted, shown);
        QCOMPARE(names, changes); // each change, down to the empty bar at the end
        QCOMPARE(name(), QString());
    }

    // The program itself, started on its own as from a desktop (its start connects to
    // the session bus ahead of Qt's accessibility support): a screen reader finds its
    // window and reads the names of its controls.
    void theProgramStartedOnItsOwnIsRead() {
        const QString folder = tmp->path() + "/own start/";
        QVERIFY(QDir().mkpath(folder));
        copyTool(DG_PROGRAM, folder + "dungeon-generator");
        writeFile(folder + "dungeon-generator.ini", "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(folder + "dungeon-generator", {});
        QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));

        // Its part of the registry's tree: the application whose connection belongs to
        // the program's process.
        const Node desktop{kRegistry, QStringLiteral("/org/a11y/atspi/accessible/root")};
        std::optional<Node> app;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const Node &n : client.children(desktop)) {
                             const QDBusMessage pid =
                                 client.call(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                             QStringLiteral("org.freedesktop.DBus"),
                                             QStringLiteral("GetConnectionUnixProcessID"), {n.bus});
                             if (pid.arguments().value(0).toLongLong() == program.processId() &&
                                 !client.children(n).isEmpty())
                                 app = n;
                         }
                         return app.has_value();
                     },
                     30000),
                 "the program does not appear on the accessibility bus");
        // Its main window among its windows, and what is read below it.
        std::optional<Node> window;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         for (const Node &n : client.children(*app))
                             if (client.property(n, kAccessible, QStringLiteral("Name")).toString() ==
                                 QLatin1String("Dungeon Generator"))
                                 window = n;
                         return window.has_value();
                     },
                     30000),
                 "the program's main window is not on the accessibility bus");
        const QStringList read = client.tree(*window);
        QVERIFY2(read.value(0) == QLatin1String("filler|Dungeon Generator"), qPrintable(read.value(0)));
        for (const char *expected : {"push button|Generate dungeon", "push button|Exit program", "list|Dungeon styles",
                                     "text|Base cell name :", "check box|turn off treasure generation",
                                     "status bar|"})
            QVERIFY2(read.contains(QLatin1String(expected)), qPrintable(expected + QStringLiteral(" not in: ") + read.join(", ")));

        program.terminate();
        QVERIFY(program.waitForFinished(30000));
    }
};

QTEST_MAIN(ControlsX11Test)
#include "controls_x11_test.moc"
