// The appearance setting: iconTheme 1/2 give a light/dark application palette, anything else the
// style's standard palette; refreshTheme tells the engine's customisation listeners and drops the
// pixmap cache.
#include "widgets/ColorSchemeSetting.h"

#include "fakes/RegisteredEngine.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <gtest/gtest.h>

#include <memory>

namespace ColorSchemeSettingTest_detail {

using Scheme = ColorSchemeService::Scheme;

using EngineForTest = RegisteredEngine;

int windowLightness()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Window).lightness();
}

TEST(ColorSchemeSetting, IconThemeChoosesThePalette)
{
    EngineForTest engine;
    const QPalette standard = QApplication::style()->standardPalette();
    struct Case
    {
        int iconTheme;
        Scheme scheme;
    };
    // Ends on "follow the system" so the palette goes back after a dark one.
    for (const Case& c : {Case{2, Scheme::Dark}, Case{1, Scheme::Light}, Case{2, Scheme::Dark}, Case{0, Scheme::Unknown},
                          Case{2, Scheme::Dark}, Case{7, Scheme::Unknown}}) {
        SCOPED_TRACE(c.iconTheme);
        engine.handle->getOptions().iconTheme = c.iconTheme;
        applyColorSchemeSetting();
        EXPECT_EQ(ColorSchemeService::instance().requested(), c.scheme);
        if (c.scheme == Scheme::Dark)
            EXPECT_LT(windowLightness(), 128);
        else if (c.scheme == Scheme::Light)
            EXPECT_GE(windowLightness(), 128);
        else
            EXPECT_EQ(QApplication::palette().color(QPalette::Window), standard.color(QPalette::Window));
        // Text stays readable on the window colour.
        const int text = QApplication::palette().color(QPalette::WindowText).lightness();
        EXPECT_GT(std::abs(text - windowLightness()), 100);
    }
}

TEST(ColorSchemeSetting, ServiceSignalsOnlyChanges)
{
    applyColorScheme(Scheme::Unknown);
    std::vector<Scheme> seen;
    QObject receiver; // ends the connection with the test
    QObject::connect(&ColorSchemeService::instance(), &ColorSchemeService::requestedChanged, &receiver,
                     [&](Scheme scheme) { seen.push_back(scheme); });
    applyColorScheme(Scheme::Dark);
    applyColorScheme(Scheme::Dark);
    applyColorScheme(Scheme::Light);
    applyColorScheme(Scheme::Unknown);
    EXPECT_EQ(seen, (std::vector<Scheme>{Scheme::Dark, Scheme::Light, Scheme::Unknown}));
}

TEST(ColorSchemeSetting, WithoutEngineFollowsTheSystem)
{
    applyColorScheme(Scheme::Dark);
    if (AppEngine* handle = AppEngine::getRegistered()) {
        ASSERT_FALSE(handle->hasImplementation());
    }
    applyColorSchemeSetting();
    EXPECT_EQ(ColorSchemeService::instance().requested(), Scheme::Unknown);
}

class CountingListener : public CustomUIListener
{
public:
    void customUIChanged() override { ++calls; }
    int calls = 0;
};

TEST(ColorSchemeSetting, RefreshThemeNotifiesListenersAndDropsCachedPixmaps)
{
    EngineForTest engine;
    CountingListener first;
    CountingListener second;
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("refreshTheme-test"), pixmap));

    refreshTheme();

    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    QPixmap found;
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("refreshTheme-test"), &found));
}

} // namespace ColorSchemeSettingTest_detail
