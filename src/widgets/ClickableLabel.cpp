#include "widgets/ClickableLabel.h"

#include "views/framework/CursorManager.h"

#include <QMouseEvent>

namespace {
constexpr unsigned pointingHandCursor = 10;
constexpr unsigned normalCursor = 0;
} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit clicked();
}

void ClickableLabel::enterEvent(QEnterEvent* event)
{
    CursorManager::setCursor(pointingHandCursor);
    if (underlineOnHover)
        setUnderlined(true);
    QLabel::enterEvent(event);
}

void ClickableLabel::leaveEvent(QEvent* event)
{
    CursorManager::setCursor(normalCursor);
    if (underlineOnHover)
        setUnderlined(false);
    QLabel::leaveEvent(event);
}

void ClickableLabel::setUnderlined(bool on)
{
    QFont f = font();
    if (f.underline() == on)
        return;
    f.setUnderline(on);
    setFont(f);
}
