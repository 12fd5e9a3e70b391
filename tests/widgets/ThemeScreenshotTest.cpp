// Icon strips and busy indicators on the test display in the light and the dark scheme: the window
// grabbed from the screen shows the strip icons in the variant that suits the background, and the
// indicators in the palette's text colour. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there
// as theme-light.png and theme-dark.png.
#include "common/DisplayChild.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/BusyIndicator.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/IconTile.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ThemeScreenshotTest_detail {

using Scheme = ColorSchemeService::Scheme;

struct Gallery
{
    QWidget window;
    std::vector<QToolButton*> buttons;
    std::vector<BusyIndicator*> indicators;

    Gallery()
    {
        auto* layout = new QVBoxLayout(&window);
        for (int id : {4, 2, 5, 11, 12, 10}) {
            auto* bar = new QToolBar(&window);
            bar->setIconSize(QSize(24, 24));
            IconTile& strip = IconTile::getInstance(id);
            for (int n = 0; n < strip.tileCount(); ++n) {
                auto* button = new QToolButton(bar);
                button->setIcon(strip.getIcon(n));
                button->setCheckable(true);
                button->setChecked(n == 1);
                bar->addWidget(button);
                buttons.push_back(button);
            }
            layout->addWidget(bar);
        }
        auto* row = new QHBoxLayout;
        for (int style : {0, 1, 2}) {
            auto* indicator = new BusyIndicator(&window);
            indicator->setIndicatorStyle(style);
            indicator->setFixedSize(40, 40);
            row->addWidget(indicator);
            indicators.push_back(indicator);
        }
        row->addWidget(new QLabel(QStringLiteral("Busy"), &window));
        row->addStretch();
        layout->addLayout(row);
        window.setWindowTitle(QStringLiteral("theme gallery"));
    }
};

// Lightness of the darkest (lightest) opaque-looking pixel inside the widget's area of the grab.
int extremeLightness(const QImage& grab, const QWidget* w, const QWidget* window, bool darkest)
{
    const QRect r(w->mapTo(window, QPoint(0, 0)) * grab.devicePixelRatio(), w->size() * grab.devicePixelRatio());
    int extreme = darkest ? 255 : 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int l = grab.pixelColor(x, y).lightness();
            extreme = darkest ? std::min(extreme, l) : std::max(extreme, l);
        }
    return extreme;
}

TEST(ThemeScreenshot, IconsAndIndicatorsSuitTheScheme)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    engine.options().iconTheme = 0;
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        Gallery gallery;
        gallery.window.move(20, 20);
        gallery.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery.window));
        QTest::qWait(200);
        const QImage grab = gallery.window.screen()->grabWindow(gallery.window.winId()).toImage();
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(dark ? "theme-dark.png" : "theme-light.png"));

        const int window = grab.pixelColor(2, 2).lightness();
        EXPECT_EQ(window < 128, dark);
        // The glyph of the first, unchecked button (the spectrogram) stands out against the window:
        // dark grey on light, light grey on dark.
        QToolButton* first = gallery.buttons.front();
        if (dark)
            EXPECT_GT(extremeLightness(grab, first, &gallery.window, false), 200);
        else
            EXPECT_LT(extremeLightness(grab, first, &gallery.window, true), 90);
        for (BusyIndicator* indicator : gallery.indicators) {
            if (dark)
                EXPECT_GT(extremeLightness(grab, indicator, &gallery.window, false), 200);
            else
                EXPECT_LT(extremeLightness(grab, indicator, &gallery.window, true), 60);
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace ThemeScreenshotTest_detail
