#pragma once
// OSXHelpButton: the small round help button (21 x 21) of the settings sheet and of the export,
// profile and tone generator dialogs; its icon is entry 1 of the "hiresMenuImages" icon strip.
//
// Threads: GUI thread only.
#include <QToolButton>

class OSXHelpButton : public QToolButton
{
    Q_OBJECT
public:
    explicit OSXHelpButton(QWidget* parent = nullptr);
};
