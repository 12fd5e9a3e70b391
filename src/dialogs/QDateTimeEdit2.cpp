#include "dialogs/QDateTimeEdit2.h"

#include <QCoreApplication>

#include <cmath>

QDateTimeEdit2::QDateTimeEdit2(QWidget* parent)
    : QDateTimeEdit(parent)
{
}

void QDateTimeEdit2::setFormatForLength(double seconds)
{
    const long long whole = std::llround(seconds);
    if (whole == m_formatLength)
        return;
    m_formatLength = whole;
    const char* format = "mm'm'ss's'.zzz";
    if (whole < 60)
        format = "ss's'.zzz";
    else if (whole > 3599)
        format = "hh'h'mm'm'ss's'.zzz";
    setDisplayFormat(QCoreApplication::translate("SetSelectionDialog", format));
}

void QDateTimeEdit2::focusInEvent(QFocusEvent* event)
{
    const Section section = currentSection();
    QDateTimeEdit::focusInEvent(event);
    setSelectedSection(section);
}

bool QDateTimeEdit2::focusNextPrevChild(bool next)
{
    // QDateTimeEdit would walk its own sections first, so a Tab typed after the seconds landed in
    // the milliseconds of the same field instead of the next one.
    return QWidget::focusNextPrevChild(next); // NOLINT(bugprone-parent-virtual-call)
}
