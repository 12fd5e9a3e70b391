#pragma once
// VowelNode: a node of a vowel chart that shows its vowel symbol instead of a ring, centred on its
// position, after the graph's decoration.
// Threads: main thread.

#include "views/vowelchart/Node.h"

#include <QString>

class VowelNode : public Node
{
public:
    VowelNode(GraphWidget* graph, const QString& label);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    const QString& getLabel() const { return label; }

private:
    QString label;
};
