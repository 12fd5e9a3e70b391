#pragma once
// ColorSchemeService: the colour scheme the application asks for (light, dark, or whatever the
// desktop uses), kept in one process-wide place.
//
// Qt 6.4 cannot be told to use a colour scheme (there is no QStyleHints::setColorScheme), so the
// widget layer applies the requested scheme itself as an application palette, and code that paints
// scheme-dependent artwork (icon variants) reads requested() and repaints on requestedChanged.
//
// Threads: main thread only (the instance is a QObject of the main thread).
#include <QObject>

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

    /// The process-wide service (made on first use, lives until exit).
    static ColorSchemeService& instance();

    /// The scheme last asked for; Unknown at start.
    Scheme requested() const { return m_requested; }
    /// Stores the scheme; emits requestedChanged when it differs from the stored one.
    void setRequested(Scheme scheme);

signals:
    void requestedChanged(ColorSchemeService::Scheme scheme);

private:
    ColorSchemeService() = default;

    Scheme m_requested = Scheme::Unknown;
};
