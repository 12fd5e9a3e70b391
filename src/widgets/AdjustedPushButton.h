#pragma once
// AdjustedPushButton: the dialogs' push button. On screens whose device pixel ratio is not 1
// it paints through an offscreen pixmap, one pixel higher at ratio 2, with its label one more pixel
// up; at ratio 1 it paints as QPushButton.
//
// Threads: GUI thread only.
#include <QPixmap>
#include <QPushButton>

#include <memory>

class AdjustedPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AdjustedPushButton(QWidget* parent = nullptr);
    ~AdjustedPushButton() override;

    /// Where the pixmap lands for a widget of `size` at `devicePixelRatio`.
    static QRectF targetRect(double devicePixelRatio, QSize size);
    /// The cached pixmap; null until the first pixmap paint.
    const QPixmap* cachedPixmap() const { return m_pixmap.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_pixmap;
};
