// The colour-map page and its two tabs: the first edit of a built-in map forks a numbered copy
// that the second edit changes in place; choosing the old map brings its picture back; a default
// map stays read-only; "Use Function:" samples 16 stops or clears them; the dynamic range is
// limited when published; the shaded relief applies at once; the linked-colours tree lists the
// editable entries and stores every listed one on the first edit. Under real X input (xdotool, the
// page shown alone on the test display): a double-click on the bar adds a stop in the colour the
// dialog was answered with, the Delete key and the stop's context menu remove or recolour one (the
// colour typed into the dialog's HTML field and taken by Return), and
// the tools (Use Function, Space Evenly, Reverse, interpolation), the range typed in and the
// shaded-relief box each act as a user's hand makes them.
#include "app/XdoTool.h"
#include "common/DisplayChild.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/ColorSchemeDialog.h"
#include "dialogs/customize/ColorSchemeSettingsPage.h"
#include "dialogs/customize/CustomizeLinkedColorsCtrl.h"
#include "widgets/NumericEditWidget.h"
#include "common/MissingService.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ColorSchemeDialogTest_detail {

/// The colour-map table holding the built-in "Rainbow" (current) and "Grey", and the options
/// root's settings the page touches; all restored afterwards.
struct PageFixture
{
    ColorGradientSchemaManager savedTable = colorGradientSchemaTable;
    ColorGradientModel savedMap = *Options::SkarnelOptions::getInstance().colorGradient;
    Options::AnalyzerData savedAnalyzer = Options::SkarnelOptions::getInstance().analyzerData;
    bool savedRelief = Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect;
    int savedTab = Options::SkarnelOptions::getInstance().activeColorSchemeTab;

    PageFixture()
    {
        ColorGradientModel rainbow(true); // the built-in default gradient: read-only, default
        ColorGradientModel grey;
        grey.appendStop(ColorGradientStop(0.0f, 0u));
        grey.appendStop(ColorGradientStop(1.0f, 0x808080u));
        grey.readOnly = true;
        grey.isDefault = true;
        colorGradientSchemaTable.schemas.clear();
        colorGradientSchemaTable.schemas["Rainbow"] = rainbow;
        colorGradientSchemaTable.schemas["Grey"] = grey;
        colorGradientSchemaTable.currentName.clear();
        colorGradientSchemaTable.currentSchema = nullptr;
        colorGradientSchemaTable.setCurrentSchema("Rainbow");
        Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
        *options.colorGradient = rainbow;
        options.analyzerData.colorMapTop = -20.0;
        options.analyzerData.colorMapRange = 60.0;
        options.activeColorSchemeTab = 0;
    }
    ~PageFixture()
    {
        colorGradientSchemaTable = savedTable;
        Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
        *options.colorGradient = savedMap;
        options.analyzerData = savedAnalyzer;
        options.analyzerDisplayType->useSpectrogramShadeEffect = savedRelief;
        options.activeColorSchemeTab = savedTab;
    }
};

std::vector<float> positions(const ColorGradientModel& model)
{
    std::vector<float> result;
    for (const ColorGradientStop& stop : model.stops)
        result.push_back(stop.pos);
    return result;
}

/// Moves the stop at 0.5 of the editor's map to `to`, as a drag step does.
void dragMiddleStop(ColorSchemeDialog& page, float from, double to)
{
    ColorGradientModel& model = page.gradientEditor()->model;
    model.selectedStop = nullptr;
    for (ColorGradientStop& stop : model.stops)
        if (stop.pos == from)
            model.selectedStop = &stop;
    ASSERT_NE(model.selectedStop, nullptr);
    model.moveSelectedStop(to);
    page.gradientChanged();
}

TEST(ColorSchemeDialog, FirstEditOfABuiltInMapForksANumberedCopy)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(page.schemeList->currentText(), QStringLiteral("Rainbow"));
    EXPECT_TRUE(page.isReadOnlyCheckBox->isChecked());
    EXPECT_FALSE(page.deleteSchemeButton->isEnabled());

    dragMiddleStop(page, 0.5f, 0.6);
    EXPECT_EQ(page.table.currentName, "Rainbow1");
    EXPECT_EQ(page.schemeList->currentText(), QStringLiteral("Rainbow1"));
    EXPECT_FALSE(page.isReadOnlyCheckBox->isChecked());
    EXPECT_TRUE(page.isModified());
    // The stop is still being dragged: the fork kept the editor's selection.
    ASSERT_NE(page.gradientEditor()->model.selectedStop, nullptr);
    // The built-in map is untouched, in the working copy and program-wide.
    EXPECT_EQ(positions(page.table.schemas.at("Rainbow")), positions(ColorGradientModel(true)));
    EXPECT_EQ(colorGradientSchemaTable.schemas.count("Rainbow1"), 0u);

    // The second edit changes the copy in place.
    dragMiddleStop(page, 0.6f, 0.7);
    EXPECT_EQ(page.table.schemas.count("Rainbow2"), 0u);
    EXPECT_EQ(page.table.schemas.size(), 3u);
    const std::vector<float> edited = positions(page.table.schemas.at("Rainbow1"));
    EXPECT_NE(std::find(edited.begin(), edited.end(), 0.7f), edited.end());

    // Publishing: the table and the map in use.
    page.OnOK();
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(colorGradientSchemaTable.currentName, "Rainbow1");
    EXPECT_EQ(positions(*Options::SkarnelOptions::getInstance().colorGradient), edited);
    EXPECT_FALSE(Options::SkarnelOptions::getInstance().colorGradient->readOnly);

    // Choosing the map that was current brings the "before" picture back.
    page.schemeList->setCurrentIndex(page.schemeList->findText(QStringLiteral("Rainbow")));
    EXPECT_EQ(page.table.currentName, "Rainbow");
    EXPECT_EQ(positions(page.gradientEditor()->model), positions(ColorGradientModel(true)));
}

TEST(ColorSchemeDialog, ADefaultMapStaysReadOnly)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    page.isReadOnlyCheckBox->click();
    EXPECT_TRUE(page.isReadOnlyCheckBox->isChecked());
    EXPECT_FALSE(page.deleteSchemeButton->isEnabled());
    EXPECT_TRUE(page.table.schemas.at("Rainbow").readOnly);
}

TEST(ColorSchemeDialog, UseFunctionSamplesSixteenStopsOrClearsThem)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    page.resize(700, 400);
    page.gradientEditor()->resize(ColorGradientEditor::editorWidth, 300);
    page.gradientEditor()->relayout();
    ColorSchemeSettingsPage& tab = *page.settingsTab();
    EXPECT_TRUE(tab.m_controlPointsGroup->isEnabled());
    EXPECT_FALSE(tab.m_generatorControlsWidget->isEnabled());

    tab.m_useFunction->click(); // on
    const ColorGradientModel& model = page.gradientEditor()->model;
    EXPECT_TRUE(model.useGenerator);
    EXPECT_TRUE(model.stops.empty());
    EXPECT_EQ(model.interpolation, 1);
    EXPECT_FALSE(tab.m_controlPointsGroup->isEnabled());
    EXPECT_TRUE(tab.m_generatorControlsWidget->isEnabled());
    EXPECT_TRUE(page.table.currentSchema->useGenerator);

    tab.m_useFunction->click(); // off
    EXPECT_FALSE(model.useGenerator);
    ASSERT_EQ(model.stops.size(), 16u);
    int a = 0;
    for (const ColorGradientStop& stop : model.stops)
        EXPECT_FLOAT_EQ(stop.pos, float(a++) / 15.0f);
    // Coloured from the generator's table as the editor drew it (rows 0 .. bar height).
    ColorGradientModel generator;
    generator.useGenerator = true;
    ColorGradientTable shown(page.gradientEditor()->barBottom() - page.gradientEditor()->barTop() + 1, 0);
    generator.fillColorTable(shown, ColorTable::getRgb(7), 0.0f);
    EXPECT_EQ(model.stops.front().color(), shown.colors().front() & 0xFFFFFFu);
    EXPECT_TRUE(tab.m_controlPointsGroup->isEnabled());
    EXPECT_FALSE(tab.m_useFunction->isChecked());
}

TEST(ColorSchemeDialog, DynamicRangeIsLimitedWhenPublishedAndReliefAppliesAtOnce)
{
    PageFixture fixture;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    ColorSchemeSettingsPage& tab = *page.settingsTab();
    EXPECT_EQ(tab.m_colorMapTop->value(), -20.0);
    EXPECT_EQ(page.gradientEditor()->axisTop, -20.0);

    page.onChangeColorMapTop2(-80.0);
    tab.m_colorMapTop->setValue(-80.0);
    EXPECT_TRUE(page.isModified());
    EXPECT_EQ(page.gradientEditor()->axisTop, -80.0);
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerData.colorMapTop, -20.0);
    page.OnOK();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerData.colorMapTop, -50.0);
    // The options root tells the page, which shows the stored value.
    EXPECT_EQ(tab.m_colorMapTop->value(), -50.0);
    EXPECT_EQ(page.gradientEditor()->axisTop, -50.0);

    const bool relief = Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect;
    EXPECT_EQ(tab.m_spectrogramShadeEffect->isChecked(), relief);
    tab.m_spectrogramShadeEffect->click();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect, !relief);
    EXPECT_FALSE(page.isModified());
}

TEST(ColorSchemeDialog, ToolsEditTheMapAndTheTabIsRemembered)
{
    PageFixture fixture;
    Options::SkarnelOptions::getInstance().activeColorSchemeTab = 1;
    ColorSchemeDialog page;
    page.setTrackModifications(true); // as the sheet does once its pages exist
    EXPECT_EQ(page.tabWidget()->currentIndex(), 1);

    ColorSchemeSettingsPage& tab = *page.settingsTab();
    EXPECT_EQ(tab.m_interpolationMethod->currentIndex(), 1);
    tab.m_interpolationMethod->setCurrentIndex(2);
    EXPECT_EQ(page.gradientEditor()->model.interpolation, 2);
    EXPECT_EQ(page.table.currentName, "Rainbow1");

    const std::uint32_t firstColor = page.gradientEditor()->model.stops.front().color();
    const std::uint32_t lastColor = page.gradientEditor()->model.stops.back().color();
    tab.m_reverseOrderButton->click();
    EXPECT_EQ(page.gradientEditor()->model.stops.front().color(), lastColor);
    EXPECT_EQ(page.table.currentSchema->stops.back().color(), firstColor);

    tab.m_spaceEvenlyButton->click();
    ColorGradientModel stored = *page.table.currentSchema;
    stored.sortStops();
    ASSERT_EQ(stored.stops.size(), 7u);
    int i = 0;
    for (const ColorGradientStop& stop : stored.stops)
        EXPECT_FLOAT_EQ(stop.pos, float(i++) / 6.0f);

    page.tabWidget()->setCurrentIndex(0);
    page.OnCancel();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().activeColorSchemeTab, 0);
}

TEST(CustomizeLinkedColorsCtrl, ListsEditableEntriesAndStoresEveryListedOne)
{
    ColorTable::ColorTableInstance defaults;
    ColorTable::ColorTableInstance overrides(true, false);
    overrides.setColor(7, 0x00FFFFFFu); // "Background" linked to white
    CustomizeLinkedColorsCtrl control;
    control.buildTree(defaults, overrides);

    int listed = 0;
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (control.propertyOf(index) == nullptr)
            continue;
        ++listed;
        EXPECT_TRUE(ColorTable::isEntryEditable(index)) << index;
    }
    EXPECT_EQ(listed, 54);
    // The groups are the top-level properties, "Other" last and empty.
    const QList<QtProperty*> groups = control.properties();
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(groups.front()->propertyName(), QStringLiteral("General"));
    EXPECT_EQ(groups.back()->propertyName(), QStringLiteral("Other"));
    EXPECT_TRUE(groups.back()->subProperties().isEmpty());

    auto shown = [&](int index) {
        return static_cast<QtVariantProperty*>(control.propertyOf(index))->value().value<QColor>();
    };
    EXPECT_EQ(shown(7), QColor(255, 255, 255));
    EXPECT_EQ(shown(9), defaults.getColor(9));

    ColorTable::ColorTableInstance out(true, false);
    control.getLinkedColors(out);
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (control.propertyOf(index) == nullptr)
            EXPECT_EQ(out.getRawColor(index), ColorTable::notSet) << index;
        else
            EXPECT_EQ(out.getRawColor(index), ColorTable::fromQColor(shown(index))) << index;
    }

    // Another map: values change, the rows stay.
    ColorTable::ColorTableInstance none(true, false);
    QtProperty* before = control.propertyOf(7);
    control.setColorTables(defaults, none);
    EXPECT_EQ(control.propertyOf(7), before);
    EXPECT_EQ(shown(7), defaults.getColor(7));
}

/// The page shown alone and active on the test display, the gradient editor painted (so that its
/// stops have their hit rectangles).
struct ShownPage
{
    PageFixture fixture;
    ColorSchemeDialog page;

    ShownPage()
    {
        page.setTrackModifications(true); // as the sheet does once its pages exist
        page.setGeometry(40, 40, 760, 520);
        page.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_TRUE(activate(&page));
        editor().repaint();
    }
    ColorGradientEditor& editor() { return *page.gradientEditor(); }
    ColorGradientModel& model() { return editor().model; }
    static bool activate(QWidget* window)
    {
        // No window manager on the test display: the focus is given the way one gives it.
        if (!XdoTool::run({QStringLiteral("windowfocus"), QString::number(window->winId())}))
            return false;
        return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000);
    }
    /// Screen point of the centre of `stop`'s handle as last painted.
    QPoint centreOf(const ColorGradientStop* stop)
    {
        editor().repaint();
        return editor().mapToGlobal(QPoint((stop->x0 + stop->x1) / 2, stop->centre));
    }
    /// The stop at `index` in the order of the bar, bottom up.
    const ColorGradientStop* nthFromBottom(std::size_t index)
    {
        std::vector<const ColorGradientStop*> order;
        for (const ColorGradientStop& stop : model().stops)
            order.push_back(&stop);
        std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->pos < b->pos; });
        return order.at(index);
    }
    static QPoint centreOf(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
    /// A check box's indicator: a click beside its text would not toggle it.
    static QPoint indicatorOf(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->mapToGlobal(box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
    }
};

/// Runs `trigger` (real input that opens a modal dialog or a popup menu, whose nested event loop
/// blocks the test) and answers the windows that open in turn, the i-th with `answers[i]`, from a
/// timer; true when each was answered and none is left open. A window left open after its answer
/// is closed, so that a failed answer fails the test instead of blocking it.
bool answerModals(const std::function<bool()>& trigger, const std::vector<std::function<void(QWidget*)>>& answers)
{
    std::size_t answered = 0;
    QPointer<QWidget> last;
    QElapsedTimer sinceAnswer;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activePopupWidget();
        if (modal == nullptr)
            modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (modal == last || answered == answers.size()) {
            if (sinceAnswer.isValid() && sinceAnswer.elapsed() > 3000)
                modal->close();
            return;
        }
        last = modal;
        answers[answered++](modal);
        sinceAnswer.start();
    });
    poll.start();
    if (!trigger())
        return false;
    const bool closed = QTest::qWaitFor(
        [&] {
            return answered == answers.size() && QApplication::activeModalWidget() == nullptr &&
                   QApplication::activePopupWidget() == nullptr;
        },
        10000);
    return closed;
}

/// The colour dialog answered with `colour` and a real Return.
std::function<void(QWidget*)> answerColour(QColor colour)
{
    return [colour](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(colour);
        ASSERT_TRUE(ShownPage::activate(dialog));
        EXPECT_TRUE(XdoTool::keys({QStringLiteral("Return")}));
    };
}

/// The colour dialog answered as a user types a colour: a click into its HTML field, `colour`'s
/// name typed over the field's text, then Return. The keys wait in the display's queue and reach
/// the dialog in their order once the test's answer returns to the dialog's event loop.
std::function<void(QWidget*)> typeColour(QColor colour)
{
    return [colour](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* html = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("HTML")))
                html = qobject_cast<QLineEdit*>(label->buddy());
        ASSERT_NE(html, nullptr) << "the dialog has its HTML field";
        ASSERT_TRUE(ShownPage::activate(dialog));
        ASSERT_TRUE(XdoTool::click(html->mapToGlobal(html->rect().center())));
        ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+a")}));
        ASSERT_TRUE(XdoTool::run({QStringLiteral("type"), colour.name()}));
        EXPECT_TRUE(XdoTool::keys({QStringLiteral("Return")}));
    };
}

/// The popup menu's entry `text` clicked with the real pointer.
void clickMenuEntry(QWidget* popup, const QString& text)
{
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            EXPECT_TRUE(XdoTool::click(menu->mapToGlobal(menu->actionGeometry(action).center())));
            return;
        }
    ADD_FAILURE() << "no menu entry " << text.toStdString();
}

std::vector<std::uint32_t> colours(const ColorGradientModel& model)
{
    std::vector<std::uint32_t> result;
    for (const ColorGradientStop& stop : model.stops)
        result.push_back(stop.color());
    return result;
}

TEST(ColorSchemeDialog, TheGradientEditorAnswersTheRealPointerAndKeys)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    ShownPage shown;
    ColorGradientEditor& editor = shown.editor();
    const std::size_t builtIn = shown.model().stops.size();
    ASSERT_GE(builtIn, 3u);

    // Double-click half-way between the two lowest stops: the dialog, answered with Return after a
    // colour was picked, gives the new stop; the built-in map forks into its numbered copy.
    const QPoint first = shown.centreOf(shown.nthFromBottom(0)), second = shown.centreOf(shown.nthFromBottom(1));
    const QPoint blank(editor.mapToGlobal(QPoint(editor.handleLeft() + 2, 0)).x(), (first.y() + second.y()) / 2);
    const double expectedPos = editor.positionOfRow(editor.mapFromGlobal(blank).y());
    const bool answered = answerModals(
        [&] {
            return XdoTool::run(XdoTool::moveTo(blank, "0.2") +
                                QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        },
        {answerColour(QColor(10, 20, 30))});
    ASSERT_TRUE(answered);
    ASSERT_EQ(shown.model().stops.size(), builtIn + 1);
    ASSERT_NE(shown.model().selectedStop, nullptr);
    const ColorGradientStop& added = *shown.model().selectedStop;
    EXPECT_NEAR(added.pos, expectedPos, 0.02);
    EXPECT_EQ(added.color(), ColorGradientStop(0, 0x1E140Au).color());
    EXPECT_EQ(shown.page.table.currentName, "Rainbow1");
    EXPECT_EQ(shown.page.table.currentSchema->stops.size(), builtIn + 1);
    EXPECT_EQ(shown.page.table.schemas.at("Rainbow").stops.size(), builtIn);

    // The new stop clicked and Delete pressed: gone from the editor and from the copy.
    ASSERT_TRUE(ShownPage::activate(&shown.page));
    shown.model().selectedStop = nullptr;
    ASSERT_TRUE(XdoTool::click(shown.centreOf(&added)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.model().selectedStop == &added; }, 5000));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Delete")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.model().stops.size() == builtIn; }, 5000));
    EXPECT_EQ(shown.page.table.currentSchema->stops.size(), builtIn);

    // An inner stop's context menu: "Set Color" recolours it, "Delete" removes it.
    const ColorGradientStop* inner = shown.nthFromBottom(1);
    const auto rightClick = [&] {
        return XdoTool::run(XdoTool::moveTo(shown.centreOf(inner), "0.2") +
                            QStringList{QStringLiteral("click"), QStringLiteral("3")});
    };
    // The menu's choice opens the colour dialog in turn, answered with the colour typed.
    ASSERT_TRUE(answerModals(rightClick, {[](QWidget* popup) { clickMenuEntry(popup, QStringLiteral("Set Color")); },
                                          typeColour(QColor(200, 100, 50))}));
    EXPECT_EQ(inner->color(), ColorGradientStop(0, 0x3264C8u).color());
    const std::vector<std::uint32_t> stored = colours(*shown.page.table.currentSchema);
    EXPECT_NE(std::count(stored.begin(), stored.end(), inner->color()), 0);

    ASSERT_TRUE(ShownPage::activate(&shown.page));
    ASSERT_TRUE(answerModals(rightClick, {[](QWidget* popup) { clickMenuEntry(popup, QStringLiteral("Delete")); }}));
    EXPECT_EQ(shown.model().stops.size(), builtIn - 1);
    EXPECT_EQ(shown.page.table.currentSchema->stops.size(), builtIn - 1);
    EXPECT_EQ(shown.page.table.schemas.count("Rainbow2"), 0u);
}

TEST(ColorSchemeDialog, ThePagesToolsAnswerTheRealPointerAndKeys)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    ShownPage shown;
    ColorSchemeSettingsPage& tab = *shown.page.settingsTab();
    shown.page.tabWidget()->setCurrentIndex(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.m_reverseOrderButton->isVisible(); }, 5000));
    const ColorGradientModel& model = shown.model();

    // Reverse: the colours in the opposite order, in the numbered copy.
    ColorGradientModel original = model;
    original.sortStops();
    const std::vector<std::uint32_t> before = colours(original);
    ASSERT_TRUE(XdoTool::click(ShownPage::centreOf(tab.m_reverseOrderButton)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.page.table.currentName == "Rainbow1"; }, 5000));
    ColorGradientModel sorted = *shown.page.table.currentSchema;
    sorted.sortStops();
    std::vector<std::uint32_t> expected = before;
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(colours(sorted), expected);

    // Space Evenly: the stops at equal steps.
    ASSERT_TRUE(XdoTool::click(ShownPage::centreOf(tab.m_spaceEvenlyButton)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ColorGradientModel stored = *shown.page.table.currentSchema;
            stored.sortStops();
            const float step = 1.0f / float(stored.stops.size() - 1);
            int i = 0;
            for (const ColorGradientStop& stop : stored.stops)
                if (std::abs(stop.pos - step * float(i++)) > 1e-5f)
                    return false;
            return true;
        },
        5000));

    // Interpolation: the list opened by a click, "Smooth" chosen by keys.
    ASSERT_EQ(model.interpolation, 1);
    ASSERT_TRUE(XdoTool::click(ShownPage::centreOf(tab.m_interpolationMethod)));
    QTest::qWait(300);
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.interpolation == 2; }, 5000));
    EXPECT_EQ(shown.page.table.currentSchema->interpolation, 2);

    // Use Function on: the stops give way to the generator; off again: sixteen stops.
    ASSERT_TRUE(XdoTool::click(ShownPage::indicatorOf(tab.m_useFunction)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.useGenerator; }, 5000));
    EXPECT_TRUE(model.stops.empty());
    EXPECT_TRUE(shown.page.table.currentSchema->useGenerator);
    ASSERT_TRUE(XdoTool::click(ShownPage::indicatorOf(tab.m_useFunction)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.useGenerator; }, 5000));
    EXPECT_EQ(model.stops.size(), 16u);

    // The range's top typed far below what the range allows: limited when the page applies.
    ASSERT_TRUE(XdoTool::click(ShownPage::centreOf(tab.m_colorMapTop)));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+a"), QStringLiteral("minus"), QStringLiteral("8"),
                               QStringLiteral("0"), QStringLiteral("Tab")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tab.m_colorMapTop->value() == -80.0; }, 5000))
        << tab.m_colorMapTop->value();
    EXPECT_EQ(shown.editor().axisTop, -80.0);
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerData.colorMapTop, -20.0);
    shown.page.OnOK();
    EXPECT_EQ(Options::SkarnelOptions::getInstance().analyzerData.colorMapTop, -50.0);
    EXPECT_EQ(tab.m_colorMapTop->value(), -50.0);

    // Shaded relief: the program's setting flips with the click, no apply needed.
    const bool relief = Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect;
    ASSERT_TRUE(XdoTool::click(ShownPage::indicatorOf(tab.m_spectrogramShadeEffect)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Options::SkarnelOptions::getInstance().analyzerDisplayType->useSpectrogramShadeEffect != relief; },
        5000));
    EXPECT_FALSE(shown.page.isModified());
}

} // namespace ColorSchemeDialogTest_detail
