#pragma once
// ClickableLabel: a label that acts as a link: a press emits `clicked`; while the pointer is over
// it the cursor is the pointing hand and, with `underlineOnHover`, the text is underlined.
//
// Threads: GUI thread only.
#include <QLabel>

class ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

    bool underlineOnHover = true;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUnderlined(bool on);
};
