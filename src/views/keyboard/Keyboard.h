#pragma once
// Keyboard: the piano keyboard pane beside a frequency pane. Its keys lie at the pixels of that
// pane's frequency axis: every white key spans one seventh of an octave around its note's staff
// frequency (the voice-range chart's diatonic grid), every black key a fixed fraction of its
// octave. A key lights while its tone sounds and is marked while it is in the session's selection.
// A left press plays the key's note until release, a drag moves the note, a Ctrl-click toggles the
// note in the selection.
//
// Orientation follows the axis: with a vertical axis the keys run from the left (their base, the
// black keys) to the right (the white keys' front), low notes at the bottom; with a horizontal axis
// they hang from the top edge, low notes on the left.
//
// Painting: a cached image of all keys at rest (keyImage); a change of the lit keys costs one
// image copy and the redraw of the lit keys and their black neighbours; unchanged states paint
// nothing.
//
// Key coordinates (u, v): u a staff position (1/28 octave), v the distance from the base edge.
//
// Threads: main (GUI) thread only.

#include "Engine/filestore/CustomUIListener.h"
#include "Engine/generator/MidiInputSource.h"
#include "rhi/RhiBitmapChildWindow.h"
#include "rhi/RhiChildWindowInput.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FileSession;
class FrequencyConverter;
class LinLogConverter;
class QFontMetrics;
class QPainter;

class Keyboard : public RhiBitmapChildWindow, public CustomUIListener, public MidiInputSource
{
public:
    class PianoKey
    {
    public:
        PianoKey(FrequencyConverter* converter, LinLogConverter* axis, bool vertical, int note, int thickness);
        virtual ~PianoKey() = default;
        /// Fill, outline and (white keys) the note name when it fits or hideKeysThatDontFit is off.
        virtual void draw(QPainter* painter, const QFontMetrics& metrics);

        FrequencyConverter* converter;
        int note;
        bool playing = false;
        bool selected = false;
        QColor fillColor;
        bool showLabel = false;
        QPointF labelAnchor;
        int labelSpaceWidth = 0;
        int labelSpaceHeight = 0;
        std::array<QPointF, 9> outline{};
        int pointCount = 0;
        QString label;
        int verticalAxis = 0;
        int isBlack = 0;
        QRectF bounds;

    protected:
        /// The pane point of key coordinates (u, v).
        QPointF at(double u, double v) const;
        /// Sets the outline from key coordinates and the bounds from its points.
        void setOutline(std::initializer_list<std::pair<double, double>> points);
        void setWhiteLabel(int base, int thickness);

        LinLogConverter* axis;
    };
    class LeftWhiteKey;
    class MiddleWhiteKey;
    class RightWhiteKey;
    class FullWhiteKey;
    class BlackKey;

    Keyboard(FileSession* session, int paneIndex, MultiRhiWindow* parent, int paneId);
    ~Keyboard() override;

    // ---- pane operations ----
    bool paintBitmap() override;
    void setGeometry(const QRect& r) override;
    RhiChildWindowInput* createInput() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void onTonesChanged(ToneSelectionOwner* owner, int channel, int kind) override;
    void customUIChanged() override;
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Keyboard"); }
    /// The frequency axis its keys lie on, and the keys lit and marked selected by its last paint.
    void accessibleFacts(PaneFacts& facts) const override;

    void invalidateLayout();
    /// Refreshes the orientation and size, then accepts a range of white keys with first below
    /// last and last at most 127 (rebuilds the keys, layout valid, true); else the old validity.
    bool setNoteRange(int first, int last);
    bool trySetNoteRange(int first, int last);
    /// Index of the key under a pane point: the first black key whose bounds hold it, else the
    /// first white key, else -1.
    int keyAt(QPoint point) const;
    void playNote(int note);
    void stopNote(int note, bool apply);
    static bool isWhiteNote(int note);
    int whiteKeyCount() const;
    double quarterWhiteKeyWidth() const;

    /// The pointer events of the input (pane points).
    void mousePress(QPoint point, Qt::KeyboardModifiers modifiers);
    void mouseRelease();
    void mouseMove(QPoint point);

    // ---- read by tests ----
    const std::vector<std::unique_ptr<PianoKey>>& keyList() const { return keys; }
    int pressed() const { return pressedKey; }
    bool isLayoutValid() const { return layoutValid; }
    bool isKeyImageValid() const { return keyImageValid; }
    /// Keys flagged by the last paint that changed something.
    const std::vector<std::uint8_t>& lastRedrawFlags() const { return redrawFlags; }
    /// Counts whole key-image renders (the cached image being rebuilt).
    int keyImageRenders() const { return renderCount; }

private:
    void layout();
    void buildKeys();
    void deleteKeys() { keys.clear(); }
    void refreshExtent();
    void renderKeyImage(const QImage& target);
    void drawEdgeLine(QPainter* painter, const QImage& image) const;
    int noteOfTone(const struct Tone& tone) const;

    FileSession* session;
    FrequencyConverter* frequencyConverter;
    LinLogConverter* axisConverter;
    int vertical = 0;
    int axisExtent = 0;
    int thickness = 0;
    std::uint8_t firstNote = 0;
    std::uint8_t lastNote = 0;
    bool layoutValid = false;
    std::vector<std::unique_ptr<PianoKey>> keys;
    int pressedKey = -1;
    bool pressing = false;
    QImage keyImage;
    bool keyImageValid = false;
    std::vector<std::uint8_t> keyStates;
    std::vector<std::uint8_t> lastKeyStates;
    std::vector<std::uint8_t> redrawFlags;
    int renderCount = 0;
};

class KeyboardInput : public RhiChildWindowInput
{
public:
    explicit KeyboardInput(Keyboard* keyboard);
    /// Presses, releases and moves go to the keyboard; everything else to the base.
    bool event(QEvent* event) override;
};
