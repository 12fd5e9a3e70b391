#pragma once
// QtAdjustedDoubleSpinBox: the dialogs' decimal (either decimal sign accepted) spin box. It always paints
// through an offscreen pixmap drawn one pixel wider on each side than the widget (one and a half
// pixels at device pixel ratio 2), with its edit field backed by the base colour, so that its frame
// meets the field.
//
// Threads: GUI thread only.
#include "widgets/LenientDoubleSpinBox.h"

#include <QPixmap>

#include <memory>

class QtAdjustedDoubleSpinBox : public LenientDoubleSpinBox
{
    Q_OBJECT
public:
    explicit QtAdjustedDoubleSpinBox(QWidget* parent = nullptr);
    ~QtAdjustedDoubleSpinBox() override;

    /// The cached pixmap; null until the first paint.
    const QPixmap* cachedPixmap() const { return m_pixmap.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_pixmap;
};
