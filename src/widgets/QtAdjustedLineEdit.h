#pragma once
// QtAdjustedLineEdit: the dialogs' line edit. At device pixel ratio 2 it draws a hairline frame
// (grey outside, near-white inside) over the native one, which is otherwise drawn too heavy there.
//
// Threads: GUI thread only.
#include <QLineEdit>

class QtAdjustedLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit QtAdjustedLineEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
