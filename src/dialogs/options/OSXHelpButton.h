#pragma once
// OSXHelpButton: the small help button (21 x 21) of the settings sheet: the help glyph of the menu
// icon strip on a frameless circular button.
//
// Threads: GUI thread only.
#include "widgets/CircularButton.h"

class OSXHelpButton : public CircularButton
{
    Q_OBJECT
public:
    explicit OSXHelpButton(QWidget* parent = nullptr);
};
