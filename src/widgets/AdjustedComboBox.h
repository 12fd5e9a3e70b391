#pragma once
// AdjustedComboBox: the dialogs' combo box. On screens whose device pixel ratio is not 1 it paints
// through an offscreen pixmap placed half a pixel right and down at ratio 2 (one pixel right,
// one narrower, at other ratios), so that it lines up with the other controls of a form; at
// ratio 1 it paints as FontStyleComboBox.
//
// Threads: GUI thread only.
#include "widgets/FontStyleComboBox.h"

#include <QPixmap>

#include <memory>

class AdjustedComboBox : public FontStyleComboBox
{
    Q_OBJECT
public:
    explicit AdjustedComboBox(QWidget* parent = nullptr);
    ~AdjustedComboBox() override;

    /// Where the pixmap lands for a widget of `size` at `devicePixelRatio`.
    static QRectF targetRect(double devicePixelRatio, QSize size);
    /// The cached pixmap; null until the first pixmap paint.
    const QPixmap* cachedPixmap() const { return m_pixmap.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_pixmap;
};
