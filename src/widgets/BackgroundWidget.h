#pragma once
// BackgroundWidget: a plain white frameless window shown behind the main window while its screen
// region is captured, so that transparent parts of the window frame do not show the desktop.
//
// Threads: GUI thread only.
#include <QWidget>

class BackgroundWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundWidget(QWidget* parent = nullptr);

    /// Set once the window has been shown.
    bool hasBeenShown = false;

protected:
    void showEvent(QShowEvent* event) override;
};
