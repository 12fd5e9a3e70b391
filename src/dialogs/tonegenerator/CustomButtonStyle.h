#pragma once
// CustomButtonStyle: wraps the application style so that a push button draws its text in the
// normal button-text colour also while it is the default button (some styles colour it then).
//
// Threads: GUI thread only.
#include <QProxyStyle>

class CustomButtonStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
