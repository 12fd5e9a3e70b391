// The pane manager of the document window: splitting and merging, column and separator geometry,
// placement of the sessions, closing documents, saving and restoring the arrangement (including
// saved numbers that no longer fit), tab read-back and navigation.
#include "SessionTestSupport.h"

#include "Engine/session/MainView.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/WindowLayout.h"

using namespace SessionTestSupport;

namespace MdiPaneManagerTests {

using Items = std::vector<int>;

class PaneManager : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        ColorTable::setDisplayScaleFactor(1.0);
    }

    MdiPaneManager& panes() { return engine->getPaneLayout(); }

    /// `count` new documents, each added to the current pane; their ids in order.
    Items addDocuments(int count)
    {
        Items ids;
        for (int i = 0; i < count; ++i) {
            FileSession* session = newDocument();
            ids.push_back(session->getSessionId());
            panes().addItem(ids.back());
        }
        return ids;
    }

    Items items(int pane) { return panes().panes()[std::size_t(pane)].items; }
    int current(int pane) { return panes().panes()[std::size_t(pane)].currentIndex; }
    FileSession* session(int id) { return engine->findFileSessionById(id); }
};

class ExtentView : public MainView
{
public:
    explicit ExtentView(int extent) : extent(extent) {}
    int sidePanelExtent(bool onlyWhenFrequencyVertical) override
    {
        asked.push_back(onlyWhenFrequencyVertical);
        return extent;
    }
    int extent;
    std::vector<bool> asked;
};

class FakeTabs : public MdiPaneManager::TabUI
{
public:
    int tabCount(int pane) override { return pane == 0 || pane == 1 ? static_cast<int>(tabs[pane].size()) : 0; }
    int tabId(int pane, int index) override { return pane == 0 || pane == 1 ? tabs[pane][index] : -1; }
    std::array<Items, 2> tabs;
};

TEST(MdiPaneManagerPane, RemovingTheCurrentItemSelectsItsLeftNeighbour)
{
    struct Case
    {
        Items items;
        int current;
        Items after;
        int currentAfter;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, {1, 3}, 0},
        {{1, 2, 3}, 2, {1, 2}, 1},
        {{1, 2, 3}, 0, {2, 3}, 0},
        {{7}, 0, {}, 0},
        {{}, 0, {}, 0}, // an empty pane: nothing to erase
    };
    for (const Case& c : cases) {
        MdiPaneManager::Pane pane;
        pane.items = c.items;
        pane.currentIndex = c.current;
        pane.removeCurrent();
        EXPECT_EQ(pane.items, c.after) << c.current;
        EXPECT_EQ(pane.currentIndex, c.currentAfter) << c.current;
    }
    MdiPaneManager::Pane pane;
    pane.addItem(4);
    pane.addItem(5);
    pane.addItem(4);
    EXPECT_EQ(pane.items, (Items{4, 5})) << "an id is never added twice";
    EXPECT_EQ(pane.currentIndex, 0);
    pane.setCurrentIndex(9);
    EXPECT_EQ(pane.currentIndex, 0);
}

TEST_F(PaneManager, SplittingTakesTheCurrentDocumentIntoTheSecondPaneAndMergingKeepsItSelected)
{
    const Items ids = addDocuments(3);
    ASSERT_TRUE(panes().setCurrentTab(0, 1));
    EXPECT_TRUE(panes().setLayoutMode(MdiPaneManager::Stacked));
    EXPECT_EQ(items(0), (Items{ids[0], ids[2]}));
    EXPECT_EQ(current(0), 0);
    EXPECT_EQ(items(1), Items{ids[1]});
    EXPECT_EQ(panes().currentPane(), 1);
    EXPECT_EQ(panes().sessionOrder(), (std::vector<FileSession*>{session(ids[1]), session(ids[0]), session(ids[2])}))
        << "stacked: the upper pane (1) first";

    EXPECT_TRUE(panes().setLayoutMode(MdiPaneManager::SideBySide));
    EXPECT_EQ(items(0), (Items{ids[0], ids[2]})) << "stacked to side by side moves nothing";
    EXPECT_EQ(items(1), Items{ids[1]});
    EXPECT_FALSE(panes().setLayoutMode(MdiPaneManager::SideBySide));
    EXPECT_FALSE(panes().setLayoutMode(3)) << "no such mode";
    EXPECT_EQ(panes().layoutMode(), MdiPaneManager::SideBySide);

    EXPECT_TRUE(panes().setLayoutMode(MdiPaneManager::Single));
    EXPECT_EQ(items(0), (Items{ids[0], ids[2], ids[1]}));
    EXPECT_EQ(panes().panes()[0].currentItem(), ids[1]) << "the current pane's current document stays selected";
    EXPECT_TRUE(items(1).empty());
    EXPECT_EQ(panes().currentPane(), 0);
}

TEST_F(PaneManager, SplittingALoneDocumentFallsBackToOnePane)
{
    const Items ids = addDocuments(1);
    EXPECT_TRUE(panes().setLayoutMode(MdiPaneManager::SideBySide)) << "the request differed";
    EXPECT_EQ(panes().layoutMode(), MdiPaneManager::Single);
    EXPECT_EQ(items(0), ids);
    EXPECT_EQ(panes().currentPane(), 0);

    MdiPaneManager empty(engine->getFileSessionManager());
    EXPECT_TRUE(empty.setLayoutMode(MdiPaneManager::Stacked));
    EXPECT_EQ(empty.layoutMode(), MdiPaneManager::Single);
    int pane = 7;
    EXPECT_EQ(empty.paneItemAt(QPoint(3, 3), &pane), -1);
    EXPECT_EQ(pane, 0);
}

TEST_F(PaneManager, SideBySideColumnsAtDisplayScalesOneAndTwo)
{
    struct Case
    {
        int width;
        double ratio;
        int extent;
        int left, rightX, rightWidth;
    };
    // Thickness 5; q = (W - 5 - E) / 2, left = q + E, raised to even at a ratio of 2.
    const Case cases[] = {
        {1001, 1.0, 0, 498, 503, 498},
        {1000, 2.0, 0, 498, 503, 497},
        {1000, 1.0, 0, 497, 502, 498},
        {1001, 1.0, 100, 548, 553, 448}, // the left pane carries the shared scale
    };
    for (const Case& c : cases) {
        ExtentView view(c.extent);
        const Items ids = addDocuments(2);
        session(ids[0])->setMainView(&view);
        ASSERT_TRUE(panes().setLayoutMode(MdiPaneManager::SideBySide));
        ASSERT_TRUE(panes().setGeometry(QRect(0, 0, c.width, 600), c.ratio));
        EXPECT_EQ(panes().panes()[0].rect, QRect(QPoint(0, 0), QPoint(c.left - 1, 599))) << c.width << " " << c.ratio;
        EXPECT_EQ(panes().panes()[1].rect, QRect(QPoint(c.rightX, 0), QPoint(c.rightX + c.rightWidth - 1, 599)));
        const auto& sep = panes().separators();
        EXPECT_EQ(sep[0], QRect(QPoint(c.left, 0), QPoint(c.left, 599)));
        EXPECT_EQ(sep[1], QRect(QPoint(c.left + 1, 0), QPoint(c.left + 3, 599)));
        EXPECT_EQ(sep[2], QRect(QPoint(c.left + 4, 0), QPoint(c.left + 4, 599)));
        if (c.extent > 0) {
            ASSERT_FALSE(view.asked.empty());
            EXPECT_EQ(view.asked.front(), true) << "side by side asks for the extent beside a vertical axis";
        }

        double left = 0, rightX = 0, rightWidth = 0;
        ASSERT_TRUE(panes().columnGeometry(static_cast<int>(c.width / c.ratio), left, rightX, rightWidth, c.ratio));
        EXPECT_DOUBLE_EQ(left, c.left / c.ratio);
        EXPECT_DOUBLE_EQ(rightX, c.rightX / c.ratio);
        EXPECT_DOUBLE_EQ(rightWidth, c.rightWidth / c.ratio);

        session(ids[0])->setMainView(nullptr);
        for (int id : ids)
            engine->closeFileSession(session(id));
    }
    double left = 0, rightX = 0, rightWidth = 0;
    EXPECT_FALSE(panes().columnGeometry(500, left, rightX, rightWidth, 1.0)) << "only side by side has columns";

    ColorTable::setDisplayScaleFactor(2.0);
    EXPECT_EQ(MdiPaneManager::separatorThickness(), 10);
}

TEST_F(PaneManager, StackedLayoutPlacesTheSessionsOnceUntilSomethingChanges)
{
    const Items ids = addDocuments(3);
    ASSERT_TRUE(panes().setLayoutMode(MdiPaneManager::Stacked)); // pane 1 = {ids[2]}, pane 0 = {ids[0], ids[1]}
    ASSERT_TRUE(panes().setGeometry(QRect(0, 0, 400, 305), 1.0));
    // h = (305 - 5) / 2 = 150: the upper pane rows 0..149, the separator 150..154, the lower 155..304.
    EXPECT_EQ(panes().panes()[1].rect, QRect(0, 0, 400, 150));
    EXPECT_EQ(panes().panes()[0].rect, QRect(0, 155, 400, 150));
    EXPECT_EQ(panes().separators()[0], QRect(0, 150, 400, 1));
    EXPECT_EQ(panes().separators()[1], QRect(0, 151, 400, 3));
    EXPECT_EQ(panes().separators()[2], QRect(0, 154, 400, 1));

    EXPECT_EQ(*session(ids[2])->getUICursorState(), QRect(0, 0, 400, 150));
    EXPECT_EQ(session(ids[2])->getUICursorValue(), 1) << "time ruler on top in the upper pane";
    EXPECT_EQ(*session(ids[1])->getUICursorState(), QRect(0, 155, 400, 150));
    EXPECT_EQ(session(ids[1])->getUICursorValue(), 2) << "time ruler at the bottom in the lower pane";
    EXPECT_EQ(session(ids[1])->getUICursorFlag(), true) << "pane 0's current item: the split-off one's neighbour";
    EXPECT_EQ(session(ids[0])->getUICursorFlag(), false);

    EXPECT_FALSE(panes().setGeometry(QRect(0, 0, 400, 305), 1.0)) << "nothing changed";
    panes().activateItem(ids[0]);
    EXPECT_TRUE(panes().setGeometry(QRect(0, 0, 400, 305), 1.0));
    EXPECT_EQ(session(ids[0])->getUICursorFlag(), true);
    EXPECT_EQ(session(ids[1])->getUICursorFlag(), false);

    int pane = -2;
    EXPECT_EQ(panes().paneItemAt(QPoint(10, 152), &pane), -1) << "on the separator";
    EXPECT_EQ(pane, -1);
    EXPECT_EQ(panes().paneItemAt(QPoint(10, 10), &pane), ids[2]);
    EXPECT_EQ(pane, 1);
    EXPECT_EQ(panes().currentPane(), 0);
    EXPECT_FALSE(panes().focusPaneAt(QPoint(10, 200))) << "already the current pane";
    EXPECT_TRUE(panes().focusPaneAt(QPoint(10, 10)));
    EXPECT_EQ(panes().currentPane(), 1);
    EXPECT_FALSE(panes().isDirty()) << "focusing a pane does not lay out again";
}

TEST_F(PaneManager, ClosingTheLastDocumentOfAPaneCollapsesTheSplit)
{
    Items ids = addDocuments(3);
    ASSERT_TRUE(panes().setLayoutMode(MdiPaneManager::SideBySide)); // pane 1 = {ids[2]}
    engine->closeFileSession(session(ids[2]));
    EXPECT_EQ(panes().layoutMode(), MdiPaneManager::Single);
    EXPECT_EQ(items(0), (Items{ids[0], ids[1]}));

    ids.pop_back();
    panes().activateItem(ids[0]);
    ASSERT_TRUE(panes().setLayoutMode(MdiPaneManager::Stacked)); // pane 0 = {ids[1]}, pane 1 = {ids[0]}
    ASSERT_EQ(items(0), Items{ids[1]});
    engine->closeFileSession(session(ids[1]));
    EXPECT_EQ(panes().layoutMode(), MdiPaneManager::Single);
    EXPECT_EQ(items(0), Items{ids[0]}) << "the other pane's documents move into pane 0";
    EXPECT_TRUE(items(1).empty());
    EXPECT_EQ(panes().sessionOrder(), std::vector<FileSession*>{session(ids[0])});
}

TEST_F(PaneManager, SavedArrangementRoundTripsOverTheReopenedDocuments)
{
    const Items ids = addDocuments(4);
    Options::WindowLayout layout;
    layout.tilingMode = MdiPaneManager::SideBySide;
    layout.splitPaneIndex = 2;
    layout.firstPaneActiveIndex = 1;
    layout.secondPaneActiveIndex = 1;
    layout.activePaneIndex = 1;
    panes().restoreState(layout, true);
    EXPECT_EQ(panes().layoutMode(), MdiPaneManager::SideBySide);
    EXPECT_EQ(items(0), (Items{ids[0], ids[1]}));
    EXPECT_EQ(items(1), (Items{ids[2], ids[3]}));
    EXPECT_EQ(current(0), 1);
    EXPECT_EQ(current(1), 1);
    EXPECT_EQ(panes().currentPane(), 1);
    EXPECT_TRUE(panes().isDirty());

    Options::WindowLayout saved;
    panes().saveState(saved);
    EXPECT_EQ(saved.tilingMode, 2);
    EXPECT_EQ(saved.splitPaneIndex, 2);
    EXPECT_EQ(saved.firstPaneActiveIndex, 1);
    EXPECT_EQ(saved.secondPaneActiveIndex, 1);
    EXPECT_EQ(saved.activePaneIndex, 1);

    layout.spectrogramFrequencyVertical = false;
    panes().restoreState(layout, true);
    EXPECT_FALSE(panes().sharesScaleSideBySide());
    EXPECT_TRUE(panes().sharesScaleStacked());
}

TEST_F(PaneManager, SavedNumbersThatDoNotFitTheReopenedDocumentsGiveTheSinglePaneDefault)
{
    const Items ids = addDocuments(3);
    engine->setCurrentFileSession(session(ids[1]));
    struct Case
    {
        const char* what;
        int mode, split, first, second, active;
    };
    const Case cases[] = {
        {"split past the documents", 2, 3, 0, 0, 0},
        {"empty first pane", 1, 0, 0, 0, 0},
        {"negative split", 2, -1, 0, 0, 0},
        {"active pane out of range", 2, 1, 0, 0, 2},
        {"negative active pane", 1, 1, 0, 0, -1},
        {"first index past its pane", 2, 1, 1, 0, 0},
        {"second index past its pane", 2, 1, 0, 2, 0},
        {"negative second index", 2, 1, 0, -3, 0},
        {"unknown mode", 9, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Options::WindowLayout layout;
        layout.tilingMode = c.mode;
        layout.splitPaneIndex = c.split;
        layout.firstPaneActiveIndex = c.first;
        layout.secondPaneActiveIndex = c.second;
        layout.activePaneIndex = c.active;
        panes().restoreState(layout, true);
        EXPECT_EQ(panes().layoutMode(), MdiPaneManager::Single) << c.what;
        EXPECT_EQ(items(0), ids) << c.what;
        EXPECT_TRUE(items(1).empty()) << c.what;
        EXPECT_EQ(panes().currentPane(), 0) << c.what;
        EXPECT_EQ(panes().panes()[0].currentItem(), ids[1]) << c.what << ": the current document stays selected";
        ASSERT_TRUE(panes().setGeometry(QRect(0, 0, 200, 100), 1.0));
        EXPECT_TRUE(session(ids[1])->getUICursorFlag()) << c.what;
    }
}

TEST_F(PaneManager, TabsAreReadBackAndListedAndNavigationCrossesThePanes)
{
    const Items ids = addDocuments(3);
    FakeTabs tabs;
    panes().rebuild(); // no tab interface: nothing happens
    EXPECT_EQ(items(0), ids);
    EXPECT_TRUE(panes().tabFileTexts().isEmpty());

    panes().setTabUI(&tabs);
    tabs.tabs = {Items{ids[2], -1, ids[0]}, Items{ids[1]}};
    panes().setLayoutMode(MdiPaneManager::SideBySide);
    panes().rebuild();
    EXPECT_EQ(items(0), (Items{ids[2], ids[0]})) << "negative tab ids are skipped";
    EXPECT_EQ(items(1), Items{ids[1]});
    EXPECT_EQ(current(0), 1) << "the last tab";
    EXPECT_EQ(panes().tabFileTexts().size(), 3);

    ASSERT_TRUE(panes().activateItem(ids[0]));
    panes().activateNextItem(); // last of pane 0: the first of pane 1
    EXPECT_EQ(engine->getCurrentFileSession(), session(ids[1]));
    ASSERT_TRUE(panes().activateItem(ids[2]));
    panes().activatePreviousItem(); // first of pane 0: the last of pane 1
    EXPECT_EQ(engine->getCurrentFileSession(), session(ids[1]));

    tabs.tabs = {Items{ids[0], ids[1], ids[2]}, Items{}};
    panes().rebuild();
    EXPECT_EQ(panes().layoutMode(), MdiPaneManager::Single) << "one pane holds every tab";
    ASSERT_TRUE(panes().activateItem(ids[2]));
    panes().activateNextItem();
    EXPECT_EQ(engine->getCurrentFileSession(), session(ids[0])) << "single mode wraps around";
    EXPECT_EQ(panes().paneOfItem(ids[1]), 0);
    EXPECT_EQ(panes().paneOfItem(9999), -1);
    EXPECT_FALSE(panes().activateItem(9999));
    EXPECT_FALSE(panes().setCurrentTab(2, 0));
    panes().setTabUI(nullptr);
}

} // namespace MdiPaneManagerTests
