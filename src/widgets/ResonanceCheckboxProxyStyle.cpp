#include "widgets/ResonanceCheckboxProxyStyle.h"

#include "Engine/settings/RulerData.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>

ResonanceCheckboxProxyStyle::ResonanceCheckboxProxyStyle(int number)
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), number(number)
{
}

void ResonanceCheckboxProxyStyle::drawItemText(QPainter* painter, const QRect& rect, int, const QPalette&, bool,
                                               const QString&, QPalette::ColorRole) const
{
    // Lives as long as the program: the labels are few and small.
    static std::map<int, QStaticText> labels;
    painter->drawStaticText(rect.topLeft(), RulerData::getLabelText(labels, number, nullptr));
}
