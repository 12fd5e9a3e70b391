#pragma once
// AmbitusView: the voice-range chart ("Staff View"), a narrow bitmap pane beside a frequency pane.
// It draws a grand staff whose lines lie at the pixels of the neighbouring pane's frequency axis,
// the ranges of the current voice-range profile as coloured bars with their names, and, every
// frame, the tones that sound or are selected as note heads (label-atlas sprites, so a tone change
// does not repaint the bitmap). Pressing a range plays its tone while the button is held.
//
// Layouts: with a vertical axis each range is a column and the staff lines run across the pane;
// with a horizontal axis each range is a row and the staff runs along the pane with every natural
// note at its pixel (stepPixels per diatonic step).
//
// Colours are packed with red in the low byte (the colour table's packing).
//
// Threads: main (GUI) thread, except frameSync, which runs on the render thread while the GUI
// thread is blocked.

#include "Engine/audio/OptionsChangeListener.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/generator/MidiInputSource.h"
#include "Engine/session/FileSessionManagerMainWindowListener.h"
#include "Engine/viewmodel/StatusbarSource.h"
#include "rhi/RhiBitmapChildWindow.h"
#include "views/voicerange/AmbitusViewSizeCalculator.h"

#include <QCoreApplication>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class FileSession;
class QPainter;

namespace Options {
class AmbitusData;
}

class AmbitusView : public RhiBitmapChildWindow,
                    public MidiInputSource,
                    public CustomUIListener,
                    public StatusbarSource,
                    public AmbitusViewSizeCalculator,
                    public Options::OptionsChangeListener,
                    public FileSessionManager::MainWindowListener
{
    Q_OBJECT

public:
    /// A pane following the session's frequency-axis converter `paneIndex` (0 or 1).
    AmbitusView(FileSession* session, int paneIndex, MultiRhiWindow* parent, int paneId);
    ~AmbitusView() override;

    // ---- pane operations ----
    bool wantsFrameSync() const override { return true; }
    bool paintBitmap() override;
    int overlayTextIndex() const override { return 0; }
    void frameSync() override;
    RhiChildWindowInput* createInput() override;
    void onResize(int width, int height) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QString accessibleName() const override { return QCoreApplication::translate("Panes", "Staff"); }
    /// The frequency axis its staff and ranges lie on, and the notes its last frame drew.
    void accessibleFacts(PaneFacts& facts) const override;

    // ---- listeners ----
    void customUIChanged() override;
    void optionsChanged() override { requestUpdate(); }
    StatusbarInfo* getFileSession() override;
    void fillStatusbarInfo(StatusbarInfo* info) override;
    void onMainWindowShown() override;
    void onMainWindowHidden() override;
    void onMainWindowChanged() override { onMainWindowHidden(); }
    void onTonesChanged(ToneSelectionOwner* owner, int channel, int kind) override;

    // ---- the chart ----
    /// The range under a point of the pane: sets the active tone and name, writes the tone and
    /// the range's rectangle, and answers the cursor type (10 over a range, else 0).
    int rangeAt(QPoint point, double* toneHz, QRect* rangeRect);
    /// The pixel of a diatonic step: the axis pixel of its staff line with a vertical axis, else
    /// H + (2 - step) × stepPixels.
    int stepY(int step) const;
    /// Background, ranges and staff into the painter (the pane's current image buffer).
    void paintChart(QPainter* painter);

    /// A sprite of the per-frame tone notes, relative to the pane's top left.
    struct Sprite
    {
        int kind;
        int x;
        int y;
        friend bool operator==(const Sprite&, const Sprite&) = default;
    };
    /// The sprites of one tone note: ledger bars (kind 8) then the glyph (5 note, 6 sharp, 7 flat).
    /// `ledgerHeight` and `glyphAscent` give the atlas's sprite height and glyph ascents by kind.
    std::vector<Sprite> liveNoteSprites(int note, int ledgerHeight, const int glyphAscent[3]) const;

    double activeTone() const { return activeToneHz; }
    const std::string& activeName() const { return activeRangeName; }
    int paneIndexOf() const { return paneIndex; }
    std::uint32_t background() const { return backgroundColor; }
    std::uint32_t labelTextColor() const { return textColor; }
    int stepPixelsOf() const { return stepPixels; }
    void setStepPixels(int pixels) { stepPixels = pixels; }
    /// The profile the chart draws (the process-wide current one).
    static const Options::AmbitusData& profile();
    /// Whether the current profile's ranges count in every octave (the chart's menu switch).
    static bool repeatAllOctaves();
    static void setRepeatAllOctaves(bool on);
    /// Whether a voice-range profile with ranges is there to draw.
    static bool hasActiveProfile();
    /// Process-wide: the staff lines and clefs are drawn (on by default).
    static bool displayStaffLinesAndClef;
    /// ((255 - t) × range + t × background) >> 8 per channel.
    static std::uint32_t blend(std::uint32_t range, std::uint32_t background, int transparency);

private:
    void drawLiveNote(int note);
    void placeControls();
    int paneHeight() const { return localRect().height(); }
    int pixelOf(double frequency) const;
    int positionPixel(double position) const;

    // painting (AmbitusViewPaint.cpp)
    /// The range names the last painting wrote, in painting order (the pane's "ranges" fact).
    QStringList drawnRangeNames;
    void paintVerticalChart(QPainter* painter, std::uint32_t labelColor, int transparency, bool noteLines);
    void paintHorizontalChart(QPainter* painter, std::uint32_t labelColor, int transparency, bool noteLines);
    void paintVerticalStaff(QPainter* painter);
    void paintHorizontalStaff(QPainter* painter);
    void paintRangeColumn(QPainter* painter, std::uint32_t color, int from, int to, double outerStart,
                          double innerStart, double innerEnd, double outerEnd);
    void paintRangeRow(QPainter* painter, std::uint32_t color, int from, int to, double outerStart, double innerStart,
                       double innerEnd, double outerEnd);
    template <typename Range>
    void paintCentre(QPainter* painter, const Range& range, int from, int to, bool columns);
    void fillVerticalGradient(QPainter* painter, int x1, int y1, int x2, int y2, std::uint32_t colorAt0,
                              std::uint32_t colorAt1);
    void fillHorizontalGradient(QPainter* painter, int x1, int y1, int x2, int y2, std::uint32_t colorAt0,
                                std::uint32_t colorAt1);
    static void drawScaledGlyph(QPainter* painter, int x, int y, const QString& glyph, double scale);
    void paintStaffNote(QPainter* painter, int note, std::uint32_t color);

    FileSession* fileSession;
    int stepPixels = 0;
    std::uint32_t backgroundColor = 0;
    std::uint32_t textColor = 0;
    std::uint32_t noteLineTextColor = 0;
    int labelFontHeight = 0;
    int paneIndex;
    double activeToneHz = 0.0;
    std::string activeRangeName;
    /// The note indices of the heads the last frame drew; written by frameSync while the GUI
    /// thread waits for it.
    std::vector<int> drawnNotes;
};
