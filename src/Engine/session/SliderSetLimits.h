#pragma once
// SliderSetLimits: how many notes, and lines of those notes, a slider set is built with from
// outside input (a note-slider layout, a project's project.xml, a MIDI file). A built note costs
// about 1.2 KB and each of its lines about 150 bytes more, so a small file of many notes, or of
// notes with thousands of overtones each, would otherwise take gigabytes. The counts are taken
// before any slider is built, and input beyond them is refused with a message that names them.
//
// Threads: no state; any thread.

#include "platform/xml/XmlElementLimits.h"

#include <cstddef>
#include <string>

class SliderSnapshot;
class XmlElement;

class SliderSetLimits
{
public:
    /// Notes of a set, both of its lists together. Ten minutes of singing at ten notes a second
    /// is 6,000 notes, and a whole MIDI score some ten thousands; 100,000 is far above any layout,
    /// project or imported MIDI file and builds about 120 MB.
    static constexpr std::size_t maxNotes = 100000;
    /// Lines of all notes together: each note has its fundamental and its overtone and undertone
    /// lines. A thousand notes with 30 lines each is 31,000 lines; 500,000 is far above that (and
    /// room for a few notes with the most lines a note may have) and builds about 75 MB.
    static constexpr std::size_t maxLines = 500000;

    /// The elements that become notes ("Note" and "Slider"), at most maxNotes, for the parser's
    /// count of a document that holds one slider set.
    static XmlElementLimits::Group noteElements();

    /// Empty when `notes` notes with `lines` lines in all lie within the limits; otherwise a
    /// message that names the first count beyond its limit ("There are more than 100000 notes,
    /// the most a slider set can hold.").
    static std::string violation(std::size_t notes, std::size_t lines);
    /// The same for the notes a "SliderData" element holds in its "Notes" and "Sliders" lists,
    /// with the line counts they ask for (clamped as the sliders clamp them).
    static std::string violation(const XmlElement& sliderData);
    /// The same for the entries of a snapshot.
    static std::string violation(const SliderSnapshot& snapshot);
};
