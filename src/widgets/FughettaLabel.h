#pragma once
// FughettaLabel: a 24 x 24 label that draws its short text (the sharp and flat signs of the scale
// page) in the music font "Fughetta" at 32 pixels (32 points at 72 dpi), centred horizontally with
// its baseline at the label's middle. Frame, alignment and margins play no part.
//
// Threads: GUI thread only.
#include <QLabel>

class FughettaLabel : public QLabel
{
public:
    /// Made without parent: the form's layout adopts it.
    explicit FughettaLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
