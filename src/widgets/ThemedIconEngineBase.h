#pragma once
// ThemedIconEngineBase: an icon engine that draws through a light or a dark QIcon, chosen at paint
// time by isDarkColorScheme. Every forwarding call first resolves: when nothing was resolved yet, or
// the scheme differs from the one last resolved for, the subclass builds the icon of the scheme now
// in effect. A scheme change therefore shows the other variant at the next paint without any cache
// being dropped.
//
// Threads: GUI thread only.
#include <QIcon>
#include <QIconEngine>

class ThemedIconEngineBase : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;

    /// The variant the resolved icon was made for (meaningful once resolved).
    bool resolvedDark() const { return dark; }
    bool isResolved() const { return resolved; }

protected:
    ThemedIconEngineBase() = default;
    ThemedIconEngineBase(const ThemedIconEngineBase&) = default;

    /// The icon of the given variant.
    virtual QIcon build(bool darkVariant) const = 0;

private:
    const QIcon& resolve();

    QIcon icon;
    bool resolved = false;
    bool dark = false;
};
