// The GPU window's handle overlay: the atlas it uploads, quads cut from it clipped to a pane, and
// the one-pixel lines textured with the atlas's dash column.
#include "NullScene.h"

#include "Engine/session/SliderMetrics.h"
#include "rhi/HandleAtlas.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/TexturedRectSinkRhi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
class HandlePane : public RhiChildWindow
{
public:
    HandlePane(MultiRhiWindow* owner, const QRect& geometry) : RhiChildWindow(owner, 1) { setGeometry(geometry); }
    bool rendersWithDrawables() const override { return true; }
    void registerDrawables(RhiRenderContext&) override
    {
        if (draw)
            draw(*window()->parentWindow());
    }
    std::function<void(RhiMdiParentWindow&)> draw;
};

// The pixel rectangle and texel rectangle of an instance, back from NDC and texture coordinates
// (edges rounded to whole pixels and texels).
struct Quad
{
    QRect pixels;
    QRect texels;
};

QRect rounded(double left, double top, double right, double bottom)
{
    return QRect(QPoint(int(std::lround(left)), int(std::lround(top))),
                 QPoint(int(std::lround(right)) - 1, int(std::lround(bottom)) - 1));
}

Quad quadOf(const TexturedRectSinkRhi::Instance& i, QSize window, QSize texture)
{
    const auto px = [&](float ndc) { return (ndc + 1.0) * window.width() / 2.0; };
    const auto py = [&](float ndc) { return (1.0 - ndc) * window.height() / 2.0; };
    return Quad{rounded(px(i.ndcLeft), py(i.ndcTop), px(i.ndcRight), py(i.ndcBottom)),
                rounded(i.texLeft * texture.width(), i.texTop * texture.height(), i.texRight * texture.width(),
                        i.texBottom * texture.height())};
}
} // namespace

TEST(HandleOverlay, QuadsAndLinesClippedToThePane)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    const QRect pane(QPoint(10, 20), QSize(50, 40));
    auto* handles = new HandlePane(doc.window.get(), pane);
    scene.frame(); // uploads the atlas

    const int s = SliderMetrics::get().handleGapOdd;
    const HandleAtlas& atlas = HandleAtlas::getInstance();
    ASSERT_EQ(atlas.size, s);
    const QSize texture(scene.window->handleOverlaySink().textureWidth(),
                        scene.window->handleOverlaySink().textureHeight());
    EXPECT_EQ(texture, QSize(6 * s + 1, 21 * s)) << "painted at scale 1";

    const QRect circle = atlas.getSourceRect(HandleAtlas::Circle, HandleAtlas::Hovered);
    handles->draw = [&](RhiMdiParentWindow& w) {
        // Sticks out of the pane's right edge by s - 5 pixels.
        w.addHandleImageRect(circle.x(), circle.y(), s, s, QPoint(55, 25), pane);
        // Wholly outside: nothing.
        w.addHandleImageRect(circle.x(), circle.y(), s, s, QPoint(100, 25), pane);
        // Vertical at the middle, clipped from y = 30 on.
        w.addHandleLine(pane, QRect(QPoint(0, 30), QPoint(199, 99)), true, false, 0.5f);
        // Horizontal, counted from the bottom: y = 20 + round(0.75 × 40).
        w.addHandleLine(pane, pane, false, true, 0.25f);
        // Vertical outside the clip: nothing.
        w.addHandleLine(pane, QRect(QPoint(40, 0), QPoint(199, 99)), true, false, 0.1f);
    };
    scene.frame();
    const std::vector<TexturedRectSinkRhi::Instance>& quads = scene.window->handleOverlaySink().instances();
    ASSERT_EQ(quads.size(), 3u);
    const QSize window(200, 100);

    const Quad grip = quadOf(quads[0], window, texture);
    EXPECT_EQ(grip.pixels, QRect(55, 25, 5, s));
    EXPECT_EQ(grip.texels, QRect(circle.x(), circle.y(), 5, s)) << "the cell's left part";

    const Quad vertical = quadOf(quads[1], window, texture);
    EXPECT_EQ(vertical.pixels, QRect(35, 30, 1, 30));
    EXPECT_EQ(vertical.texels, QRect(0, 0, 1, 30)) << "the dash column, repeated down the line";

    const Quad horizontal = quadOf(quads[2], window, texture);
    EXPECT_EQ(horizontal.pixels, QRect(10, 50, 50, 1));
    EXPECT_EQ(horizontal.texels, QRect(0, 0, 50, 1));
}
