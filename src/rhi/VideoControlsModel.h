#pragma once
// VideoControlsModel: the video transport bar of one pane slot of the GPU window's QML overlay.
// All properties are read-only for QML; QML calls the invokable operations, each of which only
// emits its request signal, and the GPU window connects those to the transport and the video pane.
// Geometry is in logical pixels of the window, times in seconds.
//
// Threads: lives on the main thread, where QML reads it; the GPU window writes it there and during
// its synchronisation on the render thread while the main thread is blocked.
#include <QColor>
#include <QObject>
#include <QRectF>
#include <QString>

class VideoControlsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF videoRect READ videoRect NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    Q_PROPERTY(bool wide READ wide NOTIFY changed)
    Q_PROPERTY(bool maximized READ maximized NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(double position READ position NOTIFY changed)
    Q_PROPERTY(double duration READ duration NOTIFY changed)
    Q_PROPERTY(double selectionStart READ selectionStart NOTIFY changed)
    Q_PROPERTY(double selectionEnd READ selectionEnd NOTIFY changed)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY changed)
    Q_PROPERTY(QString playbackSpeedText READ playbackSpeedText NOTIFY changed)
    Q_PROPERTY(QString offsetText READ offsetText NOTIFY changed)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOpenChanged)
    Q_PROPERTY(bool previewing READ previewing NOTIFY changed)
    Q_PROPERTY(bool previewAvailable READ previewAvailable NOTIFY changed)

public:
    explicit VideoControlsModel(QObject* parent = nullptr);
    ~VideoControlsModel() override;

    QRectF videoRect() const { return m_videoRect; }
    bool available() const { return m_available; }
    bool compact() const { return m_compact; }
    bool wide() const { return m_wide; }
    bool maximized() const { return m_maximized; }
    bool playing() const { return m_playing; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    double selectionStart() const { return m_selectionStart; }
    double selectionEnd() const { return m_selectionEnd; }
    bool hovered() const { return m_hovered; }
    QColor accentColor() const { return m_accentColor; }
    /// Always empty, so that the speed button stays hidden.
    QString playbackSpeedText() const { return QString(); }
    QString offsetText() const { return m_offsetText; }
    bool menuOpen() const { return m_menuOpen; }
    bool previewing() const { return m_previewing; }
    bool previewAvailable() const { return m_previewAvailable; }
    double playbackSpeed() const { return m_speed; }

    void setLayout(const QRectF& videoRect, bool available, bool compact, bool wide, bool maximized);
    void setTransport(bool playing, bool previewing, bool previewAvailable, double position, double duration,
                      double selectionStart, double selectionEnd, double speed);
    void setOffsetText(const QString& text);
    void setHovered(bool hovered);
    void setMenuOpen(bool open);
    /// Colour-table entry 29 "Waveform RMS"; changed when it differs.
    void refreshAccentColor();

    Q_INVOKABLE void togglePlay() { emit togglePlayRequested(); }
    Q_INVOKABLE void seek(double seconds, bool interactive) { emit seekRequested(seconds, interactive); }
    Q_INVOKABLE void step(int frames) { emit stepRequested(frames); }
    Q_INVOKABLE void skip(int direction) { emit skipRequested(direction); }
    Q_INVOKABLE void toggleMaximized() { emit toggleMaximizedRequested(); }
    Q_INVOKABLE void togglePreview() { emit togglePreviewRequested(); }
    Q_INVOKABLE void showMenu(double x, double y) { emit menuRequested(x, y); }
    Q_INVOKABLE void showSpeedMenu(double x, double y) { emit speedMenuRequested(x, y); }
    /// The tooltip of a bar button by key ("play", "preview", "maximize", "stepBack",
    /// "stepForward", "skipBack", "skipForward", "menu", "speed"); empty for other keys and while
    /// there is no main window.
    Q_INVOKABLE QString tooltipFor(const QString& button) const;

signals:
    void changed();
    void hoveredChanged();
    void menuOpenChanged();
    /// The pointer moved over the video (the scene shows the bar and restarts its hide timer).
    void pointerMoved();
    void togglePlayRequested();
    void seekRequested(double seconds, bool interactive);
    void stepRequested(int frames);
    void skipRequested(int direction);
    void toggleMaximizedRequested();
    void togglePreviewRequested();
    void menuRequested(double x, double y);
    void speedMenuRequested(double x, double y);

private:
    QRectF m_videoRect;
    bool m_available = false;
    bool m_compact = false;
    bool m_wide = false;
    bool m_maximized = false;
    bool m_playing = false;
    double m_position = 0.0;
    double m_duration = 0.0;
    double m_selectionStart = 0.0;
    double m_selectionEnd = 0.0;
    bool m_hovered = false;
    QColor m_accentColor;
    QString m_offsetText;
    bool m_menuOpen = false;
    bool m_previewing = false;
    bool m_previewAvailable = false;
    double m_speed = 1.0;
};
