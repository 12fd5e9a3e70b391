// The close button of a document tab under the application style, on the test display, in the
// light and the dark scheme: it shows a cross in the scheme's ink on the tab's own background, not
// a filled square. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// tab-close-light.png and tab-close-dark.png.
#include "app/ProxyStyle.h"
#include "common/DisplayChild.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/MyTabBar.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace TabCloseButtonTest_detail {

using Scheme = ColorSchemeService::Scheme;

TEST(TabCloseButton, DrawsACrossInTheSchemesInk)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    auto* style = new ProxyStyle();
    QApplication::setStyle(style);
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // As the document area's tab bars are set up.
        auto* bar = new MyTabBar(&window);
        bar->setTabsClosable(true);
        bar->setDocumentMode(true);
        bar->setMovable(true);
        bar->setExpanding(false);
        bar->setShape(QTabBar::RoundedSouth);
        bar->addTab(QStringLiteral("voice.wav"));
        bar->addTab(QStringLiteral("take.wav"));
        layout->addWidget(bar);
        layout->addStretch();
        window.resize(360, 80);
        window.move(30, 30);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The widgets painted as they are now (the screen's copy may lag behind the expose).
        const QImage grab = window.grab().toImage();
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(dark ? "tab-close-dark.png" : "tab-close-light.png"));

        for (int tab = 0; tab < 2; ++tab) {
            QWidget* button = bar->tabButton(tab, QTabBar::RightSide);
            ASSERT_NE(button, nullptr);
            const qreal ratio = grab.devicePixelRatio();
            const QRect r(button->mapTo(&window, QPoint(0, 0)) * ratio, button->size() * ratio);
            // The button's corner shows the tab's background; what differs from it is the icon.
            const int background = grab.pixelColor(r.topLeft()).lightness();
            EXPECT_EQ(background < 128, dark) << "tab " << tab;
            QRect icon;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (std::abs(grab.pixelColor(x, y).lightness() - background) > 40)
                        icon |= QRect(x, y, 1, 1);
            ASSERT_GE(icon.width(), 5) << "tab " << tab << ": an icon shows";
            ASSERT_GE(icon.height(), 5) << "tab " << tab;
            // A cross: where its arms meet, the icon differs from the gap between two arms (a
            // filled square is one colour at both places). On the light scheme the cross is cut
            // into a box, on the dark one it stands alone in light ink.
            const QPoint centre = icon.center();
            const QPoint gap(centre.x(), icon.top() + icon.height() / 6);
            const int atCentre = grab.pixelColor(centre).lightness();
            const int atGap = grab.pixelColor(gap).lightness();
            EXPECT_GT(std::abs(atCentre - atGap), 60) << "tab " << tab << ": centre " << atCentre << ", gap " << atGap;
            if (dark) {
                EXPECT_GT(atCentre, background + 60) << "tab " << tab << ": light ink on the dark tab";
            }
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace TabCloseButtonTest_detail
