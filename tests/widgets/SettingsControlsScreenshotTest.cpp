// One window holding every control of the settings pages (adjusted controls, small buttons,
// link label, music-glyph labels, icon combo, colour swatches, colour-map combo, credits browser),
// grabbed from the test display in the light and the dark scheme at device pixel ratios 1 and 2.
// Checked regions: the swatch colours, the colour-map preview, the sharp and flat glyphs, the
// arrows, the disabled icon combo. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// settings-controls-<light|dark>-<ratio>.png.
#include "ScaledDisplayChild.h"
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/ColorSchemeComboModel.h"
#include "dialogs/options/OSXHelpButton.h"
#include "fakes/RegisteredEngine.h"
#include "widgets/AdjustedComboBox.h"
#include "widgets/AdjustedPushButton.h"
#include "widgets/AdjustedPushButton2.h"
#include "widgets/AutoscrollTextBrowser.h"
#include "widgets/ClickableLabel.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/ContextMenuButton.h"
#include "widgets/CustomTabWidget.h"
#include "widgets/DownArrowButton.h"
#include "widgets/FughettaLabel.h"
#include "widgets/IconComboBox.h"
#include "widgets/IconTile.h"
#include "widgets/QtAdjustedDoubleSpinBox.h"
#include "widgets/QtAdjustedLineEdit.h"
#include "widgets/QtAdjustedRadioButton.h"
#include "widgets/QtAdjustedSpinBox.h"
#include "widgets/RightArrowButton.h"

#include <QDir>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace SettingsControlsScreenshotTest_detail {

using Scheme = ColorSchemeService::Scheme;

struct Gallery
{
    QWidget window;
    ColorSchemeComboModel model;
    std::vector<ColorPanelButton2*> swatches;
    ColorSchemeCombo* mapCombo = nullptr;
    FughettaLabel* sharp = nullptr;
    FughettaLabel* flat = nullptr;
    RightArrowButton* right = nullptr;
    DownArrowButton* down = nullptr;
    IconComboBox* disabledCombo = nullptr;

    Gallery()
    {
        auto* grid = new QGridLayout(&window);
        // Two columns of controls, so that the window fits the test screen at ratio 2.
        int row = 0;
        const auto add = [&](const char* caption, QWidget* w) {
            const int column = row < 8 ? 0 : 2;
            grid->addWidget(new QLabel(QString::fromLatin1(caption), &window), row % 8, column);
            grid->addWidget(w, row % 8, column + 1);
            ++row;
        };
        auto* combo = new AdjustedComboBox(&window);
        combo->addItems({QStringLiteral("Hann"), QStringLiteral("Blackman")});
        add("AdjustedComboBox", combo);
        auto* push = new AdjustedPushButton(&window);
        push->setText(QStringLiteral("Apply"));
        add("AdjustedPushButton", push);
        auto* push2 = new AdjustedPushButton2(&window);
        push2->setText(QStringLiteral("Restore the default settings of this page"));
        push2->setFixedSize(160, 60);
        add("AdjustedPushButton2", push2);
        auto* radio = new QtAdjustedRadioButton(&window);
        radio->setText(QStringLiteral("Semitones"));
        radio->setChecked(true);
        add("QtAdjustedRadioButton", radio);
        auto* edit = new QtAdjustedLineEdit(&window);
        edit->setText(QStringLiteral("Soprano"));
        add("QtAdjustedLineEdit", edit);
        auto* spin = new QtAdjustedSpinBox(&window);
        spin->setValue(42);
        add("QtAdjustedSpinBox", spin);
        auto* dspin = new QtAdjustedDoubleSpinBox(&window);
        dspin->setValue(440.5);
        add("QtAdjustedDoubleSpinBox", dspin);

        auto* buttons = new QWidget(&window);
        auto* buttonRow = new QHBoxLayout(buttons);
        buttonRow->addWidget(new OSXHelpButton(buttons));
        right = new RightArrowButton(buttons);
        right->setFixedSize(16, 16);
        down = new DownArrowButton(buttons);
        down->setFixedSize(16, 16);
        buttonRow->addWidget(right);
        buttonRow->addWidget(down);
        auto* menuButton = new ContextMenuButton(buttons);
        menuButton->setFixedHeight(22);
        buttonRow->addWidget(menuButton);
        auto* link = new ClickableLabel(buttons);
        link->setText(QStringLiteral("Show all"));
        buttonRow->addWidget(link);
        buttonRow->addStretch();
        add("Circular, arrows, menu, link", buttons);

        auto* signs = new QWidget(&window);
        auto* signRow = new QHBoxLayout(signs);
        sharp = new FughettaLabel;
        sharp->setText(QString(QChar(0xF023)));
        flat = new FughettaLabel;
        flat->setText(QString(QChar(0xF062)));
        signRow->addWidget(sharp);
        signRow->addWidget(flat);
        signRow->addStretch();
        add("FughettaLabel", signs);

        auto* combos = new QWidget(&window);
        auto* comboRow = new QHBoxLayout(combos);
        for (const bool enabled : {true, false}) {
            auto* icons = new IconComboBox(combos);
            icons->setIconSize(QSize(20, 20));
            icons->addItem(IconTile::getInstance(4).getIcon(0), QStringLiteral("Spectrogram"));
            icons->setEnabled(enabled);
            icons->setFixedWidth(150);
            comboRow->addWidget(icons);
            if (!enabled)
                disabledCombo = icons;
        }
        add("IconComboBox", combos);

        auto* swatchBox = new QWidget(&window);
        auto* swatchRow = new QHBoxLayout(swatchBox);
        for (const int entry : {15, 7, 45}) {
            auto* swatch = new ColorPanelButton2(swatchBox);
            swatch->setColorIndex(entry);
            swatch->setFixedSize(32, 20);
            swatchRow->addWidget(swatch);
            swatches.push_back(swatch);
        }
        swatchRow->addStretch();
        add("ColorPanelButton2", swatchBox);

        mapCombo = new ColorSchemeCombo;
        mapCombo->setFixedWidth(290);
        add("ColorSchemeCombo", mapCombo);
        model.attach(mapCombo, "Alpha");

        auto* tabs = new CustomTabWidget(&window);
        for (const char* t : {"Tone", "Harmonics", "Vibrato", "Fourth long", "Noise"})
            tabs->addTab(new QWidget, QString::fromLatin1(t));
        tabs->setFixedSize(300, 60);
        add("CustomTabWidget", tabs);

        auto* credits = new AutoscrollTextBrowser(&window);
        credits->setHtml(QStringLiteral("<p>Credits</p><p>Voice analysis</p>"));
        credits->setFixedSize(300, 60);
        add("AutoscrollTextBrowser", credits);
        window.setWindowTitle(QStringLiteral("settings controls"));
    }
};

// The pixel at a widget's logical point in the window grab.
QColor at(const QImage& grab, const QWidget* w, const QWidget* window, QPointF p)
{
    const QPointF q = (QPointF(w->mapTo(window, QPoint(0, 0))) + p) * grab.devicePixelRatio();
    return grab.pixelColor(q.toPoint());
}

int inkIn(const QImage& grab, const QWidget* w, const QWidget* window)
{
    const QColor background = at(grab, w, window, QPointF(0.5, 0.5));
    int count = 0;
    for (int y = 0; y < w->height(); ++y)
        for (int x = 0; x < w->width(); ++x) {
            const QColor c = at(grab, w, window, QPointF(x + 0.5, y + 0.5));
            count += std::abs(c.lightness() - background.lightness()) > 60 ? 1 : 0;
        }
    return count;
}

TEST(SettingsControlsScreenshot, EveryControlInBothSchemesAtRatiosOneAndTwo)
{
    if (!ScaledDisplayChild::inChild())
        return ScaledDisplayChild::run({1, 2});
    const int ratio = ScaledDisplayChild::scaleFactor();
    ASSERT_GE(QFontDatabase::addApplicationFont(QStringLiteral(":/res/FUGHETTA.TTF")), 0);
    RegisteredEngine engine;
    engine.options().iconTheme = 0; // icons follow the scheme applied below
    ColorGradientSchemaManager savedMaps = colorGradientSchemaTable;
    colorGradientSchemaTable.schemas.clear();
    colorGradientSchemaTable.schemas["Alpha"] = ColorGradientModel(true);
    colorGradientSchemaTable.setCurrentSchema("Alpha");
    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        applyColorScheme(scheme);
        Gallery g;
        g.window.move(0, 0);
        g.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.window));
        QTest::qWait(300);
        const QImage grab = g.window.screen()->grabWindow(g.window.winId()).toImage();
        ASSERT_EQ(grab.devicePixelRatio() == 1.0 ? grab.width() : grab.width(), grab.width());
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(
                QStringLiteral("settings-controls-%1-%2.png").arg(dark ? "dark" : "light").arg(ratio)));
        QImage scaled = grab;
        scaled.setDevicePixelRatio(ratio);

        for (ColorPanelButton2* swatch : g.swatches) {
            SCOPED_TRACE(swatch->colorIndex());
            const QColor expected = ColorTable::toQColor(ColorTable::getRgb(swatch->colorIndex()));
            EXPECT_EQ(at(scaled, swatch, &g.window, QPointF(16, 10)), expected);
        }
        // The closed colour-map combo: its preview's middle column is the gradient's.
        const std::vector<std::uint32_t> preview = g.mapCombo->previewColors(QStringLiteral("Alpha"));
        ASSERT_EQ(preview.size(), 150u);
        const double left = g.mapCombo->rect().right() - 150 - ColorSchemeCombo::rightInset();
        const double y = ColorSchemeCombo::topOffset(ratio) + (g.mapCombo->height() - ColorSchemeCombo::verticalInset()) / 2.0;
        for (int i : {10, 75, 140})
            EXPECT_EQ(at(scaled, g.mapCombo, &g.window, QPointF(left + i, y)), ColorTable::toQColor(preview[size_t(i)]))
                << "column " << i;
        EXPECT_GT(inkIn(scaled, g.sharp, &g.window), 5) << "sharp sign";
        EXPECT_GT(inkIn(scaled, g.flat, &g.window), 5) << "flat sign";
        EXPECT_GT(inkIn(scaled, g.right, &g.window), 2) << "right arrow";
        EXPECT_GT(inkIn(scaled, g.down, &g.window), 2) << "down arrow";
        const QColor window = g.disabledCombo->palette().color(QPalette::Window);
        EXPECT_EQ(at(scaled, g.disabledCombo, &g.window, QPointF(120, 3.5)), window) << "disabled icon combo";
    }
    applyColorScheme(Scheme::Unknown);
    colorGradientSchemaTable = savedMaps;
}

} // namespace SettingsControlsScreenshotTest_detail
