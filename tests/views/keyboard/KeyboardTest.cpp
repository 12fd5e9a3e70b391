// The piano keyboard pane: keys at the pixels of the frequency axis (white keys one seventh of an
// octave around their staff line, black keys at their fixed share of the octave), key shapes,
// the hit test that prefers black keys, note names hidden when they do not fit, playing and
// selecting with the mouse, and the cached key image that makes an unchanged paint free.
#include "views/keyboard/Keyboard.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/PaneFacts.h"
#include "views/voicerange/AmbitusStaff.h"

#include "views/scales/ScaleWindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace KeyboardTests {

using ScaleWindowTestSupport::Document;

struct KeyboardPane : ::testing::Test
{
    Document doc;
    std::unique_ptr<Keyboard> keyboard;
    ToneDispatcher& tones() { return doc.engine->getToneDispatcher(); }

    // A keyboard of `width` x `height` beside an axis of `low` .. `high` Hz.
    Keyboard& make(bool vertical, double low, double high, int width, int height)
    {
        LinLogConverter& axis = doc.session->getLinLogConverter(0);
        axis.setScaleMode(LinLogConverter::logarithmicMode, false);
        axis.setRange(false, low, high);
        axis.setNumPixels(vertical ? height : width);
        axis.setCountFromEnd(vertical);
        keyboard = std::make_unique<Keyboard>(doc.session.get(), 0, nullptr, 4);
        keyboard->setGeometry(QRect(0, 0, width, height));
        keyboard->paintBitmap();
        return *keyboard;
    }
    const Keyboard::PianoKey& key(int note) { return *keyboard->keyList()[static_cast<std::size_t>(note)]; }
    double axisPixel(double hz)
    {
        const LinLogConverter& axis = doc.session->getLinLogConverter(0);
        return axis.countedPixel(axis.frequencyToPixel(hz));
    }
    QImage paintedImage()
    {
        keyboard->requestUpdate();
        keyboard->paintBitmap();
        return keyboard->paintBuffer().copy();
    }
};

TEST_F(KeyboardPane, WhiteKeysSpanASeventhOfAnOctaveAroundTheirStaffLine)
{
    Keyboard& kb = make(true, 55.0, 1760.0, 70, 700);
    ASSERT_EQ(kb.keyList().size(), 121u);
    const double octave = std::abs(axisPixel(880.0) - axisPixel(440.0));
    const Keyboard::PianoKey& a4 = key(57);
    EXPECT_NEAR(a4.bounds.center().y(), axisPixel(440.0), 0.01) << "A4 centred on 440 Hz";
    for (int note : {48, 50, 52, 53, 55, 57, 59}) {
        EXPECT_NEAR(key(note).bounds.height(), octave / 7.0, 0.01) << note;
        EXPECT_NEAR(key(note).bounds.center().y(), axisPixel(AmbitusStaff::positionFrequency(
                                                       AmbitusStaff::staffPosition(note) + 2)),
                    0.01);
        EXPECT_NEAR(key(note).bounds.left(), 0.0, 1e-9);
        EXPECT_NEAR(key(note).bounds.right(), 69.0, 1e-9);
    }
    // Horizontal: the keys hang from the top, low notes on the left.
    Keyboard& h = make(false, 55.0, 1760.0, 700, 70);
    (void)h;
    EXPECT_LT(key(48).bounds.left(), key(50).bounds.left());
    EXPECT_NEAR(key(57).bounds.center().x(), doc.session->getLinLogConverter(0).frequencyToPixel(440.0), 0.01);
    EXPECT_NEAR(key(57).bounds.top(), 0.0, 1e-9);
    EXPECT_NEAR(key(57).bounds.bottom(), 69.0, 1e-9);
}

TEST_F(KeyboardPane, KeyShapesAndBlackKeyPositions)
{
    make(true, 55.0, 1760.0, 71, 700);
    const double t = 70.0;
    const struct
    {
        int note;
        int points;
        int black;
    } shapes[] = {{0, 6, 0},  {1, 4, 1},  {2, 8, 0},  {4, 6, 0},  {5, 6, 0},   {7, 8, 0},
                  {9, 8, 0},  {10, 4, 1}, {11, 6, 0}, {48, 6, 0}, {119, 6, 0}, {120, 4, 0}};
    for (const auto& s : shapes) {
        EXPECT_EQ(key(s.note).pointCount, s.points) << s.note;
        EXPECT_EQ(key(s.note).isBlack, s.black) << s.note;
    }
    const struct
    {
        int note;
        double lo, hi;
    } blacks[] = {{49, 2.578947, 4.736842},
                  {51, 7.578947, 9.736842},
                  {54, 14.315789, 16.473684},
                  {56, 18.736842, 20.894737},
                  {58, 23.105263, 25.263158}};
    const FrequencyConverter& fc = FrequencyConverter::getInstance();
    const LinLogConverter& axis = doc.session->getLinLogConverter(0);
    const double c = AmbitusStaff::staffPosition(48);
    for (const auto& b : blacks) {
        const QRectF r = key(b.note).bounds;
        EXPECT_NEAR(r.bottom(), fc.getUnitPixelF(c + b.lo, axis), 1e-6) << b.note;
        EXPECT_NEAR(r.top(), fc.getUnitPixelF(c + b.hi, axis), 1e-6) << b.note;
        EXPECT_NEAR(r.width(), 0.6238738738738738 * t, 1e-6) << b.note;
    }
    // The hit test prefers the black key where it lies over two white keys.
    const QRectF cSharp = key(49).bounds;
    const int y = int(std::round(cSharp.center().y()));
    EXPECT_EQ(keyboard->keyAt(QPoint(10, y)), 49);
    EXPECT_NE(keyboard->keyAt(QPoint(60, y)), 49);
    EXPECT_TRUE(keyboard->keyAt(QPoint(60, y)) == 48 || keyboard->keyAt(QPoint(60, y)) == 50);
    EXPECT_EQ(keyboard->keyAt(QPoint(500, y)), -1);
    // Only white-key ranges below 128 with the first note below the last are taken.
    EXPECT_FALSE(keyboard->trySetNoteRange(1, 60));
    EXPECT_FALSE(keyboard->trySetNoteRange(60, 48));
    EXPECT_FALSE(keyboard->trySetNoteRange(0, 129));
    EXPECT_TRUE(keyboard->trySetNoteRange(0, 127));
}

TEST_F(KeyboardPane, NoteNamesThatDoNotFitAreHiddenOnlyWhenTheOptionSaysSo)
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    const int saved = options.hideKeysThatDontFit;
    // 121 keys in 300 pixels: no name fits in a key a few pixels high.
    make(true, 16.0, 16000.0, 70, 300);
    options.hideKeysThatDontFit = 1;
    keyboard->customUIChanged();
    const QImage hidden = paintedImage();
    options.hideKeysThatDontFit = 0;
    keyboard->customUIChanged();
    const QImage shown = paintedImage();
    EXPECT_NE(hidden, shown) << "names drawn over the keys when not hidden";
    // Roomy keys: their names fit, the option changes nothing.
    make(true, 200.0, 800.0, 70, 700);
    options.hideKeysThatDontFit = 1;
    keyboard->customUIChanged();
    const QImage roomyHidden = paintedImage();
    options.hideKeysThatDontFit = 0;
    keyboard->customUIChanged();
    EXPECT_EQ(roomyHidden, paintedImage());
    options.hideKeysThatDontFit = saved;
}

TEST_F(KeyboardPane, PressDragReleaseAndCommandClick)
{
    make(true, 55.0, 1760.0, 70, 700);
    tones().setOwner(doc.session->getImplementation());
    auto centre = [&](int note) { return key(note).bounds.center().toPoint() + QPoint(20, 0); };
    auto sounding = [&] {
        std::vector<int> notes;
        for (const Tone& t : tones().getTones(nullptr, 0))
            notes.push_back(t.getNoteIndex());
        return notes;
    };
    ScaleWindowTestSupport::press(*keyboard, centre(48));
    EXPECT_EQ(sounding(), std::vector<int>{48});
    ScaleWindowTestSupport::move(*keyboard, centre(50), true);
    EXPECT_EQ(sounding(), std::vector<int>{50});
    ScaleWindowTestSupport::release(*keyboard, centre(50));
    EXPECT_TRUE(sounding().empty());
    EXPECT_EQ(keyboard->pressed(), -1);

    // The lowest key dragged off the keyboard stops.
    ScaleWindowTestSupport::press(*keyboard, centre(0));
    EXPECT_EQ(sounding(), std::vector<int>{0});
    ScaleWindowTestSupport::move(*keyboard, QPoint(300, 10), true);
    EXPECT_TRUE(sounding().empty());
    ScaleWindowTestSupport::release(*keyboard, QPoint(300, 10));

    // A Command (Ctrl) click selects, a second one deselects; neither leaves a tone sounding.
    const std::vector<Tone>& selection = doc.session->getImplementation()->getTones(0);
    ScaleWindowTestSupport::send(*keyboard, QEvent::MouseButtonPress, centre(57), Qt::LeftButton,
                                 Qt::ControlModifier);
    ScaleWindowTestSupport::release(*keyboard, centre(57));
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].getNoteIndex(), 57);
    // The pane's facts name the key its paint marked (MIDI numbers: index 57 is A4, 69), none lit.
    auto facts = [&] {
        keyboard->requestUpdate();
        keyboard->paintBitmap();
        PaneFacts f;
        keyboard->accessibleFacts(f);
        return f.text();
    };
    EXPECT_TRUE(facts().contains(QStringLiteral("lit keys: none; "))) << facts().toStdString();
    EXPECT_TRUE(facts().contains(QStringLiteral("; synthesizer: none; "))) << "no MIDI output here\n"
                                                                           << facts().toStdString();
    EXPECT_TRUE(facts().endsWith(QStringLiteral("; selected keys: 69"))) << facts().toStdString();
    ScaleWindowTestSupport::send(*keyboard, QEvent::MouseButtonPress, centre(57), Qt::LeftButton,
                                 Qt::ControlModifier);
    ScaleWindowTestSupport::release(*keyboard, centre(57));
    EXPECT_TRUE(selection.empty());
    EXPECT_TRUE(facts().endsWith(QStringLiteral("; selected keys: none"))) << facts().toStdString();
}

TEST_F(KeyboardPane, AChangeOfLitKeysCopiesTheCachedImage)
{
    make(true, 55.0, 1760.0, 70, 700);
    tones().setOwner(doc.session->getImplementation());
    const int renders = keyboard->keyImageRenders();
    EXPECT_EQ(renders, 1);
    keyboard->requestUpdate();
    EXPECT_FALSE(keyboard->paintBitmap()) << "same key states: nothing painted";

    keyboard->playNote(50); // D4, between C-sharp and D-sharp
    keyboard->requestUpdate();
    EXPECT_TRUE(keyboard->paintBitmap());
    EXPECT_EQ(keyboard->keyImageRenders(), renders) << "the cached image is copied, not redrawn";
    std::vector<int> flagged;
    for (std::size_t i = 0; i < keyboard->lastRedrawFlags().size(); ++i)
        if (keyboard->lastRedrawFlags()[i] != 0)
            flagged.push_back(int(i));
    EXPECT_EQ(flagged, (std::vector<int>{49, 50, 51}));
    keyboard->requestUpdate();
    EXPECT_FALSE(keyboard->paintBitmap());
    keyboard->stopNote(50, true);
    keyboard->requestUpdate();
    EXPECT_TRUE(keyboard->paintBitmap());
    EXPECT_EQ(keyboard->keyImageRenders(), renders);
}

} // namespace KeyboardTests
