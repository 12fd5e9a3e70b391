// The colour-gradient editor: its row/position/value mapping, painting the gradient bar and the
// stop handles (which the hit tests rely on), dragging with its threshold and past the ends,
// inserting by double-click with the colour dialog accepted or cancelled, deleting by key and by
// context menu, and which of these tell the listener.
#include "Engine/settings/ColorTable.h"
#include "widgets/ColorGradientEditor.h"

#include <QImage>
#include <QTest>

namespace ColorGradientEditorTest_detail {

struct CountingListener : ColorGradientEditor::Listener
{
    int calls = 0;
    void gradientChanged() override { ++calls; }
};

/// The editor with its colour dialog and context menu answered by the test.
class ScriptedEditor : public ColorGradientEditor
{
public:
    bool acceptColor = true;
    QColor answer = QColor(10, 20, 30);
    int menuChoice = -1;
    int dialogs = 0;
    int menus = 0;

protected:
    bool askColor(const QColor& current, QColor* chosen) override
    {
        (void)current;
        ++dialogs;
        if (acceptColor)
            *chosen = answer;
        return acceptColor;
    }
    int runStopMenu(const QPoint& globalPos) override
    {
        (void)globalPos;
        ++menus;
        return menuChoice;
    }
};

/// Black at 0, a red stop at 0.5, white at 1, in a 120 x 207 editor (bar rows 5 .. 200), painted
/// once so that the handles have their hit rectangles.
struct EditorFixture
{
    ScriptedEditor editor;
    CountingListener listener;

    EditorFixture()
    {
        editor.model.appendStop(ColorGradientStop(0.0f, 0u));
        editor.model.appendStop(ColorGradientStop(0.5f, 0x0000FFu));
        editor.model.appendStop(ColorGradientStop(1.0f, 0xFFFFFFu));
        editor.resize(ColorGradientEditor::editorWidth, 207);
        editor.relayout();
        editor.listener = &listener;
        editor.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
        paint();
    }
    QImage paint() { return editor.grab().toImage(); }
    ColorGradientStop& stopAt(float pos)
    {
        for (ColorGradientStop& s : editor.model.stops)
            if (s.pos == pos)
                return s;
        ADD_FAILURE() << "no stop at " << pos;
        return editor.model.stops.front();
    }
    QPoint handleCentre(float pos)
    {
        const ColorGradientStop& s = stopAt(pos);
        return QPoint((s.x0 + s.x1) / 2, s.centre);
    }
};

TEST(ColorGradientEditor, MapsRowsPositionsAndScaleValues)
{
    ColorGradientEditor editor;
    editor.resize(ColorGradientEditor::editorWidth, 207);
    editor.relayout();
    EXPECT_EQ(editor.barTop(), 5);
    EXPECT_EQ(editor.barBottom(), 200);
    EXPECT_DOUBLE_EQ(editor.rowOfPosition(0.0), 200.0);
    EXPECT_DOUBLE_EQ(editor.rowOfPosition(1.0), 5.0);
    EXPECT_DOUBLE_EQ(editor.positionOfRow(200.0), 0.0);
    EXPECT_EQ(editor.barRight(), ColorGradientEditor::editorWidth - 2);

    struct Case
    {
        double top, range;
        float pos;
        const char* label;
    };
    const Case cases[] = {{0, 90, 0.5f, "-45.0"}, {0, 90, 1.0f, "0.0"}, {0, 90, 0.0f, "-90.0"}, {-10, 60, 0.25f, "-55.0"}};
    for (const Case& c : cases) {
        editor.axisTop = c.top;
        editor.axisRange = c.range;
        EXPECT_EQ(editor.stopLabel(ColorGradientStop(c.pos, 0u)).toStdString(), c.label);
    }

    // Height 12: the bar has no height, every row maps to the middle position.
    editor.resize(ColorGradientEditor::editorWidth, 12);
    editor.relayout();
    EXPECT_DOUBLE_EQ(editor.positionOfRow(0.0), 0.5);
    EXPECT_DOUBLE_EQ(editor.positionOfRow(300.0), 0.5);
}

// A screen reader (and the whole-program walks) find a level on the bar from the accessible
// description, which follows the scale the owner sets.
TEST(ColorGradientEditor, TheAccessibleDescriptionPlacesTheScaleOnTheBar)
{
    ColorGradientEditor editor;
    editor.resize(ColorGradientEditor::editorWidth, 207);
    editor.axisTop = -20.0;
    editor.axisRange = 60.0;
    editor.relayout();
    EXPECT_EQ(editor.accessibleName(), QStringLiteral("Colour map"));
    EXPECT_EQ(editor.accessibleDescription(),
              QStringLiteral("scale: -20.0 dB at row 5.0 to -80.0 dB at row 200.0; markers: columns %1 to %2")
                  .arg(editor.handleLeft())
                  .arg(editor.handleRight()));
    editor.axisTop = 0.0;
    editor.relayout();
    EXPECT_TRUE(editor.accessibleDescription().startsWith(QStringLiteral("scale: 0.0 dB at row 5.0 to -60.0 dB")));
}

TEST(ColorGradientEditor, PaintsTheBarBottomUpAndCachesHandles)
{
    EditorFixture f;
    const QImage image = f.paint();
    const int x = (f.editor.barLeft() + f.editor.handleLeft()) / 2; // bar, left of the handles
    // Entry i of the 196-row table colours row 200 - i. Rows next to the stops' lines: above
    // the bottom nearly black, below the middle nearly the red stop, below the top nearly white.
    const QColor nearBottom = image.pixelColor(x, 199);
    EXPECT_LE(nearBottom.red(), 5);
    EXPECT_EQ(nearBottom.green(), 0);
    const QColor belowMiddle = image.pixelColor(x, 104);
    EXPECT_GE(belowMiddle.red(), 245);
    EXPECT_EQ(belowMiddle.green(), 0);
    EXPECT_GE(image.pixelColor(x, 6).green(), 245);
    // Below the bar's left end: the scale's background.
    EXPECT_EQ(image.pixelColor(1, 205), ColorTable::getColor(69));

    const ColorGradientStop& middle = f.stopAt(0.5f);
    EXPECT_EQ(middle.centre, 102);
    EXPECT_EQ(middle.y0, 97);
    EXPECT_EQ(middle.y1, 108);
    EXPECT_EQ(middle.x0, f.editor.handleLeft());
    EXPECT_EQ(middle.x1, f.editor.handleRight());
}

TEST(ColorGradientEditor, DragsOnlyPastTheThresholdAndMergesIntoAnEnd)
{
    EditorFixture f;
    const QPoint start = f.handleCentre(0.5f);
    QTest::mousePress(&f.editor, Qt::LeftButton, {}, start);
    ASSERT_NE(f.editor.model.selectedStop, nullptr);
    EXPECT_EQ(f.editor.model.selectedStop->pos, 0.5f);

    // Three pixels: still inside the band, nothing moves.
    QTest::mouseMove(&f.editor, start + QPoint(0, 3));
    EXPECT_EQ(f.editor.model.selectedStop->pos, 0.5f);
    EXPECT_EQ(f.listener.calls, 0);

    // Forty pixels up: the stop follows the pointer's row.
    QTest::mouseMove(&f.editor, start - QPoint(0, 40));
    EXPECT_NEAR(f.editor.model.selectedStop->pos, f.editor.positionOfRow(start.y() - 40), 1e-6);
    EXPECT_EQ(f.listener.calls, 1);

    // Below the bar: the stop merges into the bottom end, which takes its red.
    QTest::mouseMove(&f.editor, QPoint(start.x(), f.editor.barBottom() + 5));
    EXPECT_EQ(f.editor.model.stops.size(), 2u);
    EXPECT_EQ(f.editor.model.stops.front().color(), 0x0000FFu);
    EXPECT_EQ(f.listener.calls, 2);
    QTest::mouseRelease(&f.editor, Qt::LeftButton, {}, QPoint(start.x(), f.editor.barBottom() + 5));

    // Moves without a button never drag.
    f.paint();
    QTest::mouseMove(&f.editor, QPoint(start.x(), 50));
    EXPECT_EQ(f.editor.model.stops.size(), 2u);
    EXPECT_EQ(f.listener.calls, 2);
}

TEST(ColorGradientEditor, DoubleClickInsertsAStopAndAsksForItsColour)
{
    struct Case
    {
        const char* what;
        bool accept;
        int expectedCalls;
    };
    const Case cases[] = {{"dialog accepted", true, 1}, {"dialog cancelled", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorFixture f;
        f.editor.acceptColor = c.accept;
        const QPoint blank(f.editor.handleLeft() + 2, 160); // between the stops at 0 and 0.5
        const double expectedPos = f.editor.positionOfRow(160);
        QTest::mouseDClick(&f.editor, Qt::LeftButton, {}, blank);
        EXPECT_EQ(f.editor.dialogs, 1);
        ASSERT_EQ(f.editor.model.stops.size(), 4u);
        const ColorGradientStop& added = f.editor.model.stops.back();
        EXPECT_NEAR(added.pos, expectedPos, 1e-6);
        EXPECT_EQ(f.editor.model.selectedStop, &added);
        // Cancelled: the colour the gradient had there (between black and red).
        if (c.accept)
            EXPECT_EQ(added.color(), ColorGradientStop(0, 0x1E140Au).color());
        else
            EXPECT_GT(added.r, 0.0f);
        EXPECT_EQ(f.listener.calls, c.expectedCalls);
    }

    // Below the bar nothing happens; on a stop its colour is edited, no stop added.
    EditorFixture f;
    QTest::mouseDClick(&f.editor, Qt::LeftButton, {}, QPoint(f.editor.handleLeft() + 2, f.editor.barBottom() + 3));
    EXPECT_EQ(f.editor.dialogs, 0);
    QTest::mouseDClick(&f.editor, Qt::LeftButton, {}, f.handleCentre(0.5f));
    EXPECT_EQ(f.editor.model.stops.size(), 3u);
    EXPECT_EQ(f.stopAt(0.5f).color(), ColorGradientStop(0, 0x1E140Au).color());
    // The same colour chosen again is no change.
    f.editor.answer = QColor(10, 20, 30);
    f.editor.editStopColor(&f.stopAt(0.5f));
    EXPECT_EQ(f.listener.calls, 1);
}

TEST(ColorGradientEditor, DeletesByKeyAndByMenuButNeverAnEnd)
{
    EditorFixture f;
    // An end stop selected: Delete leaves it, the listener still hears.
    QTest::mousePress(&f.editor, Qt::LeftButton, {}, f.handleCentre(0.0f));
    QTest::mouseRelease(&f.editor, Qt::LeftButton, {}, f.handleCentre(0.0f));
    QTest::keyClick(&f.editor, Qt::Key_Delete);
    EXPECT_EQ(f.editor.model.stops.size(), 3u);
    EXPECT_EQ(f.listener.calls, 1);

    // The inner stop: Backspace removes it.
    QTest::mousePress(&f.editor, Qt::LeftButton, {}, f.handleCentre(0.5f));
    QTest::mouseRelease(&f.editor, Qt::LeftButton, {}, f.handleCentre(0.5f));
    QTest::keyClick(&f.editor, Qt::Key_Backspace);
    EXPECT_EQ(f.editor.model.stops.size(), 2u);
    EXPECT_EQ(f.listener.calls, 2);

    // Context menu: on a blank spot no menu; "Delete" on a stop removes it; "Set Color" recolours.
    EditorFixture g;
    QTest::mousePress(&g.editor, Qt::RightButton, {}, QPoint(g.editor.handleLeft() + 2, 160));
    EXPECT_EQ(g.editor.menus, 0);
    g.editor.menuChoice = 0;
    QTest::mousePress(&g.editor, Qt::RightButton, {}, g.handleCentre(0.5f));
    EXPECT_EQ(g.editor.dialogs, 1);
    EXPECT_EQ(g.stopAt(0.5f).color(), ColorGradientStop(0, 0x1E140Au).color());
    g.editor.menuChoice = 1;
    QTest::mousePress(&g.editor, Qt::RightButton, {}, g.handleCentre(0.5f));
    EXPECT_EQ(g.editor.model.stops.size(), 2u);
    EXPECT_EQ(g.listener.calls, 2);
}

TEST(ColorGradientEditor, AGeneratorMapHasNoStopsToHit)
{
    EditorFixture f;
    f.editor.model.useGenerator = true;
    f.paint();
    QTest::mousePress(&f.editor, Qt::LeftButton, {}, f.handleCentre(0.5f));
    EXPECT_EQ(f.editor.model.selectedStop, nullptr);
    QTest::mouseDClick(&f.editor, Qt::LeftButton, {}, QPoint(f.editor.handleLeft() + 2, 160));
    EXPECT_EQ(f.editor.dialogs, 0);
    EXPECT_EQ(f.editor.model.stops.size(), 3u);
}

} // namespace ColorGradientEditorTest_detail
