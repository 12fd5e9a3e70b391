#pragma once
// Reads what the real program shows through its accessibility interface (AT-SPI over D-Bus), so a
// test can check the texts of labels and buttons without reading pixels. A private D-Bus daemon
// stands in for the session bus: a fake "org.a11y.Bus" on it says that a screen reader is on and
// names the same bus as the accessibility bus, so the program puts its tree there, and nothing
// reaches the desktop's own accessibility bus. Start the program with adjust() applied to its
// environment. Besides the names below a window, it reads single objects (name, description,
// screen rectangle, children) for readers of the program's state (ProgramState).
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QRect>
#include <QSet>
#include <QThread>

#include <functional>
#include <optional>
#include <vector>

class FakeA11yBusObject : public QDBusVirtualObject
{
public:
    QString address;

    QString introspect(const QString&) const override { return QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == QLatin1String("org.a11y.Bus") && message.member() == QLatin1String("GetAddress")) {
            connection.send(message.createReply(address));
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")
            && message.member() == QLatin1String("Get")) {
            // IsEnabled and ScreenReaderEnabled of org.a11y.Status: both on.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(true))));
            return true;
        }
        return false;
    }
};

class AccessibleTexts
{
public:
    AccessibleTexts()
    {
        static int serial = 0;
        const QString id = QString::number(++serial);
        clientName = QStringLiteral("a11y-client-") + id;
        serverName = QStringLiteral("a11y-server-") + id;
        thread.start();
        object.moveToThread(&thread);
    }

    ~AccessibleTexts()
    {
        if (registered) {
            QDBusConnection(serverName).unregisterObject(QStringLiteral("/org/a11y/bus"));
            QDBusConnection::disconnectFromBus(serverName);
        }
        thread.quit();
        thread.wait();
        QDBusConnection::disconnectFromBus(clientName);
        if (daemon.state() != QProcess::NotRunning) {
            daemon.kill();
            daemon.waitForFinished(5000);
        }
    }

    /// Starts the private bus and the fake accessibility service on it; false when dbus-daemon is
    /// missing or the service could not be registered.
    bool start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            return false;
        daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        if (!daemon.waitForStarted(5000))
            return false;
        QByteArray line;
        for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
            daemon.waitForReadyRead(100);
            line += daemon.readAllStandardOutput();
        }
        address = QString::fromUtf8(line.trimmed());
        if (address.isEmpty())
            return false;
        object.address = address;
        QDBusConnection server = QDBusConnection::connectToBus(address, serverName);
        registered = server.isConnected() && server.registerService(QStringLiteral("org.a11y.Bus")) &&
                     server.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &object);
        return registered && client().isConnected();
    }

    /// The program's environment: the private bus as its session bus, its accessibility on.
    void adjust(QProcessEnvironment& env) const
    {
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    }

    /// The names of every accessible object below the top-level window called `window` of any
    /// program on the bus (its own name first, then depth first); empty when there is no such
    /// window.
    QStringList namesBelow(const QString& window, int limit = 20000)
    {
        for (const Ref& root : applications()) {
            for (const Ref& top : children(root)) {
                if (nameOf(top) == window)
                    return namesInOrder(top, limit);
            }
        }
        return {};
    }

    /// An accessible object of a program on the bus.
    struct Ref {
        QString service;
        QString path;
        bool operator==(const Ref& o) const { return service == o.service && path == o.path; }
    };

    /// The application roots of every program on the bus but this reader.
    QList<Ref> applications()
    {
        QList<Ref> roots;
        const QStringList services = client().interface()->registeredServiceNames().value();
        for (const QString& service : services) {
            if (!service.startsWith(QLatin1Char(':')) || service == client().baseService() ||
                service == QDBusConnection(serverName).baseService())
                continue;
            roots.append({service, QStringLiteral("/org/a11y/atspi/accessible/root")});
        }
        return roots;
    }

    QString nameOf(const Ref& ref) { return accessibleProperty(ref, QStringLiteral("Name")).value_or(QString()); }
    /// The object's description; empty when the object is gone (a failed call).
    std::optional<QString> descriptionOf(const Ref& ref) { return accessibleProperty(ref, QStringLiteral("Description")); }

    /// The object's rectangle on the screen (AT-SPI Component.GetExtents in screen coordinates).
    std::optional<QRect> extentsOf(const Ref& ref)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.a11y.atspi.Component"),
                                                           QStringLiteral("GetExtents"));
        call << uint(0);
        const QDBusMessage reply = client().call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        const QDBusArgument box = reply.arguments().first().value<QDBusArgument>();
        int x = 0, y = 0, w = 0, h = 0;
        box.beginStructure();
        box >> x >> y >> w >> h;
        box.endStructure();
        return QRect(x, y, w, h);
    }

    /// The object's AT-SPI states (bit numbers of Accessible.GetState, e.g. focused, selected);
    /// nothing when the object is gone (a failed call).
    enum class State { focused = 12, selected = 23, showing = 25 };
    std::optional<quint64> statesOf(const Ref& ref)
    {
        const QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                                 QStringLiteral("GetState"));
        const QDBusMessage reply = client().call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        const QDBusArgument words = reply.arguments().first().value<QDBusArgument>();
        quint64 states = 0;
        int shift = 0;
        words.beginArray();
        while (!words.atEnd()) {
            uint word = 0;
            words >> word;
            if (shift < 64)
                states |= quint64(word) << shift;
            shift += 32;
        }
        words.endArray();
        return states;
    }
    bool has(const Ref& ref, State state)
    {
        const std::optional<quint64> states = statesOf(ref);
        return states && (*states >> int(state) & 1U) != 0;
    }

    /// The object's role as AT-SPI names it ("push button", "list item", "text"...); empty when
    /// the object is gone.
    QString roleOf(const Ref& ref)
    {
        const QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                                                 QStringLiteral("GetRoleName"));
        const QDBusMessage reply = client().call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return QString();
        return reply.arguments().first().toString();
    }

    /// The text of an object with text (a field's content); nothing when the object is gone or
    /// has no text.
    std::optional<QString> textOf(const Ref& ref)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.a11y.atspi.Text"),
                                                           QStringLiteral("GetText"));
        call << 0 << -1;
        const QDBusMessage reply = client().call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().first().toString();
    }

    /// The current value of an object with one (a progress bar's fill, a spin box's number);
    /// nothing when the object is gone or has no value.
    std::optional<double> valueOf(const Ref& ref)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << QStringLiteral("org.a11y.atspi.Value") << QStringLiteral("CurrentValue");
        const QDBusMessage reply = client().call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        bool ok = false;
        const double value = reply.arguments().first().value<QDBusVariant>().variant().toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }

    /// Replaces the whole text of an editable object (a field) as a screen reader's user does:
    /// the field's own setter runs, as for a paste, and no key goes through the field's
    /// completer; false when the object is gone or not editable.
    bool setTextOf(const Ref& ref, const QString& text)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.a11y.atspi.EditableText"),
                                                           QStringLiteral("SetTextContents"));
        call << text;
        const QDBusMessage reply = client().call(call, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() && reply.arguments().first().toBool();
    }

    QList<Ref> children(const Ref& ref)
    {
        return childrenIn(client().call(childrenCall(ref), QDBus::Block, 5000));
    }

private:
    QDBusConnection client() { return QDBusConnection::connectToBus(address, clientName); }

    static QDBusMessage propertyCall(const Ref& ref, const QString& property)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("Get"));
        call << QStringLiteral("org.a11y.atspi.Accessible") << property;
        return call;
    }

    static QDBusMessage childrenCall(const Ref& ref)
    {
        return QDBusMessage::createMethodCall(ref.service, ref.path, QStringLiteral("org.a11y.atspi.Accessible"),
                                              QStringLiteral("GetChildren"));
    }

    static std::optional<QString> propertyIn(const QDBusMessage& reply)
    {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().first().value<QDBusVariant>().variant().toString();
    }

    static QList<Ref> childrenIn(const QDBusMessage& reply)
    {
        QList<Ref> found;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return found;
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            found.append({service, path.path()});
        }
        list.endArray();
        return found;
    }

    std::optional<QString> accessibleProperty(const Ref& ref, const QString& property)
    {
        return propertyIn(client().call(propertyCall(ref, property), QDBus::Block, 5000));
    }

    /// The names of `top` and of everything below it, depth first, at most `limit`. The calls for
    /// one level of the tree go out together and are answered in a row: asked one at a time, every
    /// object costs two round trips through the program's event loop, and a settings window of
    /// two thousand objects took seconds to read.
    QStringList namesInOrder(const Ref& top, int limit)
    {
        struct Node {
            Ref ref;
            QString name;
            QList<int> children;
        };
        std::vector<Node> nodes{{top, {}, {}}};
        QList<int> level{0};
        while (!level.isEmpty() && int(nodes.size()) < limit) {
            QList<QDBusPendingCall> names;
            QList<QDBusPendingCall> kids;
            for (int i : level) {
                names.append(client().asyncCall(propertyCall(nodes[size_t(i)].ref, QStringLiteral("Name")), 5000));
                kids.append(client().asyncCall(childrenCall(nodes[size_t(i)].ref), 5000));
            }
            QList<int> next;
            for (qsizetype k = 0; k < level.size(); ++k) {
                names[k].waitForFinished();
                kids[k].waitForFinished();
                const auto at = size_t(level[k]);
                nodes[at].name = propertyIn(names[k].reply()).value_or(QString());
                for (const Ref& child : childrenIn(kids[k].reply())) {
                    nodes[at].children.append(int(nodes.size()));
                    next.append(int(nodes.size()));
                    nodes.push_back({child, {}, {}});
                }
            }
            level = next;
        }
        // Objects of a level not read any more (over the limit) have no name yet and stay out.
        const QSet<int> unread(level.begin(), level.end());
        QStringList ordered;
        const std::function<void(int)> visit = [&](int i) {
            if (ordered.size() >= limit || unread.contains(i))
                return;
            ordered.append(nodes[size_t(i)].name);
            for (int child : nodes[size_t(i)].children)
                visit(child);
        };
        visit(0);
        return ordered;
    }

    FakeA11yBusObject object;
    QThread thread;
    QProcess daemon;
    QString address;
    QString clientName;
    QString serverName;
    bool registered = false;
};
