#include "views/vowelchart/VowelNode.h"

#include "views/vowelchart/GraphWidget.h"

#include <QFontMetrics>
#include <QPainter>

VowelNode::VowelNode(GraphWidget* owner, const QString& text)
    : Node(owner),
      label(text)
{
}

void VowelNode::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    graph->paintVowelNodeDecoration(painter);
    const QFontMetrics metrics(painter->font());
    const int width = metrics.boundingRect(label).width();
    painter->drawText(QPoint(-(width / 2), metrics.descent() / 2), label);
}
