#pragma once
// The process-wide table of fixed user-visible texts, fetched by id in the current UI language.
//
// Code that has no translation context of its own (undo-command names, messages, progress
// captions, settings captions, ...) asks the current table for a text by StringTable::StringID.
// The same table translates the names, descriptions and categories of built-in content
// (presets, schemas, charts, colour maps, schemes), which settings files store in English.
//
// Placeholders: some texts carry printf conversions (%s a UTF-8 C string, %d/%i an int,
// %.1f/%.2f/%.3f a double) and are filled by formatText/formatStdText/formatTableText; others carry
// Qt's numbered %1, %2, %3 and are fetched with getText/getString and filled with QString::arg.
// The comment beside each id shows its English text. An id outside 0 to 235 gives the empty text.
//
// Threads: main thread only. The current-table pointer is a plain pointer; a refill (loadTexts)
// while another thread reads a text is not allowed.

#include <QString>

#include <string>

class StringTable
{
public:
    /// Text ids; the values run from 0 to 235 without gaps.
    enum StringID : int {
        STR_MONO = 0, // "Mono"
        STR_STEREO = 1, // "Stereo"
        STR_N_CHANNELS = 2, // "%i channels"
        STR_SECONDS = 3, // "Seconds"
        STR_MINUTES = 4, // "Minutes"
        STR_HOURS = 5, // "Hours"
        STR_TIME_REMAINING = 6, // "%.1f %s remaining (%s)"
        STR_MB = 7, // "MB"
        STR_GB = 8, // "GB"
        STR_N_HOURS_MINUTES = 9, // "%d hours and %d minutes"
        STR_ONE_HOUR_MINUTES = 10, // "1 hour and %d minutes"
        STR_N_MINUTES = 11, // "%d minutes"
        STR_BITS16 = 12, // "16 Bit"
        STR_BITS24 = 13, // "24 Bit"
        STR_BITS32_INT = 14, // "32 Bit Integer"
        STR_BITS32_FLOAT = 15, // "32 Bit Float"
        STR_UNDO_DELETE = 16, // "Delete %s - %s"
        STR_UNDO_CROP = 17, // "Crop to %s - %s"
        STR_UNDO_CROP_SEGMENTS = 18, // "Crop segments to initial %s"
        STR_UNDO_CUT = 19, // "Cut %s - %s"
        STR_UNDO_COPY = 20, // "Copy %s - %s"
        STR_UNDO_PASTE_AT = 21, // "Paste at %s"
        STR_UNDO_PASTE_OVER = 22, // "Paste over %s - %s"
        STR_UNDO_PASTE_OVERLAY = 23, // "Paste overlay items"
        STR_UNDO_RECORD = 24, // "Record %s - %s"
        STR_TAKE_N = 25, // "take %d"
        STR_UNDO_SILENCE = 26, // "Silence %s - %s"
        STR_UNDO_REVERSE = 27, // "Reverse %s - %s"
        STR_UNDO_NORMALIZE = 28, // "Normalize %s - %s"
        STR_UNDO_SPECTRAL_FILTER = 29, // "Apply spectral filter %s - %s"
        STR_UNDO_FADE_IN = 30, // "Fade in %s - %s"
        STR_UNDO_FADE_OUT = 31, // "Fade out %s - %s"
        STR_UNDO_INSERT_SILENCE = 32, // "Insert silence at %s"
        STR_UNDO_INSERT_GENERATED_AT = 33, // "Insert generated sound at %s"
        STR_UNDO_INSERT_GENERATED = 34, // "Insert generated sound"
        STR_SOUND_N = 35, // "Sound %d"
        STR_UNDO_ADD_SECOND_TRACK = 36, // "Add second audio track"
        STR_UNDO_REMOVE_ADDED_TRACK = 37, // "Remove added audio track"
        STR_UNDO_ADJUST_TRACK_OFFSET = 38, // "Adjust track offset"
        STR_UNDO_NORMALIZE_SOUND = 39, // "Normalize sound"
        STR_UNDO_CHANGE_MARKER_TEXT = 40, // "Change marker text"
        STR_UNDO_ADD_MARKER = 41, // "Add new marker"
        STR_UNDO_DELETE_MARKERS = 42, // "Delete selected marker(s)"
        STR_UNDO_MERGE_MARKERS = 43, // "Merge selected markers"
        STR_UNDO_MARKERS_FROM_SLIDERS = 44, // "Add markers from selected sliders"
        STR_UNDO_INSERT_SLIDER = 45, // "Insert note slider"
        STR_UNDO_DELETE_SLIDER = 46, // "Delete note slider"
        STR_UNDO_DELETE_SLIDERS = 47, // "Delete selected note sliders"
        STR_UNDO_SLIDER_FREQUENCY = 48, // "Change note slider frequency"
        STR_UNDO_MOVE_SLIDER = 49, // "Move note slider"
        STR_UNDO_RESIZE_SLIDER = 50, // "Resize note slider"
        STR_UNDO_SPACE_SLIDERS = 51, // "Space note sliders evenly"
        STR_UNDO_NUM_OVERTONES = 52, // "Change number of overtones"
        STR_UNDO_NUM_UNDERTONES = 53, // "Change number of undertones"
        STR_UNDO_SLIDERS_FROM_ANALYSIS = 54, // "Create Note Sliders from Analysis"
        STR_UNDO_LOAD_SLIDER_LAYOUT = 55, // "Load note slider layout"
        STR_UNDO_IMPORT_MIDI_NOTES = 56, // "Import MIDI file as notes"
        STR_ERROR = 57, // "Error"
        STR_ERR_PASTE_FORMAT_MISMATCH = 58, // "The source file and the target file have different channe..."
        STR_ERR_DISPLAY_MEMORY = 59, // "There is not enough display memory to create a window of ..."
        STR_ERR_TARGET_NOT_CREATED = 60, // "The target file '%1' could not be created."
        STR_ERR_MICROPHONE_DENIED = 61, // "Access to microphone denied."
        STR_ERR_FILE_TOO_LARGE = 62, // "Cannot open file because it is too large."
        STR_ERR_TOO_MANY_CHANNELS = 63, // "Cannot open file with more than 2 channels. Supported for..."
        STR_ERR_OLD_METADATA_DB = 64, // "The file hvMetaData.db is from an old version of this sof..."
        STR_ERR_FILE_NOT_FOUND = 65, // "File does not exist."
        STR_PROGRESS_LOADING_FILE = 66, // "Loading file into memory"
        STR_PROGRESS_ENCODING = 67, // "Encoding compressed file"
        STR_ERR_NO_PLAYBACK_DEVICE = 68, // "Cannot start playback because there is no playback device."
        STR_ERR_NO_RECORDING_DEVICE = 69, // "Cannot record because there are no recording devices pres..."
        STR_PROGRESS_DOWNLOADING_VIDEO = 70, // "Downloading video"
        STR_PROGRESS_WRITING_FILE = 71, // "Writing file contents to disk"
        STR_PROGRESS_DECODING = 72, // "Decoding compressed file"
        STR_PROGRESS_LOADING_PEAKS = 73, // "Loading peak data"
        STR_PROGRESS_PITCH_CACHE = 74, // "Build pitch cache"
        STR_RANGE_DESCRIPTION = 75, // "%s-%s / %i-%i Hz; %s"
        STR_IMPORTED_PROFILE = 76, // "Imported Profile"
        STR_MANY_COMPONENTS = 77, // "many components"
        STR_PROFILE_FREQUENCY_SCALE = 78, // "Frequency Scale"
        STR_PROFILE_TIME_ZOOM = 79, // "Time Zoom"
        STR_PROFILE_ANALYZER_VIEW = 80, // "Analyzer View"
        STR_PROFILE_INNER_LAYOUT = 81, // "Inner Window Layout"
        STR_PROFILE_TOOLBARS = 82, // "Toolbars"
        STR_PROFILE_ALL_SETTINGS = 83, // "All user settings"
        STR_PROFILE_COLORMAP = 84, // "Spectrum Colormap"
        STR_PROFILE_FONTS_COLORS = 85, // "Fonts and Colors"
        STR_PROFILE_SHORTCUTS = 86, // "Keyboard Shortcuts"
        STR_PROFILE_SLIDER_SETTINGS = 87, // "Slider Settings"
        STR_PROFILE_SLIDER_LAYOUT = 88, // "Slider Layout"
        STR_PROFILE_RULERS_FILTERS = 89, // "Rulers and Filters"
        STR_PROFILE_ANALYZER_SETTINGS = 90, // "Analyzer Settings"
        STR_PROFILE_FUNDAMENTAL_RANGES = 91, // "Fundamental Ranges"
        STR_PROFILE_STATISTICS_PANEL = 92, // "Statistics Panel"
        STR_PROFILE_OUTER_LAYOUT = 93, // "Outer Window Layout"
        STR_PROFILE_POINTER_SELECTION = 94, // "Pointer & Selection"
        STR_AXIS_FREQUENCY = 95, // "Frequency"
        STR_AXIS_INTENSITY = 96, // "Intensity"
        STR_AXIS_NOTE = 97, // "Note"
        STR_NO_MIDI_INPUT = 98, // "no MIDI input"
        STR_NO_MIDI_OUTPUT = 99, // "no MIDI output"
        STR_LABEL_PITCH = 100, // "Pitch:"
        STR_LABEL_CURSOR = 101, // "Cursor:"
        STR_LABEL_SPECTRUM = 102, // "Spectrum:"
        STR_LABEL_SPECTROGRAM = 103, // "Spectrogram:"
        STR_LABEL_SPECTRUM_SMOOTHED = 104, // "Spectrum (smoothed):"
        STR_LABEL_LTAS = 105, // "LTAS:"
        STR_LABEL_LTAS_SMOOTHED = 106, // "LTAS (smoothed):"
        STR_LABEL_MARKER = 107, // "Marker '%1':"
        STR_LABEL_MARKER_SMOOTHED = 108, // "Marker '%1' (smoothed):"
        STR_LABEL_SPECTRAL_PEAKS = 109, // "Spectral Peaks"
        STR_LABEL_HARMONICS = 110, // "Harmonics"
        STR_LABEL_MARKED_FREQUENCIES = 111, // "Marked Frequencies"
        STR_LABEL_TIME_POSITION = 112, // "Time Position:"
        STR_LABEL_SELECTION = 113, // "<strong>Selection:</strong>"
        STR_LABEL_LENGTH = 114, // "<strong>Length:</strong> %.3fs"
        STR_LABEL_PERIOD = 115, // "<strong>Period:</strong> %.3fs (<strong>Frequency:</stron..."
        STR_LABEL_MARKER_LTAS = 116, // "Long-Term Average Spectrum of<br/><strong>Marker</strong>"
        STR_HINT_SELECTION_VISIBLE = 117, // "<p>Please ensure that the selection is in the visible ran..."
        STR_PLANETARY_TONE = 118, // "Planetary Tone"
        STR_CHANNELS_MONO = 119, // "mono"
        STR_CHANNELS_STEREO = 120, // "stereo"
        STR_CHANNELS_MIXED_STEREO = 121, // "mixed stereo"
        STR_CHANNELS_LEFT = 122, // "left stereo channel"
        STR_CHANNELS_RIGHT = 123, // "right stereo channel"
        STR_CHANNELS_AUDIO_EGG = 124, // "Audio left; EGG right"
        STR_CHANNELS_EGG_AUDIO = 125, // "EGG left; Audio right"
        STR_DISPLAY_N = 126, // "Display %1"
        STR_RECORD_N = 127, // "Record %1"
        STR_SELECT_TEMP_FOLDER = 128, // "Select temp folder"
        STR_ASK_CREATE_TEMP_FOLDER = 129, // "The selected temp folder '%s' does not exist. Would you l..."
        STR_ERR_CREATE_FOLDER = 130, // "Could not create the folder '%s'. Please select another f..."
        STR_ERR_RECORDING_FORMAT = 131, // "The selected recording format is not supported by your so..."
        STR_PURE_SINE_WAVE = 132, // "Pure Sine Wave"
        STR_WINDOW_RECTANGLE = 133, // "Rectangle"
        STR_WINDOW_HAMMING = 134, // "Hamming"
        STR_WINDOW_HANN = 135, // "Hann"
        STR_WINDOW_BLACKMAN = 136, // "Blackman"
        STR_WINDOW_NUTTAL = 137, // "Nuttal"
        STR_WINDOW_BLACKMAN_NUTTALL = 138, // "Blackman-Nuttall"
        STR_WINDOW_BLACKMAN_HARRIS = 139, // "Blackman-Harris"
        STR_WINDOW_BARTLETT = 140, // "Bartlett"
        STR_WINDOW_DOLPH_CHEBYSHEV = 141, // "Dolph-Chebyshev"
        STR_WINDOW_FLAT_TOP = 142, // "Flat-Top"
        STR_WINDOW_HANN_POISSON = 143, // "Hann-Poisson"
        STR_WINDOW_GAUSSIAN = 144, // "Gaussian"
        STR_POINTS_PER_TRANSFORM = 145, // "(%i points per transform)"
        STR_MS_SAMPLES = 146, // "%1 ms, %2 samples"
        STR_NOTES_HELMHOLTZ = 147, // "Helmholtz   (C2-C,c-c5, Concert A = a1)"
        STR_NOTES_SCIENTIFIC = 148, // "Scientific     (C0-C7, Concert A = A4)"
        STR_NOTES_PIANO = 149, // "Piano with 88 Keys (A1-C88, Concert A = A49)"
        STR_NOTES_SOLFEGE = 150, // "Solfège - do re mi fa sol la si"
        STR_SET_DISPLAY = 151, // "Display"
        STR_SET_WAVEFORM = 152, // "Waveform"
        STR_SET_WAVEFORM_DECIBEL = 153, // "Waveform uses Decibel"
        STR_SET_SYMMETRIC_WAVEFORM = 154, // "Use symmetric waveform"
        STR_SET_SCALES = 155, // "Scales"
        STR_SET_VERTICAL_SCALE_LABELS = 156, // "Use vertical scale labels"
        STR_SET_SCALE_UNITS_ONLY = 157, // "Show only scale units (such as Hz or dB)"
        STR_SET_MARKERS = 158, // "Markers"
        STR_SET_MARKER_HEADS = 159, // "Draw marker heads on timeline"
        STR_SET_MARKERS_ABOVE_SPECTROGRAM = 160, // "Show markers above spectrogram."
        STR_SET_INITIAL_TIME_RANGE = 161, // "Initial Time Range (in seconds)"
        STR_SET_FIXED_TIMELINE_RANGE = 162, // "Fixed Timeline Range (in minutes)"
        STR_SET_INITIAL_NUM_SLIDERS = 163, // "Initial number of note sliders"
        STR_SET_TIMELINE_ON_TOP = 164, // "Show Timeline on top"
        STR_SET_SPECTRUM_DB_LINES = 165, // "Decibel distance for background lines on spectrum"
        STR_SET_NORMALIZED_DB_RANGE = 166, // "Decibel range of normalized spectrum"
        STR_SET_RECORDING = 167, // "Recording"
        STR_SET_SILENCE_AFTER_TAKE = 168, // "Insert silence after each take (in seconds)"
        STR_SET_AUTO_START_RECORDING = 169, // "Automatically start recording when program starts"
        STR_SET_CLEAR_RECORDING_MINUTES = 170, // "Clear recording after this many minutes and start over"
        STR_SET_SIGNAL_GENERATOR = 171, // "Signal Generator"
        STR_SET_PLAY_SIGNAL_WHILE_RECORDING = 172, // "Play signal while recording"
        STR_SET_WAVE_OUTPUT_DEVICE = 173, // "Wave Output Device"
        STR_SET_FREQUENCY_HZ = 174, // "Frequency (Hz)"
        STR_SET_SIGNAL_PHASE_RATIO = 175, // "Signal Phase Ratio"
        STR_SET_CURSOR_LINES = 176, // "Cursor Lines"
        STR_SET_TIME_CURSOR_LINE = 177, // "Show Time Cursor Line"
        STR_SET_PLAYBACK_CURSOR_LINE = 178, // "Show Playback Cursor Line"
        STR_SET_FREQUENCY_CURSOR_LINE = 179, // "Show Frequency Cursor Line"
        STR_SET_INTENSITY_CURSOR_LINE = 180, // "Show Intensity Cursor Line"
        STR_SET_CROSSHAIR_TIME_RANGE = 181, // "Show time range on crosshair"
        STR_SET_VOWEL_CHART = 182, // "Vowel Chart"
        STR_SET_FR1_MIN = 183, // "fR1 Min (Hz)"
        STR_SET_FR1_MAX = 184, // "fR1 Max (Hz)"
        STR_SET_FR2_MIN = 185, // "fR2 Min (Hz)"
        STR_SET_FR2_MAX = 186, // "fR2 Max (Hz)"
        STR_SET_HARMONIC_VOWELS = 187, // "Show harmonic vowels"
        STR_SET_AUDIO_PERFORMANCE = 188, // "Audio Performance"
        STR_SET_ENABLE_WASAPI = 189, // "Enable WASAPI Audio API"
        STR_SET_RECORDING_LATENCY = 190, // "Recording Latency (ms)"
        STR_SET_FILE_PLAYBACK_LATENCY = 191, // "File Playback Latency (ms)"
        STR_SET_FADE_DURATION = 192, // "Fade-In/Out Duration (ms)"
        STR_SET_TONE_GENERATOR = 193, // "Tone Generator"
        STR_SET_PLAYBACK_LATENCY = 194, // "Playback Latency (ms)"
        STR_SET_SYSTEM = 195, // "System"
        STR_SET_REOPEN_LAST_SESSION = 196, // "Reopen last session at startup"
        STR_SET_UNCOMPRESSED_CACHE = 197, // "Number of uncompressed files to cache"
        STR_SET_AUTO_CHECK_UPDATES = 198, // "Automatically check for updates"
        STR_SET_INPUT_LEVEL_METER = 199, // "Input Level Meter"
        STR_SET_ENABLE_MONITORING = 200, // "Enable monitoring"
        STR_SET_DISPLAYED_DB_RANGE = 201, // "Displayed range (in dB)"
        STR_SET_MAX_UPDATES_PER_SECOND = 202, // "Max. updates per second"
        STR_SET_PEAK_HISTORY = 203, // "Peak History (seconds)"
        STR_SET_FONTS = 204, // "Fonts"
        STR_SET_COLORS = 205, // "Colors"
        STR_SET_CATEGORY = 206, // "Category"
        STR_SET_SINGING_VOICE_RANGES = 207, // "Display Singing Voice Ranges"
        STR_SET_STAFF_LINES_CLEF = 208, // "Display staff lines and clef"
        STR_SET_CENT_RADIUS = 209, // "Cent Radius"
        STR_SET_REPEAT_OCTAVES = 210, // "Repeat all octaves"
        STR_SET_CENT_DISTANCE_LABELS = 211, // "Show cent distance on Slider labels"
        STR_SET_COLOR = 212, // "Color"
        STR_SET_PERIOD_PLUS_OCTAVE = 213, // "Period plus octave"
        STR_SET_OCTAVE = 214, // "Octave"
        STR_SET_DESCRIPTION = 215, // "Description"
        STR_ASK_REASSIGN_HOTKEY = 216, // "The hotkey '%s' is already used by the action '%s'. Do yo..."
        STR_PROGRESS_SAVING_FILE = 217, // "Saving file"
        STR_PROGRESS_OPENING_FILE = 218, // "Opening file"
        STR_NO_SPECTRAL_PEAKS = 219, // "No Spectral Peaks found."
        STR_UPDATES_PER_SECOND = 220, // "%1 updates / second (%2 ms, %3 samples)"
        STR_INTERNAL_SYNTHESIZER = 221, // "Internal software synthesizer"
        STR_ERR_FILE_EMPTY = 222, // "File is empty."
        STR_HINT_EGG_CHANNELS = 223, // "Please change the channel display to "L:Audio R:EGG" or "..."
        STR_NOT_AVAILABLE = 224, // "n/a"
        STR_NONE = 225, // "None"
        STR_GAUSSIAN = 226, // "Gaussian"
        STR_STAT_PITCH = 227, // "Pitch:"
        STR_STAT_MEAN_PITCH = 228, // "Mean Pitch:"
        STR_STAT_MEAN_PITCH_AT_POS = 229, // "Mean Pitch at pos:"
        STR_STAT_MEAN_VIBRATO_RATE = 230, // "Mean Vibrato Rate:"
        STR_STAT_MEAN_VIBRATO_EXTENT = 231, // "Mean Vibrato Extent:"
        STR_STAT_VIBRATO_RATE = 232, // "Vibrato Rate:"
        STR_STAT_VIBRATO_EXTENT = 233, // "Vibrato Extent:"
        STR_STAT_VIBRATO_JITTER = 234, // "Vibrato Jitter:"
        STR_STAT_VIBRATO_SHIMMER = 235, // "Vibrato Shimmer"
    };

    /// Number of texts in every table.
    static constexpr int Count = 236;

    /// The current table, or nullptr before one exists (the application object owns it).
    static StringTable* instance();

    /// The current table's text for `id`, like tableText (empty while no table is installed).
    static QString text(StringID id);

    /// The id's text in UTF-8 replaces `text`.
    virtual void getStdText(StringID id, std::string& text) = 0;
    /// The id's text used as a printf format with the variable arguments; UTF-8 into `text`.
    template <class... Args>
    void formatStdText(StringID id, std::string& text, Args... args)
    {
        formatStdTextTo(id, &text, args...);
    }
    /// The id's text used as a printf format with the variable arguments, into `text`.
    template <class... Args>
    void formatText(StringID id, QString& text, Args... args)
    {
        formatTextTo(id, &text, args...);
    }
    /// The display form of a built-in content name (UTF-8 in, UTF-8 out). Returns the name
    /// unchanged when no translation is known or while the settings-loading flag is set.
    virtual std::string translateContentName(const std::string& name) = 0;
    /// The id's text into `text` (an implicitly shared copy).
    virtual void getText(StringID id, QString& text) = 0;
    /// The id's text.
    virtual QString getString(StringID id) const = 0;
    /// (Re)fills the table for the translators installed at this moment.
    virtual void loadTexts() = 0;

protected:
    // The C-variadic forms behind formatStdText and formatText. The out text comes by pointer:
    // va_start on a reference parameter is undefined behaviour.
    virtual void formatStdTextTo(StringID id, std::string* text, ...) = 0;
    virtual void formatTextTo(StringID id, QString* text, ...) = 0;

    StringTable() = default;
    // Never destroyed through this interface, hence not virtual.
    ~StringTable() = default;
    StringTable(const StringTable&) = default;
    StringTable& operator=(const StringTable&) = default;

    /// Makes `table` the current table (nullptr: no table).
    static void setInstance(StringTable* table);
};

/// The current table's text for `id`; empty while no table is installed.
QString tableText(StringTable::StringID id);

/// The current table's text for `id` used as a printf format with the variable arguments
/// (%s takes a UTF-8 C string, %d/%i an int, %f a double); empty while no table is installed.
QString formatTableText(StringTable::StringID id, ...);
