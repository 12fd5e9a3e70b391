// Note-slider line labels (formatNoteLabel) and the lines' notes and colours.
#include "Engine/session/NoteSliderHighlight.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/Line.h"
#include "Engine/settings/NoteLabelFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace LinLogConverterLabelTestHelpers {

std::string rangeNames(int index)
{
    return index == 3 ? "Soprano" : std::string();
}

} // namespace LinLogConverterLabelTestHelpers

using namespace LinLogConverterLabelTestHelpers;

TEST(LinLogConverterLabel, FormatNoteLabelTexts)
{
    NoteLabelFormat::setRangeNameLookup(&rangeNames);
    struct Case
    {
        bool prefix, note, hz;
        int harmonic;
        bool sample;
        float frequency, rangeCents;
        int rangeIndex;
        const char* text;
    };
    const Case cases[] = {
        {false, true, true, 0, false, 440.0f, 0, -1, " A4 (440Hz) "},
        {false, true, false, 0, false, 445.0f, 0, -1, " A4+20ct "},
        {false, true, true, 0, false, 430.0f, 0, -1, " A4-40ct (430Hz) "},
        {false, true, false, 0, false, 440.2f, 0, -1, " A4 "}, // 0.8 cents are not shown
        {false, false, true, 0, false, 445.4f, 0, -1, " 445Hz "},
        {false, false, false, 0, false, 445.0f, 0, -1, ""},
        {false, true, false, 0, false, 445.0f, 12.6f, 3, " A4+20ct "}, // no range without prefix
        {false, true, false, 0, false, 0.0f, 0, -1, " C0 "}, // no finite cents for 0 Hz
        {true, true, false, 1, false, 440.0f, 0, -1, " 2: A4 "},
        {true, false, true, -2, false, 440.0f, 0, -1, " 1/3: 440Hz "},
        {true, true, true, 2, false, 445.0f, 0, -1, " 3: A4+20ct (445Hz) "},
        {true, false, false, 4, false, 440.0f, 0, -1, "5"},
        {true, true, false, 0, true, 1000.0f, 0, -1, " 1: G#3+99ct "},
        {true, true, false, 0, false, 445.0f, 12.6f, 3, " 1: A4+20ct - Soprano+13ct  "},
        {true, false, false, 0, false, 440.0f, -7.5f, 3, "1- Soprano-8ct  "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        char buffer[noteLabelBufferSize];
        std::memset(buffer, 'x', sizeof buffer);
        const int length = formatNoteLabel(k.prefix, k.note, k.hz, k.harmonic, buffer, k.sample, k.frequency,
                                           k.rangeCents, k.rangeIndex);
        EXPECT_STREQ(buffer, k.text);
        EXPECT_EQ(length, int(std::strlen(k.text)));
    }
    NoteLabelFormat::setRangeNameLookup(nullptr);
}

TEST(LinLogConverterLabel, LongRangeNamesStayInsideTheBuffer)
{
    NoteLabelFormat::setRangeNameLookup([](int) { return std::string(400, 'n'); });
    char buffer[noteLabelBufferSize + 8];
    std::memset(buffer, 'x', sizeof buffer);
    const int length = formatNoteLabel(true, true, true, 0, buffer, false, 445.0f, 3.0f, 0);
    EXPECT_EQ(length, noteLabelBufferSize - 1);
    EXPECT_EQ(buffer[noteLabelBufferSize - 1], '\0');
    EXPECT_EQ(buffer[noteLabelBufferSize], 'x');
    NoteLabelFormat::setRangeNameLookup(nullptr);
}

TEST(LinLogConverterLabel, LineNotesUseTheStandardConverterAndLabelsTheUsers)
{
    FrequencyConverter& user = FrequencyConverter::getInstance();
    user.a1Freq = 415.0;
    user.buildNoteTables();

    const Line fundamental(445.0f);
    EXPECT_EQ(fundamental.noteIndex, 57);
    EXPECT_NEAR(fundamental.cents, 19.56f, 0.01f);
    EXPECT_TRUE(fundamental.label.isEmpty());
    EXPECT_TRUE(fundamental.shown);

    const Line overtone(1, true, true, false, 11, 445.0f, 0.0f, 22, 5, -1, true);
    EXPECT_EQ(overtone.noteIndex, 57);
    EXPECT_EQ(overtone.label, QString::fromUtf8(" 2: A\xE2\x99\xAF" "4+21ct ")) << "named at 415 Hz";
    EXPECT_EQ(overtone.textColour, 11);
    EXPECT_EQ(overtone.lineColour, 22);
    EXPECT_EQ(overtone.layoutValue, 5);

    const Line silent(0.0f);
    EXPECT_EQ(silent.noteIndex, 0);
    EXPECT_EQ(silent.cents, 0.0f);

    user.a1Freq = 440.0;
    user.buildNoteTables();
}

TEST(LinLogConverterLabel, LineColoursFollowTheHighlightState)
{
    Line line(0, false, false, false, 11, 220.0f, 0.0f, 22, 0, -1, false);
    const int selected = int(ColorTable::getRgb(1));
    const int playing = int(ColorTable::getRgb(2));
    ASSERT_NE(selected, playing);

    EXPECT_EQ(line.getColor(), 22);
    line.setActive(true);
    EXPECT_EQ(line.getColor(), selected);
    noteSliderHighlightFlags.activeLines = true;
    EXPECT_EQ(line.getColor(), playing);
    noteSliderHighlightFlags.activeLines = false;

    line.setActive(false);
    line.focused = true;
    EXPECT_EQ(line.getColor(), 22);
    noteSliderHighlightFlags.focusedLines = true;
    EXPECT_EQ(line.getColor(), playing);
    noteSliderHighlightFlags.focusedLines = false;

    line.highlightStamp = noteSliderHighlightStamp;
    EXPECT_EQ(line.getColor(), playing);
    ++noteSliderHighlightStamp;
    EXPECT_EQ(line.getColor(), 22);

    EXPECT_EQ(line.getTextColor(), 11);
    line.textHighlighted = true;
    EXPECT_EQ(line.getTextColor(), int(ColorTable::getRgb(44)));

    Line other(0, false, false, false, 0, 440.0f, 0.0f, 0, 0, -1, false);
    other.copyState(line);
    EXPECT_TRUE(other.textHighlighted);
    Line undertone(-1, false, false, false, 0, 110.0f, 0.0f, 0, 0, -1, false);
    undertone.copyState(line);
    EXPECT_FALSE(undertone.textHighlighted) << "only lines of the same harmonic share state";
}
