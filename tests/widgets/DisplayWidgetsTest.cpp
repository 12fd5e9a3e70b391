// The credits browser (set up to scroll once after 12 s, stopped for good by a click, a wheel turn
// or a press on its scroll bar), the music-glyph label and the icon combo box.
#include "common/DisplayChild.h"
#include "widgets/AutoscrollTextBrowser.h"
#include "widgets/FughettaLabel.h"
#include "widgets/IconComboBox.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace DisplayWidgetsTest_detail {

QString longText()
{
    QString html;
    for (int i = 0; i < 200; ++i)
        html += QStringLiteral("<p>Contributor %1</p>").arg(i);
    return html;
}

TEST(AutoscrollTextBrowser, IsSetUpToScrollOnceAfterTheDelay)
{
    AutoscrollTextBrowser browser;
    const QPropertyAnimation& a = browser.scrollAnimation();
    EXPECT_EQ(a.targetObject(), browser.verticalScrollBar());
    EXPECT_EQ(a.propertyName(), QByteArray("value"));
    EXPECT_EQ(a.startValue().toInt(), 0);
    EXPECT_EQ(a.endValue().toInt(), 1000);
    EXPECT_EQ(a.duration(), 30000);
    EXPECT_EQ(a.state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(AutoscrollTextBrowser::startDelayMs, 12000);
    browser.startScrolling();
    EXPECT_EQ(a.state(), QAbstractAnimation::Running);
}

// Each touch, during the scroll and before it starts, stops it; the delay's end then starts nothing.
TEST(AutoscrollTextBrowser, TouchStopsTheScrollForGood)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    enum Touch { Click, Wheel, ScrollBar };
    for (const Touch touch : {Click, Wheel, ScrollBar})
        for (const bool duringScroll : {true, false}) {
            SCOPED_TRACE(int(touch) * 10 + int(duringScroll));
            AutoscrollTextBrowser browser;
            browser.setHtml(longText());
            browser.resize(300, 200);
            browser.move(50, 50);
            browser.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
            if (duringScroll)
                browser.startScrolling();
            QWidget* viewport = browser.viewport();
            switch (touch) {
            case Click: QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, 20)); break;
            case Wheel: {
                QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewport, &wheel);
                break;
            }
            case ScrollBar: {
                QScrollBar* bar = browser.verticalScrollBar();
                QStyleOptionSlider option;
                option.initFrom(bar);
                option.orientation = Qt::Vertical;
                option.minimum = bar->minimum();
                option.maximum = bar->maximum();
                option.sliderPosition = bar->sliderPosition();
                option.sliderValue = bar->value();
                option.pageStep = bar->pageStep();
                option.singleStep = bar->singleStep();
                option.subControls = QStyle::SC_All;
                const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                                  QStyle::SC_ScrollBarSlider, bar);
                QTest::mousePress(bar, Qt::LeftButton, {}, handle.center());
                QTest::mouseRelease(bar, Qt::LeftButton, {}, handle.center());
                break;
            }
            }
            EXPECT_TRUE(browser.isStopped());
            EXPECT_EQ(browser.scrollAnimation().state(), QAbstractAnimation::Stopped);
            browser.startScrolling(); // the end of the start delay
            EXPECT_EQ(browser.scrollAnimation().state(), QAbstractAnimation::Stopped);
        }
}

// Count of pixels in the label's grab that differ from its corner (the background).
int inkPixels(QWidget& w)
{
    const QImage image = w.grab().toImage();
    const QColor background = image.pixelColor(0, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) != background ? 1 : 0;
    return count;
}

TEST(FughettaLabel, DrawsTheMusicSignsOnlyWhenItHasText)
{
    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")), 0);
    FughettaLabel label(nullptr);
    EXPECT_EQ(label.size(), QSize(24, 24));
    EXPECT_EQ(label.parentWidget(), nullptr);
    EXPECT_EQ(inkPixels(label), 0);
    for (const QString& sign : {QString(QChar(0xF023)), QString(QChar(0xF062))}) {
        label.setText(sign);
        EXPECT_GT(inkPixels(label), 5);
    }
}

struct ComboFixture
{
    QWidget window;
    IconComboBox* combo = nullptr;
    ComboFixture(int width, bool withIcon)
    {
        combo = new IconComboBox(&window);
        QPixmap icon(16, 16);
        icon.fill(QColor(0, 160, 0));
        if (withIcon)
            combo->addItem(QIcon(icon), QStringLiteral("Spectrogram view"));
        else
            combo->addItem(QStringLiteral("Spectrogram view"));
        combo->setIconSize(QSize(16, 16));
        combo->setGeometry(0, 0, width, 30);
        window.resize(width, 30);
    }
    QImage grab() { return combo->grab().toImage(); }
};

bool hasTextPixels(const QImage& image, int fromX, QColor text)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < image.width() - 31; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()) < 60)
                return true;
        }
    return false;
}

TEST(IconComboBox, DisabledShowsTheWindowColourIconDisabledAndText)
{
    ComboFixture f(200, true);
    QPalette pal = f.combo->palette();
    pal.setColor(QPalette::Window, QColor(10, 20, 200));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(250, 0, 0));
    f.combo->setPalette(pal);
    f.combo->setEnabled(false);
    const QImage image = f.grab();
    const double r = image.devicePixelRatio();
    EXPECT_EQ(image.pixelColor(int(100 * r), int(3 * r)), QColor(10, 20, 200)) << "inside the frame";
    EXPECT_NE(image.pixelColor(int(14 * r), int(15 * r)), QColor(0, 160, 0)) << "the icon in its disabled look";
    EXPECT_TRUE(hasTextPixels(image, int(31 * r), QColor(250, 0, 0)));
    EXPECT_GE(f.combo->sizeHint().height(), 16 + 12);
}

// The text needs more than 30 pixels past its start: 38 wide without an icon shows none, 39 some.
TEST(IconComboBox, NarrowComboShowsNoText)
{
    for (const auto& [width, shows] : std::vector<std::pair<int, bool>>{{38, false}, {80, true}}) {
        SCOPED_TRACE(width);
        ComboFixture f(width, false);
        QPalette pal = f.combo->palette();
        pal.setColor(QPalette::Active, QPalette::ButtonText, QColor(250, 0, 0));
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(250, 0, 0));
        f.combo->setPalette(pal);
        const QImage image = f.grab();
        EXPECT_EQ(hasTextPixels(image, 0, QColor(250, 0, 0)), shows);
    }
}

TEST(IconComboBox, PaletteChangeResamplesTheButtonColour)
{
    ComboFixture f(200, false);
    f.grab();
    ASSERT_TRUE(f.combo->buttonColor().isValid());
    QPalette pal = f.combo->palette();
    pal.setColor(QPalette::Button, QColor(200, 30, 30));
    f.combo->setPalette(pal);
    EXPECT_FALSE(f.combo->buttonColor().isValid());
    f.grab();
    EXPECT_TRUE(f.combo->buttonColor().isValid());
}

} // namespace DisplayWidgetsTest_detail
