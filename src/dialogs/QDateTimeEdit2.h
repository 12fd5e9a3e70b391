#pragma once
// QDateTimeEdit2: a time field of the tool dialogs. It holds a time within a recording as a time of
// day after midnight and chooses its display format for the recording's length (seconds only below
// a minute, hours from an hour on). Tab and Shift+Tab leave the field for the next or previous
// control, as in any form (the arrow keys move between its sections); tabbing into it selects the
// section that was current before, not the first one.
//
// Threads: GUI thread only.
#include <QDateTimeEdit>

class QDateTimeEdit2 : public QDateTimeEdit
{
public:
    explicit QDateTimeEdit2(QWidget* parent = nullptr);

    /// Picks the format for a recording of `seconds` (rounded to whole seconds; halves away from
    /// zero): "ss's'.zzz" below 60, "hh'h'mm'm'ss's'.zzz" above 3599, else "mm'm'ss's'.zzz".
    /// Nothing happens while the rounded length equals the one the format was last chosen for
    /// (0 at construction, when the field keeps its first format).
    void setFormatForLength(double seconds);

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    long long m_formatLength = 0;
};
