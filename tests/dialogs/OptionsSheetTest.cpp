// The settings sheet and its page base: the debounced live apply, the start page chosen from the
// page id, page switches that touch no page, the close that applies every page (or is refused by
// one), reloads from settings changed elsewhere, the device-page relays, the help topic and the
// page list's colours.
#include "dialogs/OptionsSheetTestPage.h"

#include "common/TestMain.h"
#include "dialogs/options/OptionsSelectorDelegate.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "engine/AppEngineStateTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEvent>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace OptionsSheetTests {

using namespace OptionsSheetTestSupport;

class OptionsSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options().loopSelection = false;
        options().lastOptionsPage = 0;
        QSettings().remove(QStringLiteral("optionsDialog"));
    }
    std::unique_ptr<OptionsSheet> open(int pageId)
    {
        return std::make_unique<OptionsSheet>(QStringLiteral("Settings"), nullptr, pageId, threePages());
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
};

TEST_F(OptionsSheetTest, PageAppliesOnceHalfASecondAfterTheLastChangeAndOnlyWhileTracked)
{
    TestPage page(nullptr, QStringLiteral("Page"));
    QSignalSpy modified(&page, &OptionsPage::modified);
    page.box->toggle(); // tracking is off until a sheet turns it on
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(modified.count(), 0);
    EXPECT_FALSE(page.applyTimerObject().isActive());

    page.setTrackModifications(true);
    QElapsedTimer clock;
    clock.start();
    qint64 lastChange = 0;
    qint64 longestGap = 0;
    for (int i = 0; i < 10; ++i) {
        page.box->toggle();
        if (i > 0)
            longestGap = std::max(longestGap, clock.elapsed() - lastChange);
        lastChange = clock.elapsed();
        QTest::qWait(100);
    }
    // Only a real burst can be asked to apply once (a starved test process may pause longer).
    const bool burst = longestGap < 450;
    if (burst) {
        EXPECT_EQ(page.applies, 0) << "no apply while the changes keep coming";
    }
    EXPECT_EQ(modified.count(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.isModified(); }, 15000));
    // A coarse timer may fire up to 5 % early, and the clock was read just after the change.
    EXPECT_GE(clock.elapsed() - lastChange, 450);
    QTest::qWait(700);
    if (burst) {
        EXPECT_EQ(page.applies, 1);
    }
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(options().loopSelection, page.box->isChecked());
}

// The hidden tuning value scales the delay of a page made after it is set; at 0 a change applies
// on the next pass of the event loop, still once for all the changes made before it.
TEST_F(OptionsSheetTest, TheTunedEditDelayOfZeroAppliesAChangeOnTheNextPassOfTheEventLoop)
{
    QSettings().setValue(QStringLiteral("Tuning/EditDelayPercent"), 0);
    TestPage page(nullptr, QStringLiteral("Page"));
    QSettings().remove(QStringLiteral("Tuning"));
    EXPECT_EQ(page.applyTimerObject().interval(), 0);
    page.setTrackModifications(true);
    page.box->toggle();
    page.box->toggle();
    page.box->toggle();
    EXPECT_EQ(page.applies, 0) << "the page applies from the event loop, not inside the change";
    QCoreApplication::processEvents();
    EXPECT_EQ(page.applies, 1);
    EXPECT_FALSE(page.isModified());
    EXPECT_TRUE(options().loopSelection);

    TestPage untuned(nullptr, QStringLiteral("Untuned"));
    EXPECT_EQ(untuned.applyTimerObject().interval(), 500);
}

TEST_F(OptionsSheetTest, PageLabelsAndLanguageChanges)
{
    TestPage page(nullptr, QStringLiteral("Page"));
    QLabel title(QStringLiteral("Navigation Settings"));
    page.setTitleLabel(&title);
    EXPECT_EQ(title.text(), QStringLiteral("<html><head/><body><h2>Navigation Settings</h2></body></html>"));
    QLabel padded(QStringLiteral("Recording:"));
    OptionsPage::padLabel(&padded);
    EXPECT_EQ(padded.text(), QStringLiteral("Recording:  "));

    QSignalSpy language(&page, &OptionsPage::languageChanged);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&page, &change);
    QCoreApplication::sendEvent(&page, &change);
    EXPECT_EQ(language.count(), 2);
}

TEST_F(OptionsSheetTest, StartPageFollowsThePageId)
{
    struct Case
    {
        int pageId;
        int lastOptionsPage;
        int position;
    };
    const Case cases[] = {
        {0, 2, 2},  // the page shown last
        {0, 7, 0},  // a stored position this build lacks: the first page
        {13, 0, 1}, // a page by its id
        {12, 0, 2}, // the shortcut to the advanced settings (id 11)
        {14, 0, 0}, // the shortcut to the analyzer view, which this table lacks
        {99, 0, 0}, // an unknown id
    };
    for (const Case& c : cases) {
        options().lastOptionsPage = c.lastOptionsPage;
        auto sheet = open(c.pageId);
        EXPECT_EQ(sheet->currentPageIndex(), c.position) << "page id " << c.pageId;
        EXPECT_EQ(sheet->selectorWidget()->currentRow(), c.position) << "page id " << c.pageId;
    }
    auto sheet = open(1);
    const auto pages = sheet->pagesWithIds();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].first, 1);
    EXPECT_EQ(pages[1].first, 13);
    EXPECT_EQ(pages[2].first, 11);
    EXPECT_EQ(sheet->selectorWidget()->item(1)->text(), QStringLiteral("Two"));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Settings"));
    EXPECT_TRUE(sheet->windowFlags().testFlag(Qt::Tool));
}

TEST_F(OptionsSheetTest, SwitchingPagesTouchesNoPage)
{
    auto sheet = open(1);
    sheet->selectPage(11);
    EXPECT_EQ(sheet->currentPageIndex(), 2);
    sheet->selectPage(42); // unknown: nothing
    EXPECT_EQ(sheet->currentPageIndex(), 2);
    sheet->selectorWidget()->setCurrentRow(1);
    EXPECT_EQ(sheet->currentPageIndex(), 1);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pageAt(*sheet, i)->applies, 0);
        EXPECT_EQ(pageAt(*sheet, i)->reloads, 0);
    }
}

TEST_F(OptionsSheetTest, CloseAppliesEveryPageUnlessOneRefuses)
{
    auto sheet = open(13);
    sheet->show();
    TestPage* second = pageAt(*sheet, 1);
    second->box->toggle(); // applied by the close, well before its timer would run
    pageAt(*sheet, 2)->allowClose = false;
    EXPECT_FALSE(sheet->close());
    EXPECT_TRUE(sheet->isVisible());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pageAt(*sheet, i)->applies, 0) << "a refused close applies nothing";
    EXPECT_FALSE(options().loopSelection);

    pageAt(*sheet, 2)->allowClose = true;
    EXPECT_TRUE(sheet->close());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pageAt(*sheet, i)->applies, 1);
    EXPECT_TRUE(options().loopSelection);
    EXPECT_TRUE(QSettings().contains(QStringLiteral("optionsDialog/geometry")));

    // A closed sheet no longer reloads its pages; its destruction records the page shown.
    options().notifyOptionsChanged(nullptr);
    EXPECT_EQ(second->reloads, 0);
    sheet.reset();
    EXPECT_EQ(options().lastOptionsPage, 1);
}

TEST_F(OptionsSheetTest, SettingsChangedElsewhereReloadEveryPageUnmodified)
{
    auto sheet = open(1);
    options().loopSelection = true;
    options().notifyOptionsChanged(nullptr);
    for (size_t i = 0; i < 3; ++i) {
        TestPage* page = pageAt(*sheet, i);
        EXPECT_EQ(page->reloads, 1);
        EXPECT_TRUE(page->box->isChecked());
        EXPECT_FALSE(page->isModified());
        EXPECT_TRUE(page->tracksModifications());
        EXPECT_FALSE(page->applyTimerObject().isActive());
    }
}

TEST_F(OptionsSheetTest, DeviceChangesReachTheDevicePages)
{
    auto sheet = open(1);
    TestPage* recording = pageAt(*sheet, 0);
    TestPage* navigation = pageAt(*sheet, 1); // not a device page, although it could listen
    TestPage* advanced = pageAt(*sheet, 2);
    sheet->onDeviceChange(1, 0);
    EXPECT_EQ(recording->deviceListChanges, 1);
    EXPECT_EQ(navigation->deviceListChanges, 0);
    EXPECT_EQ(advanced->deviceListChanges, 1);
    sheet->notifyDeviceOptionsChanged(recording);
    EXPECT_EQ(recording->deviceOptionChanges, 0) << "the sender is not told";
    EXPECT_EQ(navigation->deviceOptionChanges, 0);
    EXPECT_EQ(advanced->deviceOptionChanges, 1);
    EXPECT_EQ(sheet->getDeviceOptionsManager(), &engine.handle->getDeviceOptionsManager());
}

TEST_F(OptionsSheetTest, HelpAsksForTheShownPagesTopicOnly)
{
    auto sheet = open(1);
    QSignalSpy help(sheet.get(), &OptionsSheet::helpRequested);
    sheet->OnShowHelp();
    ASSERT_EQ(help.count(), 1);
    EXPECT_EQ(help.at(0).at(0).toString(), QStringLiteral("ref-settings-one"));
    sheet->selectPage(13); // no topic: nothing
    sheet->OnShowHelp();
    EXPECT_EQ(help.count(), 1);
}

TEST_F(OptionsSheetTest, PageListIsDarkOnALightAppearanceAndTakesTheWindowColourOnADarkOne)
{
    const QPalette saved = QApplication::palette();
    struct Case
    {
        QColor window;
        QColor base;
        QColor selectedRow;
    };
    const Case cases[] = {
        {QColor(236, 236, 236), QColor(40, 46, 59), QColor(63, 68, 80)},
        {QColor(50, 50, 50), QColor(50, 50, 50), QColor(73, 73, 73)},
    };
    for (const Case& c : cases) {
        QPalette palette = saved;
        palette.setColor(QPalette::Window, c.window);
        QApplication::setPalette(palette);
        auto sheet = open(13);
        OptionsSelectorWnd* list = sheet->selectorWidget();
        EXPECT_EQ(list->palette().color(QPalette::Base), c.base);
        sheet->show();
        const QImage image = list->viewport()->grab().toImage();
        const QRect row = list->visualItemRect(list->item(1));
        EXPECT_EQ(QColor(image.pixel(row.right() - 4, row.center().y())), c.selectedRow);
        EXPECT_EQ(row.height(), 37);
    }
    QApplication::setPalette(saved);
}

TEST_F(OptionsSheetTest, PagesTakeTheirPlaceAndIconsFromTheListOrder)
{
    // The ids callers pass and the order the list shows (navigation sits before the shortcut,
    // colour and advanced pages although its id is higher).
    const std::vector<std::pair<int, QString>> expected = {
        {1, "record_opt"}, {2, "playback_opt"}, {3, "analyzer_opt"}, {4, "analyzer_view"},
        {5, "colorscheme"}, {6, "scale"},       {7, "notes"},        {10, "ambitus"},
        {13, "navigation"}, {8, "keyboard"},    {9, "fonts"},        {11, "advanced_settings"},
    };
    std::vector<std::pair<int, QString>> places;
    for (const OptionsSheet::PageSlot& place : OptionsSheet::pageSlots())
        places.emplace_back(place.id, QLatin1String(place.iconWord));
    EXPECT_EQ(places, expected);

    // Pages added in any order land in list order; an id without a place goes last; a given icon
    // word is kept, an empty one comes from the page's place.
    auto page = [](const char* title) {
        return [title](OptionsSheet& sheet) -> OptionsPage* { return new TestPage(&sheet, QLatin1String(title)); };
    };
    const std::vector<OptionsSheet::PageMaker> shuffled = {
        {11, page("Advanced"), {}},
        {99, page("Unknown"), QStringLiteral("own")},
        {13, page("Navigation"), {}},
        {1, page("Recording"), QStringLiteral("mine")},
    };
    const std::vector<OptionsSheet::PageMaker> ordered = OptionsSheet::inListOrder(shuffled);
    std::vector<std::pair<int, QString>> got;
    for (const OptionsSheet::PageMaker& maker : ordered)
        got.emplace_back(maker.id, maker.iconWord);
    const std::vector<std::pair<int, QString>> want = {
        {1, "mine"}, {13, "navigation"}, {11, "advanced_settings"}, {99, "own"}};
    EXPECT_EQ(got, want);

    OptionsSheet sheet(QStringLiteral("Settings"), nullptr, 11, ordered);
    OptionsSelectorWnd* list = sheet.selectorWidget();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Navigation"));
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(sheet.pagesWithIds().at(2).first, 11);

    // Every page this build has owns a place, once.
    std::set<int> seen;
    for (const OptionsSheet::PageMaker& maker : OptionsSheet::builtInPages()) {
        EXPECT_TRUE(seen.insert(maker.id).second) << "page id " << maker.id << " twice";
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const auto& e) { return e.first == maker.id; }))
            << "page id " << maker.id << " has no place in the list";
    }
}

TEST_F(OptionsSheetTest, EveryPlaceHasItsIconsAndTheListDrawsThem)
{
    for (const OptionsSheet::PageSlot& place : OptionsSheet::pageSlots()) {
        const QString base = QStringLiteral(":/res/icohd_") + QLatin1String(place.iconWord);
        const QString paths[] = {base + QStringLiteral("_512@2x.png"), base + QStringLiteral("_512_h@2x.png")};
        QImage pictures[2];
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(paths[i].toStdString());
            ASSERT_TRUE(QFile::exists(paths[i]));
            pictures[i] = QImage(paths[i]);
            ASSERT_FALSE(pictures[i].isNull());
            EXPECT_EQ(pictures[i].width(), pictures[i].height());
            EXPECT_EQ(pictures[i].devicePixelRatio(), 2.0);
            // A glyph on a transparent tile: corners clear, the middle third not empty.
            EXPECT_EQ(qAlpha(pictures[i].pixel(0, 0)), 0);
            int inked = 0;
            const int w = pictures[i].width();
            for (int y = w / 3; y < 2 * w / 3; y += 4)
                for (int x = w / 3; x < 2 * w / 3; x += 4)
                    inked += qAlpha(pictures[i].pixel(x, y)) > 128 ? 1 : 0;
            EXPECT_GT(inked, 0);
        }
        EXPECT_NE(pictures[0], pictures[1]) << place.iconWord << ": the selected row needs its own picture";
        const QPixmap small = OptionsSelectorDelegate::cachedPixmap(paths[0], QSize(22, 22));
        EXPECT_EQ(small.size(), QSize(44, 44));
    }

    // The rows show them: the icon square of each row holds pixels brighter than the row, the
    // selected row's nearly white.
    const std::vector<OptionsSheet::PageMaker> table = OptionsSheet::inListOrder({
        {1, [](OptionsSheet& sheet) { return new TestPage(&sheet, QStringLiteral("One")); }, {}},
        {11, [](OptionsSheet& sheet) { return new TestPage(&sheet, QStringLiteral("Two")); }, {}},
    });
    OptionsSheet sheet(QStringLiteral("Settings"), nullptr, 1, table);
    sheet.show();
    OptionsSelectorWnd* list = sheet.selectorWidget();
    const QImage image = list->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    for (int row = 0; row < 2; ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        int brightest = 0;
        for (int y = rect.top() + 9; y < rect.top() + 31; ++y)
            for (int x = 12; x < 34; ++x)
                brightest = std::max(brightest, qGray(image.pixel(int(x * ratio), int(y * ratio))));
        EXPECT_GT(brightest, row == 0 ? 240 : 180) << "row " << row;
    }
}

} // namespace OptionsSheetTests
