#pragma once
// AutoscrollTextBrowser: the credits view of the about dialog. 12 s after it is made it scrolls its
// text slowly down (scroll bar value 0 to 1000 over 30 s), once; a click into it, a wheel turn or
// a press on its scroll bar stops the scrolling for good.
//
// Threads: GUI thread only.
#include <QPropertyAnimation>
#include <QTextBrowser>

class AutoscrollTextBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    static constexpr int startDelayMs = 12000;
    static constexpr int durationMs = 30000;
    static constexpr int endValue = 1000;

    explicit AutoscrollTextBrowser(QWidget* parent = nullptr);

    /// The scroll animation (for the dialog's tests).
    const QPropertyAnimation& scrollAnimation() const { return m_animation; }
    /// The user touched the browser: it does not scroll (any more).
    bool isStopped() const { return m_stopped; }

public slots:
    /// Stops the scrolling for good (also a press on the scroll bar).
    void scrollbarPressed();
    /// Starts the scrolling unless the user touched the browser; the start delay's end calls it.
    void startScrolling();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPropertyAnimation m_animation;
    bool m_stopped = false;
};
