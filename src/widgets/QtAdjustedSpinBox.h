#pragma once
// QtAdjustedSpinBox: the dialogs' integer spin box. It always paints
// through an offscreen pixmap drawn one pixel wider on each side than the widget (one and a half
// pixels at device pixel ratio 2), with its edit field backed by the base colour, so that its frame
// meets the field.
//
// Threads: GUI thread only.
#include <QSpinBox>

#include <QPixmap>

#include <memory>

class QtAdjustedSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit QtAdjustedSpinBox(QWidget* parent = nullptr);
    ~QtAdjustedSpinBox() override;

    /// The cached pixmap; null until the first paint.
    const QPixmap* cachedPixmap() const { return m_pixmap.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<QPixmap> m_pixmap;
};
