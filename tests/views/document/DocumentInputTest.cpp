// The document view's interaction states, driven through the view's event hook as the GPU window
// calls it: the splitters' extents and their limits, the cursors over splitters and panes, a
// splitter drag that writes the layout settings only when it changed something, and a press that
// belongs to its pane until the release.
#include "DocumentViewFixture.h"
#include "SplitterPoint.h"

#include "core/MainApp.h"
#include "views/document/PaneLayouter.h"
#include "views/document/states/DeferToChildView.h"
#include "views/document/states/SplitterTable.h"
#include "views/document/states/StateInfo.h"
#include "views/frequency/FrequencyView.h"
#include "views/framework/CursorManager.h"
#include "views/framework/GuiControllerQt.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

#include <optional>
#include <ostream>
#include <vector>

namespace DocumentInputTests {

using namespace SkarnelViewStates;

// The mouse events of a drag (a button held, and the release) a pane's input gets, in the pane's
// coordinates.
class PaneMouseLog : public QObject
{
public:
    struct Event
    {
        QEvent::Type type;
        QPoint at;
        bool operator==(const Event&) const = default;
    };
    explicit PaneMouseLog(QObject* input) { input->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse != nullptr && (mouse->buttons() != Qt::NoButton || mouse->type() == QEvent::MouseButtonRelease))
            events.push_back({mouse->type(), mouse->position().toPoint()});
        return false;
    }
    std::vector<Event> events;
};

void PrintTo(const PaneMouseLog::Event& e, std::ostream* os)
{
    *os << int(e.type) << "@(" << e.at.x() << "," << e.at.y() << ")";
}

class DocumentInput : public DocumentViewFixture
{
protected:
    void SetUp() override
    {
        DocumentViewFixture::SetUp();
        place(0);
        ASSERT_NE(view->primaryAnalyzer(), nullptr);
    }

    // The session's area as the pane manager places it; `placement` 1 puts the time ruler on
    // top, 2 at the bottom, 0 leaves it to the option.
    void place(int placement) { placeArea(QRect(0, 0, 999, 699), placement); }

    // A point the layout's hit test finds on the splitter.
    std::optional<QPoint> onSplitter(int key) const { return splitterPoint(view->layout(), key); }

    bool send(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent e(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
        return view->handleEvent(&e);
    }
    unsigned state() const
    {
        for (unsigned i = 0; i < 3; ++i)
            if (view->controller().stateAt(i) == view->controller().currentState())
                return i;
        return 99;
    }
    static Qt::CursorShape cursorShape()
    {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c != nullptr ? c->shape() : Qt::ArrowCursor;
    }
};

TEST_F(DocumentInput, SplitterExtentsKeepTheirLimits)
{
    const int areaHeight = view->layout().client().height() - 1; // exclusive bottom edge
    const int spectrumRow = PaneLayouter::widthOf(view->layout().item(13).rect);
    const int auxWidth = PaneLayouter::widthOf(view->layout().item(14).rect);
    ASSERT_GT(spectrumRow, 0);
    struct Case
    {
        int splitter, distance, extent;
    };
    const Case cases[] = {
        {4, 74, 50},                                      // whole staves of 50 pixels
        {4, 76, 100},
        {5, 3, 18},                                       // at least 18 pixels
        {5, 300, 300},
        {8, -40, int(0.1 * areaHeight)},                  // 10 % of the area at least
        {8, 5000, int(0.9 * areaHeight)},                 // 90 % at most
        {9, spectrumRow / 2, int(0.5 * spectrumRow)},
        {9, spectrumRow, int(0.9 * spectrumRow)},
        {13, 5000, int(0.9 * auxWidth)},
    };
    for (const Case& c : cases) {
        SplitterTable::Entry entry;
        ASSERT_TRUE(SplitterTable::lookup(c.splitter, false, &entry)) << c.splitter;
        EXPECT_EQ(entry.info->clampExtent(*view, c.distance), c.extent) << c.splitter << " at " << c.distance;
    }
    for (int id : {0, 3, 17, -1})
        EXPECT_FALSE(SplitterTable::lookup(id, false, nullptr)) << id << " is no draggable splitter";

    // The voice-range chart's settings stay in their ranges.
    struct Apply
    {
        int splitter, extent;
        int staves, staffWidth;
    };
    const Apply applied[] = {
        {4, 100, 2, 100}, {4, 5000, 12, 100}, {4, 0, 1, 100}, {5, 2000, 3, 800}, {5, 1, 3, 5},
    };
    for (const Apply& a : applied) {
        SplitterTable::Entry entry;
        ASSERT_TRUE(SplitterTable::lookup(a.splitter, false, &entry));
        Options::WindowLayout s;
        entry.info->applyExtent(view->layout(), s, a.extent);
        EXPECT_EQ(s.staveDistance, a.staves) << a.splitter << " " << a.extent;
        EXPECT_EQ(s.maxStaffWidth, a.staffWidth) << a.splitter << " " << a.extent;
    }
}

TEST_F(DocumentInput, CursorsFollowThePointerOverSplittersAndPanes)
{
    const std::optional<QPoint> ruler = onSplitter(8);
    const std::optional<QPoint> spectrum = onSplitter(9);
    ASSERT_TRUE(ruler && spectrum);
    EXPECT_TRUE(send(QEvent::MouseMove, *ruler));
    EXPECT_EQ(cursorShape(), Qt::SplitVCursor) << "the time ruler's splitter is dragged up and down";
    EXPECT_TRUE(send(QEvent::MouseMove, *spectrum));
    EXPECT_EQ(cursorShape(), Qt::SplitHCursor) << "the spectrum's splitter is dragged sideways";

    // The waveform's amplitude scale does not take a move on its top row (outside its axis):
    // the cursor goes back to the arrow.
    RhiChildWindow* scale = view->paneOfItem(48);
    ASSERT_NE(scale, nullptr);
    EXPECT_FALSE(send(QEvent::MouseMove, QPoint(scale->geometry().center().x(), scale->geometry().top())));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(state(), 0u);
}

TEST_F(DocumentInput, ASplitterDragWritesTheLayoutOnlyWhenItChangedIt)
{
    struct Case
    {
        int placement;
        int dy; // pointer motion
        bool grows;
    };
    // The time ruler's share grows toward the analyzer: downward when it is on top, upward when
    // it is at the bottom.
    const Case cases[] = {{1, 60, true}, {1, -60, false}, {2, -60, true}, {2, 60, false}};
    for (const Case& c : cases) {
        options().windowLayout = Options::WindowLayout();
        options().windowLayout.windowVisibility.setBits(DocumentViewSetup::shownPanes);
        place(c.placement);
        view->layoutChildWindows(true);
        const double before = options().windowLayout.timeRulerHeight2;
        const std::optional<QPoint> at = onSplitter(8);
        ASSERT_TRUE(at) << c.placement;
        EXPECT_TRUE(send(QEvent::MouseButtonPress, *at, Qt::LeftButton));
        EXPECT_EQ(state(), 1u);
        EXPECT_EQ(options().windowLayout.timeRulerHeight2, before) << "nothing written while dragging";
        send(QEvent::MouseMove, *at + QPoint(0, c.dy), Qt::LeftButton);
        EXPECT_TRUE(send(QEvent::MouseButtonRelease, *at + QPoint(0, c.dy), Qt::LeftButton));
        EXPECT_EQ(state(), 0u);
        const double after = options().windowLayout.timeRulerHeight2;
        EXPECT_EQ(after > before, c.grows) << c.placement << " " << c.dy << ": " << before << " -> " << after;
    }

    // A press and release without a move writes nothing.
    options().windowLayout.timeRulerHeight2 = 0.3;
    view->layoutChildWindows(true);
    const std::optional<QPoint> at = onSplitter(8);
    ASSERT_TRUE(at);
    send(QEvent::MouseButtonPress, *at, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, *at, Qt::LeftButton);
    EXPECT_EQ(options().windowLayout.timeRulerHeight2, 0.3);

    // A drag that would squeeze the analyzer under 36 pixels stops where the analyzer still fits.
    const std::optional<QPoint> spectrum = onSplitter(9);
    ASSERT_TRUE(spectrum);
    send(QEvent::MouseButtonPress, *spectrum, Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(-5000, spectrum->y()), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(-5000, spectrum->y()), Qt::LeftButton);
    view->layoutChildWindows(true);
    EXPECT_GE(PaneLayouter::widthOf(view->layout().item(2).rect), 36);
}

TEST_F(DocumentInput, APressBelongsToItsPaneUntilTheRelease)
{
    RhiChildWindow* wave = view->paneOfItem(52);
    ASSERT_NE(wave, nullptr);
    const QPoint inWave = wave->geometry().center();
    send(QEvent::MouseButtonPress, inWave, Qt::LeftButton);
    ASSERT_EQ(state(), 2u);
    auto* defer = static_cast<DeferToChildView*>(view->controller().currentState());
    EXPECT_EQ(defer->target(), wave);
    // Leaving the document with the button down and letting go there ends the press.
    send(QEvent::MouseMove, QPoint(2000, 2000), Qt::LeftButton);
    EXPECT_EQ(state(), 2u) << "still the waveform's";
    send(QEvent::MouseButtonRelease, QPoint(2000, 2000), Qt::LeftButton);
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The panes laid out again between the press and the next move (the document moved down by
    // 40 pixels): the drag stays with the waveform, in its new coordinates, until the release.
    PaneMouseLog got(view->inputOf(wave));
    send(QEvent::MouseButtonPress, inWave, Qt::LeftButton);
    ASSERT_EQ(state(), 2u);
    const QPoint pressedAt = wave->geometry().topLeft();
    placeArea(QRect(0, 40, 999, 739));
    view->layoutChildWindows(true);
    ASSERT_EQ(view->paneOfItem(52), wave);
    ASSERT_EQ(wave->geometry().topLeft(), pressedAt + QPoint(0, 40)) << "the layout moved the pane";
    send(QEvent::MouseMove, inWave + QPoint(5, 40), Qt::LeftButton);
    EXPECT_EQ(state(), 2u) << "the drag goes on";
    send(QEvent::MouseButtonRelease, inWave + QPoint(9, 40), Qt::LeftButton);
    EXPECT_EQ(state(), 0u);
    const QPoint local = inWave - pressedAt;
    EXPECT_EQ(got.events, (std::vector<PaneMouseLog::Event>{{QEvent::MouseButtonPress, local},
                                                            {QEvent::MouseMove, local + QPoint(5, 0)},
                                                            {QEvent::MouseButtonRelease, local + QPoint(9, 0)}}));
    placeArea(QRect(0, 0, 999, 699));

    // A right click opens the pane's menu without taking the press.
    const QPoint inSpectrogram = view->primaryAnalyzer()->geometry().center();
    send(QEvent::MouseButtonPress, inSpectrogram, Qt::RightButton);
    EXPECT_EQ(state(), 0u);
}

class MenuApp : public MainApp
{
public:
    bool showViewContextMenu(int, QPoint at, RhiChildWindow* pane, bool) override
    {
        points.push_back(at);
        panes.push_back(pane);
        return true;
    }
    std::vector<QPoint> points;
    std::vector<RhiChildWindow*> panes;
};

// A right click opens the menu of the pane under it where it was clicked: the pane reads the
// menu's point in its own coordinates, as it reads the mouse's (a pane away from the document's
// corner once got the document's point, and its menu opened that far off).
TEST_F(DocumentInput, AContextMenuOpensWhereThePaneWasClicked)
{
    options().windowLayout.windowVisibility.set(Options::WindowVisibility::spectrogramPianoKeyboard, true);
    place(0);
    view->layoutChildWindows(true);
    RhiChildWindow* keyboard = pane(4);
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(keyboard->geometry().topLeft(), QPoint(0, 0)) << "a pane away from the corner";
    MenuApp app;
    engine.handle->setMainApp(&app);
    const QPoint at = keyboard->geometry().center() + QPoint(3, 5);
    send(QEvent::MouseButtonPress, at, Qt::RightButton);
    engine.handle->setMainApp(nullptr);
    EXPECT_EQ(app.panes, std::vector<RhiChildWindow*>{keyboard});
    EXPECT_EQ(app.points, std::vector<QPoint>{at});
}

} // namespace DocumentInputTests
