// The main window's saved geometry and state texts.
#include "Engine/settings/AuxWindowLayout.h"

#include "core/SettingsLoadingFlag.h"

#include <gtest/gtest.h>

#include <string>

TEST(AuxWindowLayoutXml, BothTextsAreWrittenAlsoWhenEmpty)
{
    Options::AuxWindowLayout layout;
    std::string text;
    layout.saveToString(text, false);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AuxWindowLayout2 geometry=\"\" stateData=\"\"/>");

    layout.geometry = QStringLiteral("AdnQywADAAA=");
    layout.stateData = QStringLiteral("AAAA/wAAAAD9\u00e9");
    layout.saveToString(text, false);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<AuxWindowLayout2 geometry=\"AdnQywADAAA=\" stateData=\"AAAA/wAAAAD9\xc3\xa9\"/>");

    Options::AuxWindowLayout back;
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(back.geometry, layout.geometry);
    EXPECT_EQ(back.stateData, layout.stateData);
}

TEST(AuxWindowLayoutXml, AbsentGeometryClearsItEvenWhenMerging)
{
    Options::AuxWindowLayout layout;
    layout.geometry = QStringLiteral("old");
    layout.stateData = QStringLiteral("old");
    SettingsLoadingScope merge;
    ASSERT_TRUE(layout.loadFromString(R"(<AuxWindowLayout2 stateData="new"/>)"));
    EXPECT_TRUE(layout.geometry.isEmpty());
    EXPECT_EQ(layout.stateData, QStringLiteral("new"));
}
