// The four customisation pages (colour maps, fonts and colours, voice ranges, keyboard
// shortcuts) on the test display in the light and the dark scheme: each page is grabbed from the
// screen and its background (top right corner) follows the scheme; the gradient editor's bar shows the map's
// colours whatever the scheme; the voice-range and shortcut grids show their rows' names (the
// program's string table is loaded as at start; a stand-in main window names the commands). With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// customize-<page>-<scheme>.png.
#include "common/DisplayChild.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/CustomizeAmbitusDataCtrl.h"
#include "dialogs/customize/CustomizeAmbitusViewDialog.h"
#include "dialogs/customize/CustomizeFontsAndColorsDialog.h"
#include "dialogs/customize/CustomizeHotkeysCtrl.h"
#include "dialogs/customize/CustomizeHotkeysDialog.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/ColorSchemeSetting.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/TestMain.h"
#include "core/StringTableQt.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/HotkeyTable.h"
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

/// The shortcut grid names its commands by the main window's actions: a stand-in main window names
/// each command by its stored hotkey name ("Open"), close to the action's text ("Open Local File").
class CommandNames : public FileSessionManager::MainAppWindow
{
public:
    CommandNames() { FileSessionManager::setMainAppWindow(this); }
    ~CommandNames() override { FileSessionManager::setMainAppWindow(nullptr); }
    QString commandText(int commandId) override
    {
        for (int slot = 0; slot < HotkeyTable::firstProfileSlot; ++slot)
            if (HotkeyTable::getInstance().commandId(slot) == commandId)
                return QString::fromUtf8(HotkeyTable::getXmlName(slot));
        return {};
    }
};

/// The pixels of the names column of `grid` in `grab` that stand out from their row's background
/// (taken at the column's right end): glyphs of the rows' names. The tree's arrows lie left of it.
int namePixels(const QImage& grab, QWidget& page, QWidget& grid)
{
    const QImage image = grab.convertToFormat(QImage::Format_RGB32);
    const qreal ratio = grab.devicePixelRatio();
    const QPoint origin = grid.mapTo(&page, QPoint(0, 0));
    const int left = int((origin.x() + 30) * ratio), right = int((origin.x() + grid.width() * 2 / 5) * ratio);
    const int top = int((origin.y() + 30) * ratio), bottom = int((origin.y() + grid.height() - 20) * ratio);
    int count = 0;
    for (int y = top; y < bottom && y < image.height(); ++y) {
        const int background = qGray(image.pixel(right, y));
        for (int x = left; x < right; ++x)
            count += std::abs(qGray(image.pixel(x, y)) - background) > 100 ? 1 : 0;
    }
    return count;
}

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
    StringTableQt texts; // the rows' names
    CommandNames commands;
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
            if (auto* ranges = dynamic_cast<CustomizeAmbitusViewDialog*>(page.get())) {
                EXPECT_GT(namePixels(grab, *page, *ranges->m_propertyControl), 500);
            }
            if (auto* hotkeys = dynamic_cast<CustomizeHotkeysDialog*>(page.get())) {
                EXPECT_GT(namePixels(grab, *page, *hotkeys->m_propertyControl), 500);
            }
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
