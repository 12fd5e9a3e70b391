#pragma once
// AdjustedPushButton2: the dialogs' push button for long texts. On screens whose device
// pixel ratio is not 1 it paints its bevel through an offscreen pixmap (half a pixel higher at ratio
// 2) and then its text word-wrapped inside a 7-pixel inset; at ratio 1 it paints as QPushButton.
//
// Threads: GUI thread only.
#include <QPixmap>
#include <QPushButton>

#include <memory>

class AdjustedPushButton2 : public QPushButton
{
    Q_OBJECT
public:
    explicit AdjustedPushButton2(QWidget* parent = nullptr);
    ~AdjustedPushButton2() override;

    /// Where the pixmap lands for a widget of `size` at `devicePixelRatio`.
    static QRectF targetRect(double devicePixelRatio, QSize size);
    /// The cached pixmap; null until the first pixmap paint.
    const QPixmap* cachedPixmap() const { return m_pixmap.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_pixmap;
};
