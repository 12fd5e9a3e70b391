// The check box that keeps its state in a QSettings key: what it shows when bound, that every
// change (by the user or by program) is stored at once and the final state once more when it goes,
// and that an unbound box leaves the settings alone.
#include "common/TestMain.h"
#include "dialogs/SettingsCheckBox.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace SettingsCheckBoxTests {

const QString key = QStringLiteral("SettingsCheckBoxTest/Box");

class SettingsCheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { QSettings().remove(QStringLiteral("SettingsCheckBoxTest")); }
    void TearDown() override { QSettings().remove(QStringLiteral("SettingsCheckBoxTest")); }

    static std::optional<bool> stored()
    {
        QSettings settings;
        if (!settings.contains(key))
            return std::nullopt;
        return settings.value(key).toBool();
    }
};

TEST_F(SettingsCheckBoxTest, BindingShowsTheStoredStateOrTheDefault)
{
    struct Case
    {
        std::optional<bool> stored;
        bool defaultChecked;
        bool shown;
    };
    const Case cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false}, {true, false, true}, {false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << (c.stored ? int(*c.stored) : -1) << " default " << c.defaultChecked);
        QSettings().remove(key);
        if (c.stored)
            QSettings().setValue(key, *c.stored);
        SettingsCheckBox box;
        box.setChecked(!c.shown); // binding overrides what the form left
        box.bindSetting(key, c.defaultChecked);
        EXPECT_EQ(box.isChecked(), c.shown);
        // Binding reads; it writes only what it shows (when the box changed state).
        if (c.stored) {
            EXPECT_EQ(stored(), c.stored);
        }
    }
}

TEST_F(SettingsCheckBoxTest, EveryChangeIsStoredAtOnceAndTheLastStateWhenTheBoxGoes)
{
    auto box = std::make_unique<SettingsCheckBox>();
    box->bindSetting(key, false);
    EXPECT_FALSE(box->isChecked());

    box->click(); // as the user does
    EXPECT_EQ(stored(), std::optional<bool>(true));
    box->setChecked(false); // by program: stored as well
    EXPECT_EQ(stored(), std::optional<bool>(false));
    box->toggle();
    EXPECT_EQ(stored(), std::optional<bool>(true));

    // Something else wrote the key meanwhile; the box's own state wins when it is destroyed.
    QSettings().setValue(key, false);
    box.reset();
    EXPECT_EQ(stored(), std::optional<bool>(true));

    SettingsCheckBox again;
    again.bindSetting(key, false);
    EXPECT_TRUE(again.isChecked());
}

TEST_F(SettingsCheckBoxTest, UnboundBoxNeverTouchesTheSettings)
{
    QSettings().setValue(QStringLiteral("SettingsCheckBoxTest/Other"), 7);
    const QStringList before = QSettings().allKeys();
    {
        SettingsCheckBox box;
        box.setChecked(true);
        box.bindSetting(QString(), false); // no key: the default does not apply either
        EXPECT_TRUE(box.isChecked());
        box.click();
        box.setChecked(true);
        EXPECT_EQ(QSettings().allKeys(), before);

        SettingsCheckBox never; // never bound at all
        never.toggle();
    }
    EXPECT_EQ(QSettings().allKeys(), before);
    EXPECT_EQ(QSettings().value(QStringLiteral("SettingsCheckBoxTest/Other")).toInt(), 7);
}

} // namespace SettingsCheckBoxTests
