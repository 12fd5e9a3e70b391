#pragma once
// ColorSchemeService: the colour scheme the application asks for (light, dark, or whatever the
// desktop uses) and the one in effect, kept in one process-wide place.
//
// Qt 6.4 can neither be told to use a colour scheme nor report the desktop's (there is no
// QStyleHints::colorScheme), so this service stands in for both: the widget layer applies the
// requested scheme itself as an application palette, and code that paints scheme-dependent artwork
// (icon variants) asks colorScheme() at paint time and repaints on colorSchemeChanged.
//
// The desktop's scheme comes from the freedesktop settings portal (org.freedesktop.portal.Settings,
// key "color-scheme" of "org.freedesktop.appearance": 1 dark, 2 light, 0 no preference), followed
// through its SettingChanged signal. Without a portal answer, or with "no preference", the
// application palette's Window lightness decides (below 128 is dark).
//
// Threads: main thread only (the instance is a QObject of the main thread). watchPortal makes one
// blocking D-Bus call (at most portalTimeoutMs).
#include <QObject>

class QDBusConnection;
class QDBusVariant;

class ColorSchemeService : public QObject
{
    Q_OBJECT
public:
    enum class Scheme
    {
        Unknown, ///< follow the desktop
        Light,
        Dark,
    };
    Q_ENUM(Scheme)

    static constexpr int portalTimeoutMs = 1000;

    /// The process-wide service: made on first use (watching the portal on the session bus when
    /// there is one), lives until exit.
    static ColorSchemeService& instance();

    /// A service that watches no portal yet (tests make their own over a private bus).
    explicit ColorSchemeService(QObject* parent = nullptr);

    /// The scheme last asked for; Unknown at start.
    Scheme requested() const { return m_requested; }
    /// Stores the scheme; emits requestedChanged when it differs from the stored one, and
    /// colorSchemeChanged when the scheme in effect changes with it.
    void setRequested(Scheme scheme);

    /// The desktop's scheme: the portal's answer when it states one, else the application
    /// palette's lightness (Light without a QGuiApplication). Never Unknown.
    Scheme systemScheme() const;
    /// The scheme the portal states; Unknown when it stated none (or there is no portal).
    Scheme portalScheme() const;
    /// The scheme in effect: the requested one, or the desktop's when Unknown was requested.
    Scheme colorScheme() const;

    /// Reads the portal's "color-scheme" on `bus` and follows its changes there (its SettingChanged
    /// signals, taken only from the owner of the portal's bus name, and its appearance on the bus,
    /// which reads the value again). Without a connected bus or a portal the palette decides.
    void watchPortal(const QDBusConnection& bus);

signals:
    void requestedChanged(ColorSchemeService::Scheme scheme);
    /// The scheme in effect changed (requested scheme or desktop scheme).
    void colorSchemeChanged(ColorSchemeService::Scheme scheme);

private slots:
    void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void notifyIfChanged();
    void readPortal(const QDBusConnection& bus);

    Scheme m_requested = Scheme::Unknown;
    int m_portalValue = 0;                  // the portal's last "color-scheme"; 0 no preference
    Scheme m_lastReported;                  // the scheme in effect when last looked at
};
