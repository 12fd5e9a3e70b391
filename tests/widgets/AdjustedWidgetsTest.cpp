// The adjusted controls: the target rectangles of their offscreen pixmaps at device pixel ratios
// 1, 2 and 3 (static rule and what a real paint on a scaled X screen used), the pixmap kept while
// the size stays and made anew once after a resize, and the wrapped text of AdjustedPushButton2.
#include "ScaledDisplayChild.h"
#include "widgets/AdjustedComboBox.h"
#include "widgets/AdjustedPainting.h"
#include "widgets/AdjustedPushButton.h"
#include "widgets/AdjustedPushButton2.h"
#include "widgets/QtAdjustedDoubleSpinBox.h"
#include "widgets/QtAdjustedSpinBox.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace AdjustedWidgetsTest_detail {

struct TargetCase
{
    const char* control;
    double ratio;
    QRectF expected; // for a 100 x 30 widget
};

QRectF targetOf(const std::string& control, double ratio, QSize size)
{
    if (control == "combo")
        return AdjustedComboBox::targetRect(ratio, size);
    if (control == "push")
        return AdjustedPushButton::targetRect(ratio, size);
    if (control == "push2")
        return AdjustedPushButton2::targetRect(ratio, size);
    return AdjustedPainting::spinBoxTargetRect(ratio, size);
}

TEST(AdjustedWidgets, TargetRectanglesFollowTheRatio)
{
    const QSize size(100, 30);
    const std::vector<TargetCase> cases = {
        {"combo", 1, QRectF(1, 0, 99, 30)},     {"combo", 2, QRectF(0.5, 0.5, 100, 30)},
        {"combo", 3, QRectF(1, 0, 99, 30)},     {"push", 1, QRectF(0, 0, 100, 30)},
        {"push", 2, QRectF(0, -1, 100, 30)},    {"push", 3, QRectF(0, 0, 100, 30)},
        {"push2", 2, QRectF(0, -0.5, 100, 30)}, {"push2", 3, QRectF(0, 0, 100, 30)},
        {"spin", 1, QRectF(-1, 0, 102, 30)},    {"spin", 2, QRectF(-1.5, 0, 103, 30)},
        {"spin", 3, QRectF(-1, 0, 102, 30)},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " at " + std::to_string(c.ratio));
        EXPECT_EQ(targetOf(c.control, c.ratio, size), c.expected);
    }
}

template <class W>
W* addShown(QVBoxLayout* layout, QWidget* window)
{
    auto* w = new W(window);
    layout->addWidget(w);
    return w;
}

// A paint on a screen of the child's ratio: the pixmap each control painted through has the size
// (ratio x target rectangle) of the table; at ratio 1 the combo and buttons paint without one.
TEST(AdjustedWidgets, PaintedPixmapsMatchTheTargetRectangles)
{
    if (!ScaledDisplayChild::inChild())
        return ScaledDisplayChild::run({1, 2, 3});
    const int ratio = ScaledDisplayChild::scaleFactor();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* combo = addShown<AdjustedComboBox>(layout, &window);
    combo->addItem(QStringLiteral("Hann"));
    auto* push = addShown<AdjustedPushButton>(layout, &window);
    push->setText(QStringLiteral("Apply"));
    auto* push2 = addShown<AdjustedPushButton2>(layout, &window);
    push2->setText(QStringLiteral("Apply"));
    auto* spin = addShown<QtAdjustedSpinBox>(layout, &window);
    auto* dspin = addShown<QtAdjustedDoubleSpinBox>(layout, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab();
    ASSERT_EQ(combo->devicePixelRatioF(), double(ratio));

    const auto expectPixmap = [ratio](const QPixmap* pixmap, QRectF target, const char* what) {
        SCOPED_TRACE(what);
        ASSERT_NE(pixmap, nullptr);
        EXPECT_EQ(pixmap->size(), QSize(int(ratio * target.width()), int(ratio * target.height())));
        EXPECT_EQ(pixmap->devicePixelRatio(), double(ratio));
    };
    if (ratio == 1) {
        EXPECT_EQ(combo->cachedPixmap(), nullptr);
        EXPECT_EQ(push->cachedPixmap(), nullptr);
        EXPECT_EQ(push2->cachedPixmap(), nullptr);
    } else {
        expectPixmap(combo->cachedPixmap(), AdjustedComboBox::targetRect(ratio, combo->size()), "combo");
        expectPixmap(push->cachedPixmap(), AdjustedPushButton::targetRect(ratio, push->size()), "push");
        expectPixmap(push2->cachedPixmap(), AdjustedPushButton2::targetRect(ratio, push2->size()), "push2");
    }
    expectPixmap(spin->cachedPixmap(), AdjustedPainting::spinBoxTargetRect(ratio, spin->size()), "spin");
    expectPixmap(dspin->cachedPixmap(), AdjustedPainting::spinBoxTargetRect(ratio, dspin->size()), "dspin");
}

// The pixmap object stays while the size stays; a resize replaces it once.
TEST(AdjustedWidgets, PixmapIsReusedAtOneSizeAndRemadeAfterAResize)
{
    QtAdjustedSpinBox spin;
    spin.resize(80, 24);
    spin.grab();
    const QPixmap* first = spin.cachedPixmap();
    ASSERT_NE(first, nullptr);
    spin.grab();
    EXPECT_EQ(spin.cachedPixmap(), first);
    spin.resize(120, 24);
    spin.grab();
    const QPixmap* second = spin.cachedPixmap();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), int(spin.devicePixelRatioF()) * 122);
    spin.grab();
    EXPECT_EQ(spin.cachedPixmap(), second);
}

// Rows of the button holding text-coloured pixels, in device pixels, inside the 7-pixel inset.
TEST(AdjustedWidgets, LongTextOfTheSecondPushButtonWraps)
{
    if (!ScaledDisplayChild::inChild())
        return ScaledDisplayChild::run({2});
    AdjustedPushButton2 button;
    QPalette pal = button.palette();
    pal.setColor(QPalette::Text, QColor(255, 0, 0));
    button.setPalette(pal);
    button.setText(QStringLiteral("Restore the default settings of every page"));
    button.resize(120, 80);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    const QImage image = button.grab().toImage();
    const double r = image.devicePixelRatio();
    ASSERT_EQ(r, 2.0);
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(bottom, 0) << "no text drawn";
    const int lineHeight = int(QFontMetrics(button.font()).height() * r);
    EXPECT_GT(bottom - top, lineHeight) << "the text is on one line";
    EXPECT_GE(left, int(7 * r));
    EXPECT_LE(right, int((120 - 7) * r));
    EXPECT_GE(top, int((7 - 0.5) * r));
}

} // namespace AdjustedWidgetsTest_detail
