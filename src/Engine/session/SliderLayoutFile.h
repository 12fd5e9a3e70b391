#pragma once
// SliderLayoutFile: note-slider layout files (".hv"): a settings profile (root "Harvelin") holding
// a slider set's whole "SliderData" element and, beside it, the element of the view's frequency
// axis converter.
//
// Loading is all or nothing: the file is parsed and checked before any record reads from it, so
// a file that is not a layout, or one whose slider counts lie outside their limits (a negative
// "numSliders"; an overtone or undertone count outside 0..Slider::maxLineCount), is refused with
// a message and the current sliders and converter stay as they are. So is a file of more notes
// or lines than a slider set is built with (SliderSetLimits): a text of far more elements than
// that is refused by the parser before any tree is built, the rest before any slider is.
// A path that names no regular file (a pipe, a device, a folder) is refused unread (IOException).
// Saving replaces the file atomically: a failed save leaves the previous file intact.
//
// Errors: std::runtime_error with unrecognizedFileType or the limit message; the XML layer's
// exceptions (parse errors, a newer release version, IOException on saving) pass through.
//
// Threads: main thread (the records are the main thread's).

#include <string>

class LoadableFromXML;
class SliderData;
class XmlElement;

class SliderLayoutFile
{
public:
    /// The message of a file that holds no slider set.
    static constexpr const char* unrecognizedFileType = "Unrecognized file type";

    /// Reads the layout at `path` into `sliders` and, when given, `converter`.
    static void load(const std::string& path, SliderData& sliders, LoadableFromXML* converter);
    /// Writes `sliders` (and `converter` when given) as a layout file at `path`.
    static void save(const std::string& path, SliderData& sliders, LoadableFromXML* converter);
    /// Empty when every count of the "SliderData" element lies within its limits; otherwise a
    /// message that names the first value that does not.
    static std::string findLimitViolation(const XmlElement& sliderData);
};
