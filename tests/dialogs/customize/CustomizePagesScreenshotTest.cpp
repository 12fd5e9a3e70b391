// The four customisation pages (colour maps, fonts and colours, voice ranges, keyboard
// shortcuts) on the test display in the light and the dark scheme: each page is grabbed from the
// screen and its background (top right corner) follows the scheme; the gradient editor's bar shows the map's
// colours whatever the scheme. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// customize-<page>-<scheme>.png.
#include "common/DisplayChild.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/CustomizeAmbitusViewDialog.h"
#include "dialogs/customize/CustomizeFontsAndColorsDialog.h"
#include "dialogs/customize/CustomizeHotkeysDialog.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/TestMain.h"

#include "Engine/settings/SchemaTables.h"
#include "platform/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace CustomizePagesScreenshotTests {

using Scheme = ColorSchemeService::Scheme;

QImage grabPage(QWidget& page, const char* name, bool dark)
{
    page.resize(760, 520);
    page.move(20, 20);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return {};
    QTest::qWait(250);
    const QImage grab = page.screen()->grabWindow(page.winId()).toImage();
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        grab.save(QDir(dir).filePath(QStringLiteral("customize-%1-%2.png").arg(QLatin1String(name), dark ? "dark" : "light")));
    return grab;
}

/// The shipped colour maps, fonts-and-colours schemas, voice ranges and hotkey profiles (the
/// program reads them at start); the test runs in a child process of its own.
void loadShippedTables()
{
    QFile file(QString::fromUtf8(TestEnv::sourcePath("res/DefaultSettings.hv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const XmlDocument document = XmlDocument::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    colorGradientSchemaTable.readXML(document.root().findChild("ColorGradientTable"));
    fontAndColorSchemaTable.readXML(document.root().findChild("FontAndColorTable"));
    ambitusDataSchemaTable.readXML(document.root().findChild("AmbitusDataTable"));
    hotkeySchemaTable.readXML(document.root().findChild("HotkeySchemaTable"));
    if (const ColorGradientModel* map = colorGradientSchemaTable.currentSchema)
        *Options::SkarnelOptions::getInstance().colorGradient = *map;
}

TEST(CustomizePagesScreenshot, PagesFollowTheScheme)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    loadShippedTables();
    struct Page
    {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
    };
    const Page pages[] = {
        {"colormap", [] { return std::make_unique<ColorSchemeDialog>(); }},
        {"fonts", [] { return std::make_unique<CustomizeFontsAndColorsDialog>(); }},
        {"ranges", [] { return std::make_unique<CustomizeAmbitusViewDialog>(); }},
        {"hotkeys", [] { return std::make_unique<CustomizeHotkeysDialog>(); }},
    };
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        applyColorScheme(scheme);
        for (const Page& p : pages) {
            SCOPED_TRACE(std::string(p.name) + (dark ? " dark" : " light"));
            std::unique_ptr<QWidget> page = p.make();
            const QImage grab = grabPage(*page, p.name, dark);
            ASSERT_FALSE(grab.isNull());
            EXPECT_EQ(grab.pixelColor(grab.width() - 3, 3).lightness() < 128, dark);
            if (auto* colorMap = dynamic_cast<ColorSchemeDialog*>(page.get())) {
                ColorGradientEditor* editor = colorMap->gradientEditor();
                // The bar's row just above the bottom: the map's first colour, in any scheme.
                const QPoint bottom = editor->mapTo(page.get(), QPoint(editor->barLeft() + 2, editor->barBottom() - 1));
                ColorGradientModel model = editor->model;
                ColorGradientTable table(editor->barBottom() - editor->barTop() + 1, 0);
                model.fillColorTable(table, ColorTable::getRgb(7), 0.0f);
                const QColor expected = ColorTable::toQColor(table.colors()[1]);
                const QColor shown = grab.pixelColor(bottom * grab.devicePixelRatio());
                EXPECT_LE(std::abs(shown.red() - expected.red()) + std::abs(shown.green() - expected.green()) +
                              std::abs(shown.blue() - expected.blue()),
                          6);
            }
        }
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace CustomizePagesScreenshotTests
