// The colour scheme in effect: the desktop's scheme comes from the settings portal's
// "color-scheme" (read once, then followed through SettingChanged), a requested scheme overrides
// it, and without a portal the palette decides. A fake portal answers on a private bus of its own.
#include "platform/ColorSchemeService.h"

#include "fakes/FakeSettingsPortal.h"
#include "common/MissingService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <vector>

namespace ColorSchemeServiceTest_detail {

using Scheme = ColorSchemeService::Scheme;

// Runs the event loop until `done` holds or `ms` pass; returns `done`'s last answer.
bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The schemes colorSchemeChanged reported, in order.
struct Reports
{
    explicit Reports(ColorSchemeService& service)
    {
        QObject::connect(&service, &ColorSchemeService::colorSchemeChanged, &context,
                         [this](Scheme s) { seen.push_back(s); });
    }
    QObject context;
    std::vector<Scheme> seen;
};

// Each test gets a private bus with a fake portal that it puts on the bus when it wants one.
class PrivateBus : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!portal.startBus())
            SKIP_OR_FAIL_WITHOUT(MissingService::sessionBus) << "no dbus-daemon";
        client = std::make_unique<QDBusConnection>(portal.client());
    }

    void startPortal(uint initial) { ASSERT_TRUE(portal.registerPortal(initial)); }
    void changeSetting(const QString& key, uint value) { portal.changeSetting(key, value); }

    FakeSettingsPortal portal;
    std::unique_ptr<QDBusConnection> client;
};

TEST_F(PrivateBus, PortalValueGivesTheDesktopScheme)
{
    startPortal(0);
    struct Case
    {
        uint value;
        Scheme scheme;
    };
    // 0 is "no preference" and 3 is not a scheme: both leave it to the palette, which is light
    // without a GUI application.
    for (const Case c : {Case{1, Scheme::Dark}, Case{2, Scheme::Light}, Case{0, Scheme::Light}, Case{3, Scheme::Light}}) {
        SCOPED_TRACE(c.value);
        portal.value = c.value;
        ColorSchemeService service;
        service.watchPortal(*client);
        EXPECT_EQ(service.systemScheme(), c.scheme);
        EXPECT_EQ(service.colorScheme(), c.scheme);
        EXPECT_EQ(service.portalScheme(), c.value == 1 || c.value == 2 ? c.scheme : Scheme::Unknown);
    }
    EXPECT_EQ(portal.reads, 4);
}

TEST_F(PrivateBus, PortalChangesAreFollowedUnlessASchemeIsRequested)
{
    startPortal(2);
    ColorSchemeService service;
    service.watchPortal(*client);
    Reports changed(service);

    changeSetting(QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(waitFor([&] { return !changed.seen.empty(); }));
    EXPECT_EQ(changed.seen, std::vector<Scheme>{Scheme::Dark});
    EXPECT_EQ(service.systemScheme(), Scheme::Dark);

    // Another key of the same group, or the key sent by a client that is not the portal, changes
    // nothing; a requested scheme wins over the desktop.
    changeSetting(QStringLiteral("accent-color"), 2);
    portal.changeSettingAsStranger(QStringLiteral("color-scheme"), 2);
    waitFor([] { return false; }, 200);
    EXPECT_EQ(service.systemScheme(), Scheme::Dark);
    service.setRequested(Scheme::Light);
    EXPECT_EQ(changed.seen, (std::vector<Scheme>{Scheme::Dark, Scheme::Light}));
    // The desktop going light and dark again is then no change of the scheme in effect.
    changeSetting(QStringLiteral("color-scheme"), 2);
    ASSERT_TRUE(waitFor([&] { return service.systemScheme() == Scheme::Light; }));
    changeSetting(QStringLiteral("color-scheme"), 1);
    ASSERT_TRUE(waitFor([&] { return service.systemScheme() == Scheme::Dark; }));
    EXPECT_EQ(service.colorScheme(), Scheme::Light);
    EXPECT_EQ(changed.seen.size(), 2u);

    // Following the desktop again reports the desktop's scheme, which differs.
    service.setRequested(Scheme::Unknown);
    EXPECT_EQ(changed.seen, (std::vector<Scheme>{Scheme::Dark, Scheme::Light, Scheme::Dark}));
}

TEST_F(PrivateBus, WithoutAPortalThePaletteDecidesAndALaterPortalIsRead)
{
    ColorSchemeService service;
    service.watchPortal(*client);
    EXPECT_EQ(service.portalScheme(), Scheme::Unknown);
    EXPECT_EQ(service.systemScheme(), Scheme::Light);

    // A portal that appears later is read as soon as it is on the bus.
    Reports changed(service);
    startPortal(1);
    ASSERT_TRUE(waitFor([&] { return !changed.seen.empty(); }, 20000));
    EXPECT_EQ(changed.seen, std::vector<Scheme>{Scheme::Dark});
    EXPECT_EQ(service.colorScheme(), Scheme::Dark);
    EXPECT_EQ(portal.reads, 1);
}

TEST(ColorSchemeService, DisconnectedBusLeavesThePaletteInCharge)
{
    ColorSchemeService service;
    service.watchPortal(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_EQ(service.portalScheme(), Scheme::Unknown);
    EXPECT_EQ(service.colorScheme(), Scheme::Light);
}

} // namespace ColorSchemeServiceTest_detail

