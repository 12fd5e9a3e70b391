// The instrument combo with a recording owner: the General MIDI list with its sine entry, family
// headers that keys, clicks and direct choices pass over, the family colours, and the hover
// preview that asks the owner only after the pointer rested on an entry; on the test display, the
// same with the real keyboard and pointer, and the open list's size and colours as the screen
// shows them.
#include "widgets/MidiInstrumentCombo.h"
#include "app/XdoTool.h"
#include "common/DisplayChild.h"
#include "core/StringTable.h"
#include "widgets/MidiInstrumentComboParent.h"
#include "common/MissingService.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace MidiInstrumentComboTests {

struct RecordingOwner : MidiInstrumentComboParent
{
    struct Preview
    {
        bool isProgram;
        int program;
    };
    void instrumentChanged() override { ++changes; }
    void stopInstrumentPreview(bool) override { ++stops; }
    void previewInstrument(MidiInstrumentCombo*, bool isProgram, int program) override
    {
        previews.push_back({isProgram, program});
    }
    int changes = 0;
    int stops = 0;
    std::vector<Preview> previews;
};

class MidiInstrumentComboTest : public ::testing::Test
{
protected:
    void fill(int program, bool withSine = true)
    {
        combo.includeSineWave = withSine;
        combo.listener = &owner;
        combo.setMaxVisibleItems(100);
        combo.fillInstruments(program);
        combo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    }
    void openList()
    {
        combo.showPopup();
        ASSERT_TRUE(QTest::qWaitFor([this] { return combo.view()->isVisible(); }));
    }
    QRect rowRect(int row) const { return combo.view()->visualRect(combo.model()->index(row, 0)); }
    QColor background(int row) const { return combo.itemData(row, Qt::BackgroundRole).value<QColor>(); }

    MidiInstrumentCombo combo;
    RecordingOwner owner;
};

TEST_F(MidiInstrumentComboTest, FillingSelectsTheProgramEntryWithoutTellingTheOwner)
{
    const QString sine = StringTable::text(StringTable::STR_PURE_SINE_WAVE);
    const struct
    {
        int program;
        int index;
        QString text;
        int current;
    } cases[] = {
        {-1, 0, sine, -1},
        {0, 2, "Acoustic Grand Piano", 0},
        {40, 47, "Violin", 40},
        {127, 144, "Gunshot", 127},
        {200, 0, sine, -1}, // no entry carries it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        combo.clear();
        owner = RecordingOwner{};
        fill(c.program);
        EXPECT_EQ(combo.count(), 145);
        EXPECT_EQ(combo.currentIndex(), c.index);
        EXPECT_EQ(combo.currentText(), c.text);
        EXPECT_EQ(combo.currentProgram(), c.current);
        EXPECT_EQ(owner.changes, 0);
    }
}

TEST_F(MidiInstrumentComboTest, WithoutTheSineEntryAnUnknownProgramLandsOnTheFirstHeader)
{
    fill(200, false);
    EXPECT_EQ(combo.count(), 144);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), "Piano");
    EXPECT_EQ(combo.currentProgram(), 0);
}

TEST_F(MidiInstrumentComboTest, FamiliesShareTheirColourAndHeadersAreBoldSkipMarked)
{
    fill(0);
    EXPECT_EQ(background(0), QColor(0, 204, 0));
    EXPECT_EQ(combo.itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    const QColor expected[8] = {{255, 255, 255}, {204, 255, 255}, {255, 204, 255}, {204, 204, 255},
                                {255, 255, 204}, {204, 255, 204}, {255, 204, 204}, {204, 204, 204}};
    for (int family = 0; family < 16; ++family) {
        SCOPED_TRACE(family);
        const int header = 1 + family * 9;
        EXPECT_TRUE(combo.itemData(header, FontStyleComboBox::headingRole).toBool());
        EXPECT_EQ(combo.itemData(header, Qt::FontRole).value<QFont>().weight(), QFont::Bold);
        EXPECT_EQ(combo.itemData(header, MidiInstrumentCombo::programRole).toInt(), family * 8);
        for (int row = header; row < header + 9; ++row) {
            EXPECT_EQ(background(row), expected[family % 8]);
            EXPECT_EQ(combo.itemData(row, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        }
        EXPECT_FALSE(combo.itemData(header + 1, FontStyleComboBox::headingRole).toBool());
        EXPECT_FALSE(combo.itemData(header + 1, Qt::FontRole).isValid());
    }
    EXPECT_EQ(combo.itemText(1 + 5 * 9), "Strings");
    EXPECT_EQ(combo.itemText(1 + 9 * 9 + 6), "Skakuhachi");
}

TEST_F(MidiInstrumentComboTest, AHeaderChosenEndsOnItsFirstProgramAndTellsTwice)
{
    fill(-1);
    combo.setCurrentIndex(1 + 5 * 9); // "Strings"
    EXPECT_EQ(combo.currentText(), "Violin");
    EXPECT_EQ(owner.changes, 2);

    // Keys: Down from the sine entry passes the "Piano" header; Up from a family's first program
    // lands on the header and comes back, so single upward steps cannot pass it.
    combo.setCurrentIndex(0);
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), "Acoustic Grand Piano");
    combo.setCurrentIndex(combo.findText("Violin"));
    QTest::keyClick(&combo, Qt::Key_Up);
    EXPECT_EQ(combo.currentText(), "Violin");
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), "Viola");
}

TEST_F(MidiInstrumentComboTest, AClickOnAHeaderInTheOpenListChoosesItsFirstProgram)
{
    fill(-1);
    openList();
    const int brass = combo.findText("Brass");
    combo.view()->scrollTo(combo.model()->index(brass, 0));
    QTest::mouseClick(combo.view()->viewport(), Qt::LeftButton, {}, rowRect(brass).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !combo.view()->isVisible(); }));
    EXPECT_EQ(combo.currentText(), "Trumpet");
    EXPECT_EQ(owner.changes, 2);
    EXPECT_EQ(combo.currentProgram(), 56);
}

TEST_F(MidiInstrumentComboTest, TheListOpensTallAndAsWideAsTheCombo)
{
    fill(0);
    openList();
    EXPECT_GE(combo.view()->minimumHeight(), 500);
    EXPECT_GE(combo.view()->minimumWidth(), combo.sizeHint().width());
    EXPECT_EQ(combo.maxVisibleItems(), 100);
    combo.hidePopup();
}

TEST_F(MidiInstrumentComboTest, RestingOnAnEntryPreviewsItOnlyAfterTheDelay)
{
    fill(0);
    openList();
    EXPECT_EQ(combo.previewIndex, 2);
    const int stopsAtOpen = owner.stops;
    EXPECT_GE(stopsAtOpen, 1);

    // Resting on the entry that was current when the list opened plays nothing.
    combo.itemHighlighted(2);
    QTest::qWait(2 * MidiInstrumentCombo::previewDelayMs);
    EXPECT_TRUE(owner.previews.empty());

    // A move within the delay restarts it: only the last entry is previewed.
    const int violin = combo.findText("Violin");
    combo.itemHighlighted(combo.findText("Cello"));
    combo.itemHighlighted(violin);
    EXPECT_TRUE(owner.previews.empty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !owner.previews.empty(); }));
    QTest::qWait(2 * MidiInstrumentCombo::previewDelayMs);
    ASSERT_EQ(owner.previews.size(), 1u);
    EXPECT_TRUE(owner.previews[0].isProgram);
    EXPECT_EQ(owner.previews[0].program, 40);

    combo.itemHighlighted(0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return owner.previews.size() == 2; }));
    EXPECT_FALSE(owner.previews[1].isProgram);
    EXPECT_EQ(owner.previews[1].program, -1);

    // Closing stops a pending preview and tells the owner to end the playing one.
    combo.itemHighlighted(violin);
    const int stopsBeforeClose = owner.stops;
    combo.hidePopup();
    EXPECT_EQ(owner.stops, stopsBeforeClose + 1);
    QTest::qWait(2 * MidiInstrumentCombo::previewDelayMs);
    EXPECT_EQ(owner.previews.size(), 2u);
}

TEST_F(MidiInstrumentComboTest, ThePointerRestingOnARowOfTheOpenListPreviewsIt)
{
    fill(0);
    openList();
    const int cello = combo.findText("Cello");
    combo.view()->scrollTo(combo.model()->index(cello, 0));
    // From the row above, so that the pointer really moves onto the row (a pointer left there by
    // an earlier test would send no move).
    QTest::mouseMove(combo.view()->viewport(), rowRect(cello - 1).center());
    QTest::mouseMove(combo.view()->viewport(), rowRect(cello).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !owner.previews.empty() && owner.previews.back().program == 42; }));
    combo.hidePopup();
}

TEST_F(MidiInstrumentComboTest, WithoutAnOwnerItStillSkipsHeadersAndPreviewsNothing)
{
    combo.includeSineWave = true;
    combo.fillInstruments(0);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.currentText(), "Acoustic Grand Piano");
    combo.itemHighlighted(5);
    QTest::qWait(2 * MidiInstrumentCombo::previewDelayMs);
    EXPECT_EQ(combo.previewIndex, 5);
}

// ---- on the test display, with the real keyboard and pointer ----

class MidiInstrumentComboOnDisplay : public MidiInstrumentComboTest
{
protected:
    // The combo at a known place with the keyboard focus, as a click into its window gives it.
    void showFocused(int program)
    {
        fill(program);
        combo.move(80, 60);
        ASSERT_TRUE(XdoTool::run({QStringLiteral("windowfocus"), QString::number(combo.winId())}));
        ASSERT_TRUE(QTest::qWaitFor([this] { return combo.hasFocus() && combo.isActiveWindow(); }, 5000));
    }
    // The list opened by a real click on the combo.
    void clickOpen()
    {
        ASSERT_TRUE(XdoTool::click(combo.mapToGlobal(combo.rect().center())));
        ASSERT_TRUE(QTest::qWaitFor([this] { return combo.view()->isVisible(); }, 5000));
    }
    QPoint rowOnScreen(int row) const { return combo.view()->viewport()->mapToGlobal(rowRect(row).center()); }
};

TEST_F(MidiInstrumentComboOnDisplay, RealKeysAndClicksPassOverTheFamilyHeaders)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    showFocused(7); // "Clavi", the last piano
    ASSERT_EQ(combo.currentText(), "Clavi");

    // Down lands on the "Chromatic Percussion" header and moves on to its first program; the owner
    // hears twice. Up from there meets the header and comes back.
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Down")}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return owner.changes == 2; }, 5000));
    EXPECT_EQ(combo.currentText(), "Celesta");
    EXPECT_EQ(combo.currentProgram(), 8);
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Up")}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return owner.changes == 4; }, 5000));
    EXPECT_EQ(combo.currentText(), "Celesta");

    // A click on the "Brass" header in the open list chooses the trumpet.
    clickOpen();
    const int brass = combo.findText("Brass");
    combo.view()->scrollTo(combo.model()->index(brass, 0), QAbstractItemView::PositionAtCenter);
    QTest::qWait(100);
    ASSERT_TRUE(XdoTool::click(rowOnScreen(brass)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !combo.view()->isVisible(); }, 5000));
    EXPECT_EQ(combo.currentText(), "Trumpet");
    EXPECT_EQ(combo.currentProgram(), 56);
}

TEST_F(MidiInstrumentComboOnDisplay, TheRealPointerPreviewsTheRowItRestsOnAndTheListShowsTheFamilyColours)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    if (!XdoTool::available())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "xdotool missing";
    showFocused(0);
    clickOpen();
    const int stopsAtOpen = owner.stops;
    EXPECT_GE(stopsAtOpen, 1) << "opening ends any preview";
    const int cello = combo.findText("Cello");
    combo.view()->scrollTo(combo.model()->index(cello, 0), QAbstractItemView::PositionAtCenter);
    QTest::qWait(100);

    // The open list on the screen: at least 500 pixels high, as wide as the combo asks, every
    // family in its colour (rows the pointer is not on), the headers' too.
    QWidget* popup = combo.view()->window();
    EXPECT_GE(popup->height(), 500);
    EXPECT_GE(popup->width(), combo.sizeHint().width());
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        screen.copy(popup->frameGeometry()).save(QDir(dir).filePath(QStringLiteral("instrument-list-on-display.png")));
    const struct
    {
        const char* entry;
        QColor colour;
    } rows[] = {{"Strings", {204, 255, 204}}, {"Violin", {204, 255, 204}}, {"Guitar Harmonics", {204, 204, 255}},
                {"Basses", {255, 255, 204}}, {"Ensemble", {255, 204, 204}}, {"Choir Aahs", {255, 204, 204}}};
    for (const auto& r : rows) {
        const int row = combo.findText(QString::fromLatin1(r.entry));
        // Near the row's right end, past its text.
        const QPoint at = combo.view()->viewport()->mapToGlobal(QPoint(rowRect(row).right() - 4, rowRect(row).center().y()));
        const QColor seen = screen.pixelColor(at);
        EXPECT_EQ(seen, r.colour) << r.entry << " " << seen.name().toStdString();
    }

    // Resting on "Cello" previews it, after the owner was told to stop what played.
    XdoTool::park(rowOnScreen(cello - 1));
    ASSERT_TRUE(XdoTool::park(rowOnScreen(cello)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !owner.previews.empty(); }, 5000));
    ASSERT_EQ(owner.previews.size(), 1u);
    EXPECT_TRUE(owner.previews[0].isProgram);
    EXPECT_EQ(owner.previews[0].program, 42);

    // A hand passing over four rows to "Timpani" faster than the delay: the moves reach the list
    // together (the test's thread waits for xdotool), and only the row it rests on is previewed.
    QStringList pass;
    for (int row = cello + 1; row <= combo.findText("Timpani"); ++row)
        pass << XdoTool::moveTo(rowOnScreen(row));
    ASSERT_TRUE(XdoTool::run(pass));
    ASSERT_TRUE(QTest::qWaitFor([this] { return owner.previews.size() == 2; }, 5000));
    QTest::qWait(3 * MidiInstrumentCombo::previewDelayMs);
    ASSERT_EQ(owner.previews.size(), 2u);
    EXPECT_EQ(owner.previews[1].program, 47);

    // Escape closes the list, the owner ends the preview and nothing more plays.
    const int stopsBeforeEscape = owner.stops;
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !combo.view()->isVisible(); }, 5000));
    EXPECT_GT(owner.stops, stopsBeforeEscape);
    QTest::qWait(2 * MidiInstrumentCombo::previewDelayMs);
    EXPECT_EQ(owner.previews.size(), 2u);
    EXPECT_EQ(combo.currentText(), "Acoustic Grand Piano") << "nothing chosen";
}

} // namespace MidiInstrumentComboTests
