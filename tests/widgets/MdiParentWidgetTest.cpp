// The document tab host under real input on the test display: tabs show each pane's documents
// (elided titles, path tooltips), clicks and close buttons report their document, a click is not
// rebuilt under the mouse, a tab dropped on the other pane moves its document there (the last tab
// of a pane merges the panes), the drag cursor tells where a drop would land, and single mode has
// no drop target over the panes.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/WindowLayout.h"
#include "widgets/MdiParentWidget.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace MdiParentWidgetTests {

using AppEngineStateTestSupport::EngineUnderTest;

// Counts the tab context menus asked for; each one closes itself at once.
class MenuWindow : public FileSessionManager::MainAppWindow
{
public:
    QMenu* tabContextMenu() override
    {
        ++asked;
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("entry"));
        QTimer::singleShot(100, menu, &QMenu::close);
        return menu;
    }
    int asked = 0;
};

class TabHost
{
public:
    explicit TabHost(const std::vector<QString>& names)
    {
        ColorTable::setDisplayScaleFactor(1.0);
        for (const QString& name : names) {
            FileSession* session = engine.handle->createFileSession(true, nullptr, name.toUtf8().constData());
            sessions.push_back(session);
            panes().addItem(session->getSessionId());
        }
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        host = new MdiParentWidget(&panes(), &windowLayout, &window);
        layout->addWidget(host);
        window.resize(900, 400);
        host->refreshTabs(false);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~TabHost()
    {
        delete host;
        for (FileSession* session : sessions)
            engine.handle->closeFileSession(session);
    }

    MdiPaneManager& panes() { return engine.handle->getPaneLayout(); }
    int id(int document) const { return sessions[std::size_t(document)]->getSessionId(); }
    std::vector<int> tabIds(int pane)
    {
        std::vector<int> ids;
        for (int i = 0; i < host->tabCount(pane); ++i)
            ids.push_back(host->tabId(pane, i));
        return ids;
    }
    /// The pane rectangles as the GPU window over the placeholder would lay them out.
    void layOutPanes()
    {
        QCoreApplication::processEvents();
        const double ratio = host->child()->devicePixelRatioF();
        const QSize size = host->child()->size() * ratio;
        panes().setGeometry(QRect(QPoint(0, 0), size), ratio);
        host->onWindowResized();
        QCoreApplication::processEvents();
    }
    QPoint tabCenter(int pane, int tab) { return host->tabBar(pane)->tabRect(tab).center(); }

    EngineUnderTest engine;
    Options::WindowLayout windowLayout;
    QWidget window;
    MdiParentWidget* host = nullptr;
    std::vector<FileSession*> sessions;
};

std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

// Presses on a tab with real input, then moves through the given points of `over` (its
// coordinates) and releases at the last one; the cursor shape at every point is collected. The
// moves and the release go to the pressed tab bar, which holds the mouse during a drag, with their
// global positions (the shared display's pointer may be moved by other clients meanwhile).
std::vector<std::optional<Qt::CursorShape>> dragTab(QTabBar* source, int tab, QWidget* over,
                                                    const std::vector<QPoint>& points)
{
    std::vector<std::optional<Qt::CursorShape>> shapes;
    const QPoint start = source->tabRect(tab).center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(source->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(source, &event);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseMove, source->mapToGlobal(start + QPoint(QApplication::startDragDistance() + 4, 0)),
         Qt::LeftButton);
    for (const QPoint& point : points) {
        send(QEvent::MouseMove, over->mapToGlobal(point), Qt::LeftButton);
        shapes.push_back(overrideShape());
    }
    send(QEvent::MouseButtonRelease, over->mapToGlobal(points.back()), Qt::NoButton);
    return shapes;
}

TEST(MdiParentWidget, TabsShowTheDocumentsAndReportClicksWithoutRebuildingUnderTheMouse)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const QString longName = QStringLiteral("a recording whose name runs on and on far beyond what one tab can show.wav");
    TabHost tabs({longName, QStringLiteral("second"), QStringLiteral("third")});
    const std::string path = (TestEnv::makeTempDir(QStringLiteral("tabs")) + QLatin1Char('/') + longName).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(path, 1, 4800));
    ASSERT_TRUE(tabs.sessions[0]->openFile(path, nullptr, std::string()));
    tabs.host->refreshTabs(false);

    MyTabBar* bar = tabs.host->tabBar(0);
    ASSERT_EQ(tabs.tabIds(0), (std::vector<int>{tabs.id(0), tabs.id(1), tabs.id(2)}));
    EXPECT_EQ(tabs.host->tabCount(1), 0);
    EXPECT_FALSE(tabs.host->tabBar(1)->isVisible()) << "single mode: one tab bar";
    EXPECT_TRUE(bar->tabText(0).contains(QChar(0x2026))) << bar->tabText(0).toStdString();
    EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(0)), 250);
    EXPECT_EQ(bar->tabToolTip(0), QString::fromStdString(path)) << "the full path";
    EXPECT_EQ(bar->tabToolTip(1), QStringLiteral("second")) << "no path yet: the title";
    EXPECT_EQ(tabs.host->tabId(2, 0), -1);

    // The main window refreshes the tabs when it activates a document; inside the click the tab
    // bar must stay as it is.
    QSignalSpy activated(tabs.host, &MdiParentWidget::activateFileSession);
    QObject::connect(tabs.host, &MdiParentWidget::activateFileSession, [&](int) {
        tabs.sessions[1]->setFileName("renamed");
        tabs.host->refreshTabs(false);
    });
    QTest::mouseClick(bar, Qt::LeftButton, {}, tabs.tabCenter(0, 1));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), tabs.id(1));
    EXPECT_EQ(tabs.panes().panes()[0].currentIndex, 1);
    EXPECT_EQ(bar->tabText(1), QStringLiteral("second")) << "not rebuilt during the click";
    tabs.host->refreshTabs(false);
    EXPECT_EQ(bar->tabText(1), QStringLiteral("renamed"));

    QSignalSpy closing(tabs.host, &MdiParentWidget::requestFileSessionClose);
    QWidget* closeButton = bar->tabButton(2, QTabBar::RightSide);
    ASSERT_NE(closeButton, nullptr);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    ASSERT_EQ(closing.size(), 1);
    EXPECT_EQ(closing.at(0).at(0).toInt(), tabs.id(2));
    EXPECT_EQ(tabs.panes().panes()[0].currentIndex, 2) << "the closing tab is selected first";

    MenuWindow menus;
    FileSessionManager::setMainAppWindow(&menus);
    emit bar->customContextMenuRequested(QPoint(0, 0));
    EXPECT_EQ(menus.asked, 0) << "a context menu at the bar's own origin opens nothing";
    emit bar->customContextMenuRequested(tabs.tabCenter(0, 0));
    EXPECT_EQ(menus.asked, 1);
    FileSessionManager::setMainAppWindow(nullptr);
}

TEST(MdiParentWidget, DroppingATabOnTheOtherPaneMovesItsDocumentAndTheLastTabMergesThePanes)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    TabHost tabs({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")});
    QSignalSpy orderChanged(tabs.host, &MdiParentWidget::tabOrderChanged);
    tabs.host->setSideBySide();
    EXPECT_EQ(tabs.windowLayout.tilingMode, 2);
    EXPECT_EQ(orderChanged.size(), 1);
    tabs.layOutPanes();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs.host->tabBar(1)->x() > 0; }, 2000));
    ASSERT_EQ(tabs.tabIds(0), (std::vector<int>{tabs.id(0), tabs.id(1), tabs.id(2)}));
    ASSERT_EQ(tabs.tabIds(1), std::vector<int>{tabs.id(3)});
    if (qEnvironmentVariableIsSet("LUMAREL_SHOT_DIR"))
        tabs.window.grab().save(qEnvironmentVariable("LUMAREL_SHOT_DIR") + QStringLiteral("/tabs-side-by-side.png"));

    // Over the own tab bar the cursor stays normal, over the other bar it is a closed hand, over
    // neither a forbidden sign; the drop lands on the other pane as its current tab.
    MyTabBar* left = tabs.host->tabBar(0);
    MyTabBar* right = tabs.host->tabBar(1);
    const QPoint inRight = tabs.window.mapFromGlobal(right->mapToGlobal(right->rect().center()));
    const QPoint inLeft = tabs.window.mapFromGlobal(left->mapToGlobal(QPoint(left->width() - 5, left->height() / 2)));
    const QPoint overLeftPane = tabs.window.mapFromGlobal(tabs.host->child()->mapToGlobal(QPoint(40, 40)));
    const auto shapes = dragTab(left, 1, &tabs.window, {inLeft, overLeftPane, inRight});
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0], std::nullopt) << "inside its own tab bar";
    EXPECT_EQ(shapes[1], Qt::ForbiddenCursor) << "over its own pane";
    EXPECT_EQ(shapes[2], Qt::ClosedHandCursor) << "over the other tab bar";
    EXPECT_EQ(overrideShape(), std::nullopt) << "released: normal again";
    EXPECT_EQ(tabs.tabIds(0), (std::vector<int>{tabs.id(0), tabs.id(2)}));
    EXPECT_EQ(tabs.tabIds(1), (std::vector<int>{tabs.id(3), tabs.id(1)}));
    EXPECT_EQ(right->currentIndex(), 1);
    EXPECT_EQ(tabs.panes().currentPane(), 1);
    EXPECT_EQ(tabs.panes().panes()[1].currentItem(), tabs.id(1));

    // The other pane itself is a target too: the left bar's first tab onto the right pane.
    tabs.layOutPanes();
    const QPoint overRightPane = tabs.window.mapFromGlobal(
        tabs.host->child()->mapToGlobal(QPoint(tabs.host->child()->width() - 40, 40)));
    dragTab(left, 0, &tabs.window, {overRightPane});
    EXPECT_EQ(tabs.tabIds(0), std::vector<int>{tabs.id(2)});
    EXPECT_EQ(tabs.tabIds(1), (std::vector<int>{tabs.id(3), tabs.id(1), tabs.id(0)}));

    // The only tab of a pane dropped on the other one: the panes merge.
    orderChanged.clear();
    dragTab(left, 0, &tabs.window, {inRight});
    EXPECT_EQ(tabs.panes().layoutMode(), MdiPaneManager::Single);
    EXPECT_EQ(tabs.windowLayout.tilingMode, 0);
    EXPECT_EQ(tabs.host->tabCount(0), 4);
    EXPECT_EQ(tabs.host->tabCount(1), 0);
    EXPECT_FALSE(right->isVisible());
    EXPECT_GE(orderChanged.size(), 1);

    // Single mode: over the panes there is no drop target.
    tabs.layOutPanes();
    const auto single = dragTab(left, 1, &tabs.window, {overLeftPane});
    EXPECT_EQ(single[0], Qt::ForbiddenCursor);
    EXPECT_EQ(tabs.host->tabCount(0), 4);
    EXPECT_EQ(tabs.panes().layoutMode(), MdiPaneManager::Single);
}

TEST(MdiParentWidget, StackedModePutsThePanesTabsAboveAndBelowAndTheHostLetsGoOfThePaneManager)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    auto tabs = std::make_unique<TabHost>(std::vector<QString>{QStringLiteral("one"), QStringLiteral("two")});
    tabs->host->setStacked();
    QCoreApplication::processEvents();
    MyTabBar* upper = tabs->host->tabBar(1);
    MyTabBar* lower = tabs->host->tabBar(0);
    EXPECT_EQ(upper->shape(), QTabBar::RoundedNorth);
    EXPECT_EQ(lower->shape(), QTabBar::RoundedSouth);
    EXPECT_LT(upper->geometry().bottom(), tabs->host->child()->geometry().top());
    EXPECT_GT(lower->geometry().top(), tabs->host->child()->geometry().bottom());

    tabs->host->setTabBarsHidden(true);
    EXPECT_FALSE(upper->isVisible());
    EXPECT_FALSE(lower->isVisible());
    tabs->host->setTabBarsHidden(false);
    EXPECT_TRUE(upper->isVisible());
    EXPECT_TRUE(lower->isVisible());

    tabs->host->moveCurrentItemToOtherPane(); // the only tab of pane 1: merge
    EXPECT_EQ(tabs->panes().layoutMode(), MdiPaneManager::Single);

    MdiPaneManager& panes = tabs->panes();
    EXPECT_EQ(panes.tabUI(), tabs->host);
    delete tabs->host;
    tabs->host = nullptr;
    EXPECT_EQ(panes.tabUI(), nullptr) << "a destroyed host is never read back";
    panes.rebuild(); // must not touch the destroyed host
    EXPECT_EQ(panes.panes()[0].items.size(), 2u);
}

} // namespace MdiParentWidgetTests
