#pragma once
// ColorSchemeLinkedColors: the "Linked UI Colors" tab of the colour-map page, holding the tree of
// the interface colours the current colour map may set.
//
// Threads: GUI thread only.
#include <QWidget>

class CustomizeLinkedColorsCtrl;

class ColorSchemeLinkedColors : public QWidget
{
    Q_OBJECT
public:
    explicit ColorSchemeLinkedColors(QWidget* parent = nullptr);
    ~ColorSchemeLinkedColors() override;

    CustomizeLinkedColorsCtrl* control() const { return m_control; }

private:
    CustomizeLinkedColorsCtrl* m_control;
};
