#pragma once
// OSXHelpButton: the small help button (21 x 21) of the settings sheet, showing a question mark.
//
// Threads: GUI thread only.
#include <QToolButton>

class OSXHelpButton : public QToolButton
{
    Q_OBJECT
public:
    explicit OSXHelpButton(QWidget* parent = nullptr);
};
