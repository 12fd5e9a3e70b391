#include "widgets/MidiInstrumentCombo.h"

#include "core/StringTable.h"
#include "widgets/MidiInstrumentComboParent.h"

#include <QAbstractItemView>
#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QSignalBlocker>
#include <QTimerEvent>

#include <iterator>

namespace {

// Family headers and their eight programs each, in program order.
const char* const instrumentNames[] = {
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Piano"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Acoustic Grand Piano"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Bright Acoustic Piano"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Grand Piano"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Honky-Tonk Piano"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Piano 1"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Piano 2"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Harpsichord"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Clavi"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Chromatic Percussion"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Celesta"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Glockenspiel"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Music Box"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Vibraphone"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Marimba"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Xylophone"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Tubular Bells"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Dulcimer"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Organs"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Drawbar Organ"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Percussive Organ"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Rock Organ"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Church Organ"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Reed Organ"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Accordion"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Harmonica"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Tango Accordion"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Guitars"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Acoustic Guitar (nylon)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Acoustic Guitar (steel)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Guitar (jazz)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Guitar (clean)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Guitar (muted)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Overdriven Guitar"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Distortion Guitar"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Guitar Harmonics"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Basses"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Acoustic Bass"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Bass (finger)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Electric Bass (pick)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Fretless Bass"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Slap Bass 1"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Slap Bass 2"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Bass 1"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Bass 2"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Strings"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Violin"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Viola"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Cello"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Contrabass"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Tremolo Strings"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pizzicato Strings"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Orchestral Harp"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Timpani"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Ensemble"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "String Ensemble 1"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "String Ensemble 2"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "SynthStrings 1"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "SynthStrings 2"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Choir Aahs"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Voice Oohs"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Voice"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Orchestra Hit"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Brass"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Trumpet"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Trombone"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Tuba"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Muted Trumpet"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "French Horn"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Brass Section"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "SynthBrass 1"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "SynthBrass 2"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Reed"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Soprano Sax"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Alto Sax"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Tenor Sax"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Baritone Sax"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Oboe"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "English Horn"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Bassoon"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Clarinet"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pipe"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Piccolo"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Flute"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Recorder"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pan Flute"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Blown Bottle"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Skakuhachi"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Whistle"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Ocarina"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Lead"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 1 (square)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 2 (sawtooth)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 3 (calliope)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 4 (chiff)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 5 (charang)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 6 (voice)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 7 (fifths)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Lead 8 (bass+lead)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Pad"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 1 (new age)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 2 (warm)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 3 (polysynth)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 4 (choir)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 5 (bowed)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 6 (metallic)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 7 (halo)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Pad 8 (sweep)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Effects"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 1 (rain)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 2 (soundtrack)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 3 (crystal)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 4 (atmosphere)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 5 (brightness)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 6 (goblins)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 7 (echoes)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "FX 8 (sci-fi)"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Ethnic"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Sitar"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Banjo"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Shamisen"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Koto"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Kalimba"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Bagpipe"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Fiddle"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Shanai"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Percussive"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Tinkle Bell"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Agogo"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Steel Drums"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Woodblock"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Taiko Drum"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Melodic Tom"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Synth Drum"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Reverse Cymbal"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Sound Effects"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Guitar Fret Noise"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Breath Noise"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Seashore"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Bird Tweet"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Telephone Ring"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Helicopter"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Applause"),
    QT_TRANSLATE_NOOP("MidiInstrumentCombo", "Gunshot"),
};
static_assert(std::size(instrumentNames) == 16 * MidiInstrumentCombo::entriesPerFamily);

// Family backgrounds, repeating after eight families.
const QColor familyColours[8] = {
    QColor(255, 255, 255), QColor(204, 255, 255), QColor(255, 204, 255), QColor(204, 204, 255),
    QColor(255, 255, 204), QColor(204, 255, 204), QColor(255, 204, 204), QColor(204, 204, 204),
};

QFont boldDefaultFont()
{
    QFont font;
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

MidiInstrumentCombo::MidiInstrumentCombo(QWidget* parent) : FontStyleComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { onCurrentIndexChanged(); });
}

MidiInstrumentCombo::~MidiInstrumentCombo()
{
    previewTimer.stop();
}

void MidiInstrumentCombo::addInstrumentNames()
{
    for (const char* name : instrumentNames)
        QComboBox::addItem(QCoreApplication::translate("MidiInstrumentCombo", name));
}

void MidiInstrumentCombo::fillInstruments(int program)
{
    const bool wasBlocked = blockSignals(true);
    if (includeSineWave) {
        QComboBox::addItem(StringTable::text(StringTable::STR_PURE_SINE_WAVE));
        const int sine = count() - 1;
        setItemData(sine, boldDefaultFont(), Qt::FontRole);
        setItemData(sine, QColor(Qt::white), Qt::ForegroundRole);
        setItemData(sine, QColor(0, 204, 0), Qt::BackgroundRole);
        setItemData(sine, -1, programRole);
    }
    const int start = count();
    addInstrumentNames();

    int toSelect = 0;
    int programCounter = 0;
    int colour = -1;
    for (int k = 0; k < int(std::size(instrumentNames)); ++k) {
        const int index = start + k;
        const bool header = k % entriesPerFamily == 0;
        if (header) {
            setItemData(index, boldDefaultFont(), Qt::FontRole);
            setItemData(index, true, headingRole);
            colour = (colour + 1) % 8;
        }
        setItemData(index, QColor(Qt::black), Qt::ForegroundRole);
        setItemData(index, familyColours[colour], Qt::BackgroundRole);
        setItemData(index, programCounter, programRole);
        if (programCounter == program)
            toSelect = index;
        if (!header)
            ++programCounter;
    }
    view()->setMinimumSize(sizeHint().width(), 500);
    setCurrentIndex(toSelect);
    blockSignals(wasBlocked);
}

int MidiInstrumentCombo::programAt(int index) const
{
    const QVariant program = itemData(index, programRole);
    return program.isValid() ? program.toInt() : index;
}

int MidiInstrumentCombo::currentProgram() const
{
    return programAt(currentIndex());
}

void MidiInstrumentCombo::onCurrentIndexChanged()
{
    // A family header cannot stay chosen: move on to its first program, which tells the listener
    // from the nested change before this one does.
    if (itemData(currentIndex(), headingRole).toBool())
        setCurrentIndex(currentIndex() + 1);
    if (listener)
        listener->instrumentChanged();
}

void MidiInstrumentCombo::adjustPopupWidth()
{
    // The base sizes the list to its texts; the instrument list keeps the size given when it was
    // filled as its least size, so a long list opens tall enough to browse.
    FontStyleComboBox::adjustPopupWidth();
    const QSize least = view()->minimumSize();
    view()->setMinimumSize(qMax(least.width(), sizeHint().width()), qMax(least.height(), 500));
}

void MidiInstrumentCombo::showPopup()
{
    previewIndex = currentIndex();
    if (listener)
        listener->stopInstrumentPreview(false);
    FontStyleComboBox::showPopup();
}

void MidiInstrumentCombo::itemHighlighted(int row)
{
    if (row == previewIndex)
        return;
    if (listener)
        listener->stopInstrumentPreview(false);
    previewIndex = row;
    previewTimer.start(previewDelayMs, Qt::CoarseTimer, this);
}

void MidiInstrumentCombo::timerEvent(QTimerEvent* event)
{
    FontStyleComboBox::timerEvent(event);
    if (event->timerId() != previewTimer.timerId())
        return;
    previewTimer.stop();
    if (!listener)
        return;
    listener->stopInstrumentPreview(false);
    const int program = programAt(previewIndex);
    listener->previewInstrument(this, program != -1, program);
}

void MidiInstrumentCombo::hidePopup()
{
    previewTimer.stop();
    if (listener)
        listener->stopInstrumentPreview(false);
    QComboBox::hidePopup();
}
