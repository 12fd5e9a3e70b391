// The harmonic bar editor under the mouse: drawn levels become the record's custom amplitudes (at
// most 100, limited to 0 .. -100 dB), the owner hears of them 100 ms after the last change, and a
// refresh recomputes the bars from the tone only when forced while the amplitudes are custom.
#include "widgets/HarmonicAmplitudeEditor.h"

#include "Engine/filestore/CustomUIListenerList.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "widgets/ToolTipLabel.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace HarmonicAmplitudeEditorTests {

struct Editor
{
    Options::ToneGeneratorOptions record;
    HarmonicAmplitudeEditor bars;

    explicit Editor(bool withTarget)
    {
        bars.resize(450, 200); // 10 pixels per column
        if (withTarget) {
            bars.target = &record;
            bars.refresh(true);
        }
        bars.show();
    }
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&bars, Qt::LeftButton, {}, from);
        QTest::mouseMove(&bars, to);
        QTest::mouseRelease(&bars, Qt::LeftButton, {}, to);
    }
};

TEST(HarmonicAmplitudeEditor, DrawnLevelsBecomeCustomAmplitudes)
{
    struct Case
    {
        const char* name;
        QPoint at;
        int index;
        double db;
    };
    const Case cases[] = {
        {"above the top margin is 0 dB", {20, 2}, 1, 0.0},
        {"below the bottom is -100 dB", {30, 400}, 2, -100.0},
        {"middle row is -40 dB", {10, 110}, 0, -40.0},
        {"last half column edits harmonic 45", {448, 110}, 44, -40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e(true);
        e.record.overtoneAmplitudeType = 2;
        QSignalSpy committed(&e.bars, &HarmonicAmplitudeEditor::onSetCustomAmplitudes);
        e.drag(c.at + QPoint(0, 1), c.at);
        EXPECT_EQ(e.record.overtoneAmplitudeType, 4);
        ASSERT_EQ(e.record.CustomAmplitudes.size(), 100u);
        EXPECT_NEAR(e.record.CustomAmplitudes[size_t(c.index)], std::pow(10.0, c.db / 20.0), 1e-9);
        EXPECT_NEAR(HarmonicAmplitudeEditor::levelToDb(e.bars.level(c.index)), c.db, 1e-4);
        EXPECT_EQ(committed.count(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return committed.count() == 1; }, 1000));
    }
}

TEST(HarmonicAmplitudeEditor, WithoutTargetOnlyTheBarsChange)
{
    Editor e(false);
    QSignalSpy committed(&e.bars, &HarmonicAmplitudeEditor::onSetCustomAmplitudes);
    e.drag({10, 111}, {10, 110});
    EXPECT_NEAR(HarmonicAmplitudeEditor::levelToDb(e.bars.level(0)), -40.0, 1e-4);
    QTest::qWait(200);
    EXPECT_EQ(committed.count(), 0);
}

// A screen reader (and the whole-program walks) read the bars from the accessible description:
// the 45 columns' levels after the tone's refresh and after a drawn bar.
TEST(HarmonicAmplitudeEditor, TheAccessibleDescriptionGivesEachColumnsLevel)
{
    Editor e(true);
    EXPECT_EQ(e.bars.accessibleName(), QStringLiteral("Harmonic levels"));
    const auto levels = [&] {
        QStringList words = e.bars.accessibleDescription().split(QLatin1Char(' '));
        EXPECT_EQ(words.takeLast(), QStringLiteral("dB"));
        return words;
    };
    const QStringList refreshed = levels();
    ASSERT_EQ(refreshed.size(), HarmonicAmplitudeEditor::columnCount);
    for (int i = 0; i < HarmonicAmplitudeEditor::columnCount; ++i)
        EXPECT_NEAR(refreshed[i].toDouble(), HarmonicAmplitudeEditor::levelToDb(e.bars.level(i)), 0.05) << i;
    e.drag({30, 111}, {30, 110}); // the third column at -40 dB
    const QStringList drawn = levels();
    ASSERT_EQ(drawn.size(), HarmonicAmplitudeEditor::columnCount);
    EXPECT_EQ(drawn[2], QStringLiteral("-40.0"));
    EXPECT_EQ(drawn[0], refreshed[0]);
}

TEST(HarmonicAmplitudeEditor, RefreshKeepsCustomAmplitudesUnlessForced)
{
    Editor e(true);
    e.record.overtoneAmplitudeType = 3; // flat
    e.bars.refresh(true);
    EXPECT_NEAR(e.record.CustomAmplitudes[1], 1.0, 1e-12);
    e.drag({20, 111}, {20, 110});
    ASSERT_EQ(e.record.overtoneAmplitudeType, 4);
    e.bars.refresh(false);
    EXPECT_NEAR(e.record.CustomAmplitudes[1], 0.01, 1e-9);
    e.record.overtoneAmplitudeType = 3;
    e.bars.refresh(true);
    EXPECT_NEAR(e.record.CustomAmplitudes[1], 1.0, 1e-12);

    // The list holds at most 100 amplitudes; indexes beyond are ignored.
    e.record.setCustomAmplitude(150, 0.5);
    EXPECT_EQ(e.record.CustomAmplitudes.size(), 100u);
    e.record.setCustomAmplitudes(std::vector<double>(120, 0.25));
    EXPECT_EQ(e.record.CustomAmplitudes.size(), 100u);
    EXPECT_DOUBLE_EQ(e.record.CustomAmplitudes[99], 0.25);
}

// A stroke that starts beside the bars is grabbed by the parent; its moves over the bars still
// draw them, and the parent does not see those moves.
TEST(HarmonicAmplitudeEditor, ParentMovesOverTheBarsReachThem)
{
    struct CountingParent : QWidget
    {
        int moves = 0;
        void mouseMoveEvent(QMouseEvent* event) override
        {
            ++moves;
            event->accept();
        }
    } parent;
    parent.resize(500, 260);
    Options::ToneGeneratorOptions record;
    HarmonicAmplitudeEditor bars(&parent);
    bars.setGeometry(20, 30, 450, 200);
    bars.target = &record;
    bars.refresh(true);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));

    QTest::mousePress(&parent, Qt::LeftButton, {}, {5, 5});
    QMouseEvent outside(QEvent::MouseMove, QPointF(8, 8), parent.mapToGlobal(QPointF(8, 8)), Qt::NoButton,
                        Qt::LeftButton, {});
    QCoreApplication::sendEvent(&parent, &outside);
    EXPECT_EQ(parent.moves, 1);
    // Harmonic 3 (x 30 in the bars), the middle row (-40 dB).
    const QPointF inside(20 + 30, 30 + 110);
    QMouseEvent over(QEvent::MouseMove, inside, parent.mapToGlobal(inside), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&parent, &over);
    EXPECT_EQ(parent.moves, 1);
    EXPECT_EQ(record.overtoneAmplitudeType, 4);
    EXPECT_NEAR(HarmonicAmplitudeEditor::levelToDb(bars.level(2)), -40.0, 1e-4);
    EXPECT_NEAR(record.CustomAmplitudes[2], 0.01, 1e-9);
    QTest::mouseRelease(&parent, Qt::LeftButton, {}, {5, 5});
}

TEST(HarmonicAmplitudeEditor, TheTipSitsBesideThePointerAndOnTheScreen)
{
    struct Case
    {
        const char* name;
        QPoint at;
        QSize cursor;
        QPoint expected;
    };
    const QRect screen(0, 0, 1000, 800);
    const QSize label(60, 30);
    const Case cases[] = {
        {"below a small cursor", {100, 100}, {16, 16}, {102, 116}},
        {"below a 32 pixel cursor", {100, 100}, {32, 32}, {102, 132}},
        {"beside a cursor over twice the label's height", {100, 100}, {64, 64}, {132, 100}},
        {"flipped left at the right edge", {980, 100}, {16, 16}, {982 - 64, 116}},
        {"flipped up at the bottom edge", {100, 790}, {16, 16}, {102, 806 - 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToolTipLabel::besidePointer(c.at, label, screen, c.cursor), c.expected);
    }
}

TEST(HarmonicAmplitudeEditor, ListensForCustomisationChanges)
{
    CustomUIListenerList list;
    {
        HarmonicAmplitudeEditor bars;
        EXPECT_EQ(list.size(), 1);
        list.notifyAll();
    }
    EXPECT_EQ(list.size(), 0);
}

} // namespace HarmonicAmplitudeEditorTests
