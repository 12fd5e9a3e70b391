// The cursor read-out of the overlay scene: four clipped strips that cover the read-out rectangle
// minus the floating video, each holding the same text at the same window position. Read from the
// loaded scene's items (the offscreen platform lays QML out without drawing it).
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/PipOverlayModel.h"
#include "rhi/RhiMdiParentWindow.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <array>

namespace {

const char* const kStrips[4] = {"stripAbove", "stripBelow", "stripLeft", "stripRight"};

struct StripCase
{
    const char* name;
    bool videoVisible;
    QRectF container;  // the pane the floating video is anchored in
    QSizeF frame;      // its size; placed 16 in from the container's top-right corner
    std::array<QRectF, 4> strips; // above, below, left, right; an empty one is hidden
};

class ReadoutScene
{
public:
    ReadoutScene() : window(&engine.handle->getPaneLayout())
    {
        window.resize(400, 300);
        overlay = window.rootObject()->findChild<QQuickItem*>(QStringLiteral("shortTermTextOverlay0"));
        data = window.overlayData(0);
        pip = window.pipOverlayData(0);
        data->setClipRect(QRectF(0, 0, 200, 100));
        data->setText(QStringLiteral("A4 440.0 Hz\n+12 ct"));
        data->setVisible(true);
    }
    QQuickItem* strip(int i) const { return overlay->findChild<QQuickItem*>(QString::fromLatin1(kStrips[i])); }
    static QQuickItem* text(QQuickItem* strip) { return strip->findChild<QQuickItem*>(QStringLiteral("stripText")); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    RhiMdiParentWindow window;
    QQuickItem* overlay = nullptr;
    OverlayDataModel* data = nullptr;
    PipOverlayModel* pip = nullptr;
};

} // namespace

TEST(ReadoutStrips, TheStripsCoverTheReadoutMinusTheVideoAndShareOneTextPosition)
{
    // Read-out rectangle (0, 0, 200 x 100) in every case.
    const StripCase cases[] = {
        {"no floating video", false, QRectF(0, 0, 300, 400), QSizeF(100, 80),
         {QRectF(0, 0, 200, 0), QRectF(0, 0, 200, 100), QRectF(0, 0, 0, 0), QRectF(0, 0, 200, 0)}},
        {"video over the right part", true, QRectF(0, 0, 246, 400), QSizeF(80, 80), // video (150, 16, 80 x 80)
         {QRectF(0, 0, 200, 16), QRectF(0, 96, 200, 4), QRectF(0, 16, 150, 80), QRectF(200, 16, 0, 80)}},
        {"video inside the read-out", true, QRectF(0, 0, 196, 400), QSizeF(100, 80), // video (80, 16, 100 x 80)
         {QRectF(0, 0, 200, 16), QRectF(0, 96, 200, 4), QRectF(0, 16, 80, 80), QRectF(180, 16, 20, 80)}},
        {"video covering everything", true, QRectF(-20, -20, 260, 400), QSizeF(224, 140), // (-20, -4, 224 x 140)
         {QRectF(0, 0, 200, 0), QRectF(0, 100, 200, 0), QRectF(0, 0, 0, 100), QRectF(200, 0, 0, 100)}},
        {"video beside the read-out", true, QRectF(300, 0, 300, 400), QSizeF(100, 80), // video (484, 16, ...)
         {QRectF(0, 0, 200, 16), QRectF(0, 96, 200, 4), QRectF(0, 16, 200, 80), QRectF(200, 16, 0, 80)}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadoutScene scene;
        ASSERT_NE(scene.overlay, nullptr);
        scene.pip->setContainerRect(c.container);
        scene.pip->setFrameSize(c.frame.width(), c.frame.height());
        scene.pip->setVisible(c.videoVisible);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kStrips[i]);
            QQuickItem* strip = scene.strip(i);
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(QRectF(strip->x(), strip->y(), strip->width(), strip->height()), c.strips[std::size_t(i)]);
            const bool expectShown = c.strips[std::size_t(i)].width() > 0 && c.strips[std::size_t(i)].height() > 0;
            EXPECT_EQ(strip->isVisible(), expectShown);
            EXPECT_TRUE(strip->clip());
            QQuickItem* text = ReadoutScene::text(strip);
            ASSERT_NE(text, nullptr);
            // Only a shown strip lays the text out.
            EXPECT_EQ(text->property("text").toString(), expectShown ? scene.data->text() : QString());
            if (!expectShown)
                continue;
            // Every strip puts the text 5 in from the left and its bottom 5 up from the bottom edge.
            EXPECT_DOUBLE_EQ(strip->x() + text->x(), 5.0);
            EXPECT_DOUBLE_EQ(strip->y() + text->y() + text->height(), 95.0);
        }
    }
}

TEST(ReadoutStrips, AHiddenReadoutLaysOutNoTextAndTheTextFollowsTheRectangle)
{
    ReadoutScene scene;
    ASSERT_NE(scene.overlay, nullptr);
    QQuickItem* below = scene.strip(1);
    QQuickItem* text = ReadoutScene::text(below);
    const double oneLine = [&] {
        scene.data->setText(QStringLiteral("A4"));
        return text->height();
    }();
    scene.data->setText(QStringLiteral("A4\n+12 ct\n3 dB"));
    EXPECT_GT(text->height(), 2 * oneLine) << "further lines grow the text";
    EXPECT_DOUBLE_EQ(below->y() + text->y() + text->height(), 95.0) << "upwards from a fixed bottom edge";

    scene.data->setClipRect(QRectF(40, 150, 300, 120));
    EXPECT_DOUBLE_EQ(below->x() + text->x(), 45.0);
    EXPECT_DOUBLE_EQ(below->y() + text->y() + text->height(), 265.0);

    scene.data->setVisible(false);
    EXPECT_FALSE(scene.overlay->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ReadoutScene::text(scene.strip(i))->property("text").toString(), QString()) << kStrips[i];
}
