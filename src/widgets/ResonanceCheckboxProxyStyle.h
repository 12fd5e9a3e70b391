#pragma once
// ResonanceCheckboxProxyStyle: the style of a resonance row's check box in the filter-parameter
// table. In place of the box's text it draws the resonance's label, an italic f with subscript R
// and the row's number.
//
// Threads: GUI thread only.
#include <QProxyStyle>

class ResonanceCheckboxProxyStyle : public QProxyStyle
{
public:
    explicit ResonanceCheckboxProxyStyle(int number);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

    int number;
};
