#pragma once
// MyTabBar: a document tab bar on which turning the mouse wheel never switches tabs (the wheel
// over the document area scrolls and zooms; a stray turn over the tabs must not change document).
//
// Threads: GUI thread only.
#include <QTabBar>

class MyTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit MyTabBar(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
