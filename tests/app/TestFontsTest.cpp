// The fonts the tests see: the shared test main hands every test process (and every program it
// starts) a font configuration with only the fonts of the font packages the install script
// installs. The families the program asks for then resolve in that set on any machine, so that
// the digits a test reads from a screenshot are drawn in the font the test expects, and a font
// package that comes with a printing or office suite changes nothing.
#include "common/TestPaths.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace TestFontsTestDetail {

// The families of fonts-dejavu-core and fonts-noto-core.
bool inFixedSet(const QString& family)
{
    return family.startsWith(QStringLiteral("DejaVu ")) || family.startsWith(QStringLiteral("Noto "));
}

} // namespace TestFontsTestDetail

TEST(TestFonts, EveryTestProcessUsesTheTestFontConfiguration)
{
    EXPECT_EQ(qEnvironmentVariable("FONTCONFIG_FILE").toStdString(), std::string(TestPaths::fontConfigFile()));
}

TEST(TestFonts, TheFamiliesTheProgramAsksForResolveInTheFixedSet)
{
    const struct
    {
        const char* what;
        QFont font;
    } cases[] = {
        {"the scales' and labels' \"Arial\"", QFont(QStringLiteral("Arial"))},
        {"the staff's \"Verdana\"", QFont(QStringLiteral("Verdana"))},
        {"the vowel chart's \"Doulos SIL\"", QFont(QStringLiteral("Doulos SIL"))},
        {"the status bar's \"Helvetica Neue\"", QFont(QStringLiteral("Helvetica Neue"))},
        {"the application's default font", QApplication::font()},
        {"the system's general font", QFontDatabase::systemFont(QFontDatabase::GeneralFont)},
        {"the system's fixed-width font", QFontDatabase::systemFont(QFontDatabase::FixedFont)},
        // Families of other font packages a machine may have: asked for by name, they are not there.
        {"\"Nimbus Sans\" (fonts-urw-base35)", QFont(QStringLiteral("Nimbus Sans"))},
        {"\"Liberation Sans\" (fonts-liberation2)", QFont(QStringLiteral("Liberation Sans"))},
        {"\"FreeSans\" (fonts-freefont-ttf)", QFont(QStringLiteral("FreeSans"))},
    };
    for (const auto& c : cases) {
        const QString family = QFontInfo(c.font).family();
        EXPECT_TRUE(TestFontsTestDetail::inFixedSet(family)) << c.what << " resolves to " << family.toStdString();
    }
}

// The configuration leaves out every font file it does not name; the program's music font, which
// it adds from its resources, is not a file of the system and stays usable.
TEST(TestFonts, TheProgramsMusicFontStillLoads)
{
    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")), 0);
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Fughetta"))).family().toStdString(), "Fughetta");
}
