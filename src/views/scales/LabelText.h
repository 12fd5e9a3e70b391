#pragma once
// One measured label of the label text cache: the text, its size in the cache slot's font, its
// ascent and the text prepared for drawing. Immutable once made.

#include <QStaticText>
#include <QString>

struct LabelText
{
    QString text;
    /// Bounding rectangle of the text in the slot's font, pixels (right - left + 1); -1 for the
    /// empty entry.
    int width = -1;
    /// Height of that rectangle (bottom - top + 1); -1 for the empty entry.
    int height = -1;
    QStaticText staticText;
    /// Ascent of the text's first laid-out line, pixels.
    double ascent = 0.0;
};
