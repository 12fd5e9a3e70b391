#include "dialogs/tonegenerator/CustomButtonStyle.h"

#include <QGuiApplication>

void CustomButtonStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                     bool enabled, const QString& text, QPalette::ColorRole textRole) const
{
    QPalette plain(palette);
    plain.setBrush(QPalette::All, QPalette::ButtonText, QBrush(QGuiApplication::palette().color(QPalette::ButtonText)));
    QProxyStyle::drawItemText(painter, rect, flags, plain, enabled, text, textRole);
}
