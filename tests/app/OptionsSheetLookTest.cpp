// The settings sheet as the program shows it (the application style, the light and the dark
// scheme), read from grabs of the whole sheet: the icons of the Analyzer View page's view boxes and
// orientation buttons and the help button stand clearly off their background, the checked
// spectrum-type button differs clearly from an unchecked one, and no push button of the sheet is
// default or autoDefault, not even the focused "Manage Profile". With LUMAREL_SCREENSHOT_DIR set
// the grabs are kept as sheet-<page>-<scheme>.png.
#include "app/ProxyStyle.h"
#include "core/StringTableQt.h"
#include "engine/AppEngineStateTestSupport.h"

#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/options/AnalyzerInputOptionsDialog.h"
#include "dialogs/options/AnalyzerOutputOptionsDialog.h"
#include "dialogs/options/AnalyzerViewSettingsParent.h"
#include "dialogs/options/OptionsSheet.h"
#include "widgets/ColorSchemeSetting.h"

#include <QCoreApplication>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace OptionsSheetLookTests {

using Scheme = ColorSchemeService::Scheme;

constexpr int analysisPageId = 3;
constexpr int analyzerViewPageId = 4;

QRect rectIn(const QWidget& window, const QWidget* widget)
{
    return QRect(widget->mapTo(&window, QPoint(0, 0)), widget->size());
}

// The greatest lightness distance between a pixel of `area` and `background`.
int inkContrast(const QImage& grab, const QRect& area, const QColor& background)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, std::abs(grab.pixelColor(x, y).lightness() - background.lightness()));
    return most;
}

// The lightness of most of `area`: of a button, its panel's, whatever picture it shows.
int medianLightness(const QImage& grab, const QRect& area)
{
    std::vector<int> levels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            levels.push_back(grab.pixelColor(x, y).lightness());
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    return levels[levels.size() / 2];
}

// Where a check box or radio button draws its icon: at the left of its contents, before the text.
QRect iconArea(const QWidget& window, QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect contents = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QRect icon = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                           button->iconSize(), contents);
    return icon.translated(button->mapTo(&window, QPoint(0, 0)));
}

template <class Page>
Page* pageOf(const OptionsSheet& sheet, int id)
{
    for (const auto& [pageId, page] : sheet.pagesWithIds())
        if (pageId == id)
            return dynamic_cast<Page*>(page);
    return nullptr;
}

QImage grabShown(OptionsSheet& sheet, const char* page, bool dark)
{
    // The page's posted layout and polish events first: the grab paints the sheet as it stands.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QImage grab = sheet.grab().toImage();
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        grab.save(QDir(dir).filePath(
            QStringLiteral("sheet-%1-%2.png").arg(QLatin1String(page), QLatin1String(dark ? "dark" : "light"))));
    return grab;
}

TEST(OptionsSheetLook, IconsCheckedButtonAndNoDefaultButtonInBothSchemes)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    StringTableQt texts;
    Options::SkarnelOptions& o = engine.handle->getOptions();
    o.showSpectrogramOrientation = true; // the spectrogram's orientation buttons are shown too
    QSettings().remove(QStringLiteral("optionsDialog"));
    QApplication::setStyle(new ProxyStyle);

    for (const Scheme scheme : {Scheme::Light, Scheme::Dark}) {
        const bool dark = scheme == Scheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        // As the program does: the appearance setting, applied (the icons follow the setting).
        o.iconTheme = dark ? 2 : 1;
        applyColorSchemeSetting();
        OptionsSheet sheet(QStringLiteral("Settings"), nullptr, analyzerViewPageId);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        auto* viewPage = pageOf<AnalyzerViewSettingsParent>(sheet, analyzerViewPageId);
        ASSERT_NE(viewPage, nullptr);
        AnalyzerOutputOptionsDialog* view = viewPage->m_acousticSettings;
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible());
        const QImage grab = grabShown(sheet, "analyzer-view", dark);
        const QColor window = sheet.palette().color(QPalette::Window);

        // Icons: the glyph's ink against the sheet's background.
        QAbstractButton* const withIcons[] = {
            view->m_longTermViewButton, view->m_secondarySpectrumButton, view->m_verticalSpectrogramFrequency,
            view->m_horizontalSpectrogramFrequency, view->m_verticalSpectrumFrequency,
            view->m_horizontalSpectrumFrequency};
        for (QAbstractButton* button : withIcons) {
            SCOPED_TRACE(button->objectName().toStdString());
            ASSERT_TRUE(button->isVisible());
            ASSERT_FALSE(button->icon().isNull());
            EXPECT_GT(inkContrast(grab, iconArea(sheet, button), window), 100);
        }
        auto* help = sheet.findChild<QToolButton*>(QStringLiteral("helpButton"));
        ASSERT_NE(help, nullptr);
        EXPECT_GT(inkContrast(grab, rectIn(sheet, help), window), 100) << "help button";

        // The checked spectrum type against an unchecked one (the same picture on both).
        QToolButton* checked = nullptr;
        QToolButton* unchecked = nullptr;
        for (QToolButton* button : view->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^m_spectrum_"))))
            (button->isChecked() ? checked : unchecked) = button;
        ASSERT_TRUE(checked && unchecked);
        // The base style alone gives 26 grey levels under the light palette, 16 under the dark one.
        const int checkedLevel = medianLightness(grab, rectIn(sheet, checked));
        const int uncheckedLevel = medianLightness(grab, rectIn(sheet, unchecked));
        EXPECT_GT(std::abs(checkedLevel - uncheckedLevel), 20) << checkedLevel << " / " << uncheckedLevel;

        // No default button, on the analysis page neither, whose "Manage Profile" has the focus.
        sheet.selectPage(analysisPageId);
        auto* analysis = pageOf<AnalyzerInputOptionsDialog>(sheet, analysisPageId);
        ASSERT_NE(analysis, nullptr);
        ASSERT_TRUE(analysis->isVisible());
        QApplication::setActiveWindow(&sheet);
        analysis->m_manageProfileButton->setFocus(Qt::TabFocusReason);
        grabShown(sheet, "analysis", dark);
        const QList<QPushButton*> buttons = sheet.findChildren<QPushButton*>();
        EXPECT_FALSE(buttons.isEmpty());
        for (QPushButton* button : buttons) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        }
        sheet.close();
    }
    applyColorScheme(Scheme::Unknown);
}

} // namespace OptionsSheetLookTests
