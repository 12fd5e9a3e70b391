#pragma once
// ThemedIconWidget: shows one icon (normally a themed one, so it follows the scheme at each paint)
// at the left of its rectangle, vertically centred. Its size hints are fixed at creation.
//
// Threads: GUI thread only.
#include <QIcon>
#include <QWidget>

class ThemedIconWidget : public QWidget
{
public:
    ThemedIconWidget(const QIcon& icon, const QSize& hint, QWidget* parent);

    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return hint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon;
    QSize hint;
};

/// A new ThemedIconWidget owned by `parent`; its size hints are the icon's actual size for `size`
/// (mode Normal, state Off). Makes the colour-scheme connection first.
ThemedIconWidget* createThemedIconWidget(const QIcon& icon, const QSize& size, QWidget* parent);
