#pragma once
// Options::WindowVisibility: the bit set of the analysis window's elements that are shown.
//
// An unsigned 32-bit word; a set bit shows its element. It is stored, saved and read as it stands
// (the WindowLayout attribute "windowVisibility"), and the document view's window-size solver
// takes it as it is.
//
//   bit  element                                                    default
//    0   piano keyboard beside the spectrogram                      on
//    1   staff (voice-range) view beside the spectrogram            on
//    2   time scale of the spectrogram pane                         on
//    3   timeline (time ruler)                                      on
//    4   secondary time scale (waveform, EGG history, vibrato)      off
//    5   intensity scale of the spectrum                            on
//    6   frequency scale                                            on
//    7   waveform pane                                              off
//    8   (no element; kept like the others)                         on
//   10   status bar                                                 on
//   11   video pane                                                 off
//   12   (no element; kept like the others)                         off
//   13   short-term audio pane                                      off
//   14   short-term EGG pane                                        off
//   15   amplitude scale of the timeline                            off
//   16   EGG history pane                                           off
//   17   markers over the spectrogram                               on
//   18   markers on the timeline                                    on
//   19   the document layout's working copy of bit 7 (not stored)   off
//   20   time scale of the timeline                                 on
//   21   piano keyboard beside the spectrum                         off
//   22   staff (voice-range) view beside the spectrum               off
//   23   secondary time scales on every pane that has one           off
//   27   vibrato view                                               off
//   28   colour legend of the spectrogram                           off
//   29   (no element; kept like the others)                         off
// Bits 9, 24-26, 30 and 31 are not used.
//
// Callers change a bit through its setter and then ask the engine for an update.
// Threads: a plain value; main thread.

#include <cstdint>

namespace Options {

class WindowVisibility
{
public:
    enum Bit : int {
        spectrogramPianoKeyboard = 0,
        spectrogramStaffView = 1,
        spectrogramTimeScale = 2,
        timeline = 3,
        secondaryTimeScale = 4,
        spectrumIntensityScale = 5,
        frequencyScale = 6,
        waveformPane = 7,
        reservedBit8 = 8,
        statusBar = 10,
        videoPane = 11,
        reservedBit12 = 12,
        shortTermAudioPane = 13,
        shortTermEggPane = 14,
        timelineAmplitudeScale = 15,
        eggHistoryPane = 16,
        spectrogramMarkers = 17,
        timelineMarkers = 18,
        waveformWorkingCopy = 19,
        timelineTimeScale = 20,
        spectrumPianoKeyboard = 21,
        spectrumStaffView = 22,
        secondaryTimeScalesOnAllPanes = 23,
        vibratoView = 27,
        spectrogramColorLegend = 28,
        reservedBit29 = 29,
    };

    /// Bits 0, 1, 2, 3, 5, 6, 8, 10, 17, 18 and 20.
    static constexpr std::uint32_t defaultBits = 1443183u;

    constexpr WindowVisibility() = default;
    constexpr explicit WindowVisibility(std::uint32_t bits) : m_bits(bits) {}

    constexpr std::uint32_t bits() const { return m_bits; }
    constexpr void setBits(std::uint32_t bits) { m_bits = bits; }
    constexpr bool isSet(Bit bit) const { return (m_bits >> bit) & 1u; }
    /// Stores `on` into the bit and leaves the others.
    constexpr void set(Bit bit, bool on)
    {
        if (on)
            m_bits |= 1u << bit;
        else
            m_bits &= ~(1u << bit);
    }

    constexpr bool operator==(const WindowVisibility&) const = default;

    // ---- one setter per bit ----
    void setSpectrogramPianoKeyboard(bool on) { set(spectrogramPianoKeyboard, on); }
    void setSpectrogramStaffView(bool on) { set(spectrogramStaffView, on); }
    void setSpectrogramTimeScale(bool on) { set(spectrogramTimeScale, on); }
    void setTimeline(bool on) { set(timeline, on); }
    void setSecondaryTimeScale(bool on) { set(secondaryTimeScale, on); }
    void setSpectrumIntensityScale(bool on) { set(spectrumIntensityScale, on); }
    void setFrequencyScale(bool on) { set(frequencyScale, on); }
    void setWaveformPane(bool on) { set(waveformPane, on); }
    void setReservedBit8(bool on) { set(reservedBit8, on); }
    void setStatusBar(bool on) { set(statusBar, on); }
    void setVideoPane(bool on) { set(videoPane, on); }
    void setReservedBit12(bool on) { set(reservedBit12, on); }
    void setShortTermAudioPane(bool on) { set(shortTermAudioPane, on); }
    void setShortTermEggPane(bool on) { set(shortTermEggPane, on); }
    void setTimelineAmplitudeScale(bool on) { set(timelineAmplitudeScale, on); }
    void setEggHistoryPane(bool on) { set(eggHistoryPane, on); }
    void setSpectrogramMarkers(bool on) { set(spectrogramMarkers, on); }
    void setTimelineMarkers(bool on) { set(timelineMarkers, on); }
    void setWaveformWorkingCopy(bool on) { set(waveformWorkingCopy, on); }
    void setTimelineTimeScale(bool on) { set(timelineTimeScale, on); }
    void setSpectrumPianoKeyboard(bool on) { set(spectrumPianoKeyboard, on); }
    void setSpectrumStaffView(bool on) { set(spectrumStaffView, on); }
    void setSecondaryTimeScalesOnAllPanes(bool on) { set(secondaryTimeScalesOnAllPanes, on); }
    void setVibratoView(bool on) { set(vibratoView, on); }
    void setSpectrogramColorLegend(bool on) { set(spectrogramColorLegend, on); }
    void setReservedBit29(bool on) { set(reservedBit29, on); }
    /// The short-term audio and EGG panes together (bits 13 and 14).
    void setBits13And14(bool on)
    {
        set(shortTermAudioPane, on);
        set(shortTermEggPane, on);
    }

    /// The secondary time scale is drawn: bit 4, and either bit 23 or the waveform pane (bit 7).
    constexpr bool isWaveTimeScaleShown() const
    {
        return isSet(secondaryTimeScale) && (isSet(secondaryTimeScalesOnAllPanes) || isSet(waveformPane));
    }

private:
    std::uint32_t m_bits = defaultBits;
};

} // namespace Options
