#include "platform/ColorSchemeService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// The portal's Read wraps the value once more than its ReadOne does; take off every layer.
QVariant unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// 1 dark, 2 light; anything else (0, out of range, not a number) counts as no preference.
int portalValueOf(const QVariant& wrapped)
{
    bool ok = false;
    const uint value = unwrap(wrapped).toUInt(&ok);
    return ok && (value == 1 || value == 2) ? int(value) : 0;
}

} // namespace

ColorSchemeService& ColorSchemeService::instance()
{
    static ColorSchemeService* service = [] {
        auto* s = new ColorSchemeService;
        s->watchPortal(QDBusConnection::sessionBus());
        return s;
    }();
    return *service;
}

ColorSchemeService::ColorSchemeService(QObject* parent)
    : QObject(parent), m_lastReported(colorScheme())
{
}

void ColorSchemeService::setRequested(Scheme scheme)
{
    if (scheme == m_requested)
        return;
    m_requested = scheme;
    emit requestedChanged(scheme);
    notifyIfChanged();
}

ColorSchemeService::Scheme ColorSchemeService::portalScheme() const
{
    if (m_portalValue == 1)
        return Scheme::Dark;
    if (m_portalValue == 2)
        return Scheme::Light;
    return Scheme::Unknown;
}

ColorSchemeService::Scheme ColorSchemeService::systemScheme() const
{
    if (const Scheme stated = portalScheme(); stated != Scheme::Unknown)
        return stated;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Scheme::Light;
    const QColor window = QGuiApplication::palette().color(QPalette::Active, QPalette::Window);
    return window.lightness() < 128 ? Scheme::Dark : Scheme::Light;
}

ColorSchemeService::Scheme ColorSchemeService::colorScheme() const
{
    return m_requested == Scheme::Unknown ? systemScheme() : m_requested;
}

void ColorSchemeService::watchPortal(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return;
    readPortal(bus);
    QDBusConnection(bus).connect(portalService, portalPath, portalInterface,
                                 QStringLiteral("SettingChanged"), this,
                                 SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
    // A portal that starts after us (or restarts) is read again when it appears on the bus.
    auto* watcher = new QDBusServiceWatcher(portalService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this, bus] {
        readPortal(bus);
        notifyIfChanged();
    });
    notifyIfChanged();
}

void ColorSchemeService::readPortal(const QDBusConnection& bus)
{
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface,
                                                       QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    const QDBusMessage reply = bus.call(read, QDBus::Block, portalTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_portalValue = portalValueOf(reply.arguments().constFirst());
}

void ColorSchemeService::onPortalSettingChanged(const QString& group, const QString& key,
                                                const QDBusVariant& value)
{
    if (group != appearanceGroup || key != colorSchemeKey)
        return;
    m_portalValue = portalValueOf(QVariant::fromValue(value));
    notifyIfChanged();
}

void ColorSchemeService::notifyIfChanged()
{
    const Scheme now = colorScheme();
    if (now == m_lastReported)
        return;
    m_lastReported = now;
    emit colorSchemeChanged(now);
}
