#pragma once
// CurlMeter: the total percentage of curl's progress meter, read from curl's standard error as it
// arrives. curl writes its meter a character at a time and redraws the line after a carriage
// return, so one read may end inside a line ("\r1" now, "00 3072k ..." with the next read). A
// line's percentage counts only once the number is followed by a space; the unfinished line is
// kept and joined to the next piece, so a split never reads as a smaller value.
#include <QString>

class CurlMeter
{
public:
    /// Takes the next piece of curl's standard error: the percentage of the last meter line it
    /// completes or continues far enough to tell, or -1 when it tells none.
    int feed(const QString& piece);

private:
    QString m_open; ///< the text after the last line end, kept for the next piece
};
