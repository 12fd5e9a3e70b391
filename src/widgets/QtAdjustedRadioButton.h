#pragma once
// QtAdjustedRadioButton: the dialogs' radio button, drawn one pixel to the right of where the style
// puts it, so that it lines up with the check boxes of a form.
//
// Threads: GUI thread only.
#include <QRadioButton>

class QtAdjustedRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit QtAdjustedRadioButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
