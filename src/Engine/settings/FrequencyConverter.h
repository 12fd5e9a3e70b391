#pragma once
// Frequencies to notes of the equal-tempered scale and back: the nearest note, its name in the
// chosen notation (NoteNotation.h) with sharps or flats, its deviation in cents, and the place of
// its key on a piano keyboard drawn along a frequency axis (LinLogConverter gives the mapping).
//
// Settings, persisted as the element "Freq" with the attributes in this order:
//   a1Freq             double, Hz  frequency of the concert A, note index 57 (constructor argument)
//   notation           int 0..3    NoteNotation (default 1, Scientific)
//   useSharpAccidental bool        names with sharps (true, default) or flats
//
// Notes: 157 entries, index 0..156; index 0 is the C 57 semitones below the concert A (16.352 Hz
// at 440 Hz), index 156 the C thirteen octaves above it. Key positions are in key units of a
// quarter white key, 28 per octave, unit 0 at the lowest note; a natural's key spans 4 units from
// its position, a note with an accidental lies 3 units above its natural.
//
// The derived tables are rebuilt by buildNoteTables() (and readXML); whoever writes a1Freq or
// useSharpAccidental directly, or calls setNotation, calls buildNoteTables() afterwards. Every
// lookup clamps or computes out-of-table indices, so no frequency (NaN, negative, huge) and no
// concert pitch indexes outside a table.
//
// Threads: no lock. The settings are written on the main thread (settings page, profile loading);
// readers take the tables as they stand.

#include "Engine/settings/LoadableFromXML.h"

#include <QString>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LinLogConverter;

class FrequencyConverter : public LoadableFromXML
{
public:
    static constexpr int numNotes = 157;
    static constexpr int highestNoteIndex = 156;
    static constexpr int concertAIndex = 57;
    /// Key units stored in the key-unit table: u = -1 .. 391 at slot u + 1.
    static constexpr int numKeyUnits = 393;
    static constexpr int lowestKeyUnit = -1;
    /// The note lists of the note choosers run from this index down to 0.
    static constexpr int highestListedNote = 120;

    /// Frequency of the concert A in Hz. Write it, then call buildNoteTables().
    double a1Freq;
    /// Sharp (true) or flat names. Write it, then call buildNoteTables().
    bool useSharpAccidental = true;

    /// Notation 1, sharps, tables built for `a1Freq` (Hz).
    explicit FrequencyConverter(double a1Freq = 440.0);
    FrequencyConverter(const FrequencyConverter&) = default;
    FrequencyConverter& operator=(const FrequencyConverter&) = default;
    ~FrequencyConverter() override;

    /// The user's converter (440 Hz, notation 1, sharps until settings are loaded); built on first
    /// use, destroyed at exit. The profile loads and saves it as "Freq".
    static FrequencyConverter& getInstance();
    /// A converter built the same way and never changed: the fixed reference for note indices and
    /// cents that must not depend on the user's settings.
    static const FrequencyConverter& getStandardInstance();

    /// Rebuilds every derived table and both note lists from the three settings.
    void buildNoteTables();
    /// Stores n when it is 0..3; other values are ignored. Does not rebuild the tables.
    void setNotation(unsigned n);
    int getNotation() const { return m_notation; }

    /// "a1Freq" (kept when absent, empty, not finite or not above 0), "notation" (outside 0..3
    /// reads as 1; absent or empty gives 1, or keeps the value in merge mode), "useSharpAccidental"
    /// (absent or empty keeps the value); then the tables are rebuilt.
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "Freq"; }

    // ---- notes of frequencies ----
    /// The index of the nearest note, 0..156 (0 for f <= 0 and NaN). With snapToNatural a note
    /// with an accidental becomes the neighbour nearer in Hz (a tie goes up).
    int getNoteIndex(double frequency, bool snapToNatural) const;
    /// The frequency of the nearest note (no snapping).
    double roundToNoteFrequency(double frequency) const;
    /// The name of a note (sharp or flat table by useSharpAccidental); the index is clamped to 0..156.
    const std::string& getNoteName(int index) const;
    QString getNoteNameQ(int index) const;
    /// Row of the nearest note in getAllNoteList(), -1 above index 120.
    int getNoteListRow(double frequency) const;
    int getNoteListIndex(double frequency) const { return getNoteListRow(frequency); }
    /// Row of the nearest natural note (snapping as getNoteIndex) in getNaturalNoteList(), -1 above 120.
    int getNaturalNoteListRow(double frequency) const;

    /// Name of the nearest note into `name`, its deviation in cents into `cents`; returns the
    /// deviation rounded half away from zero.
    int getNoteAndCents(double frequency, std::string& name, float& cents) const;
    /// Writes "<name><+|-><|cents| as %2i>ct " (e.g. "A4+20ct ") into buffer (size bytes, always
    /// terminated when size > 0); returns the length written.
    int formatNoteAndCents(double frequency, char* buffer, std::size_t size) const;
    /// The frequency of the first note whose sharp name equals `text` exactly; 0.0 when none does.
    double frequencyForNoteName(std::string_view text) const;
    /// Cents of f above the lowest note (index 0).
    double centsAboveLowestNote(double frequency) const;
    /// Cents between pixel 1 and pixel n + 1 of the converter's axis (0 when a linear axis has no
    /// positive frequency at either pixel).
    double centsOverPixels(int n, const LinLogConverter& converter) const;
    /// "mi0" in the Solfège notation, "C0" otherwise: a sample text for measuring label widths.
    std::string getLowestNoteSample() const;

    // ---- keys on an axis (u in key units; a key position, + 2 for a white key's centre, + 4 for
    //      its upper edge) ----
    /// The pixel of the key-unit frequency at u along the converter's axis.
    double getNoteScaleValue(int u, const LinLogConverter& converter) const;
    /// That pixel rounded half away from zero; the exact one into *exact when given.
    int getNotePixelBounds(int u, const LinLogConverter& converter, double* exact = nullptr) const;
    /// The rounded pixel counted from the other end of the axis (pixelEnd - 1 - p + pixelOrigin).
    int getNotePixel(int u, const LinLogConverter& converter) const;
    /// The exact pixel counted from the other end.
    double getNotePixelF(int u, const LinLogConverter& converter) const;
    /// The same for a fractional key unit: direct and counted from the other end.
    double getUnitScaleValue(double u, const LinLogConverter& converter) const;
    double getUnitPixelF(double u, const LinLogConverter& converter) const;

    // ---- tables ----
    /// a1Freq × 2^((index - 57) / 12); indices outside 0..156 are computed, not looked up.
    double getNoteFrequency(int index) const;
    double getLowestNoteFrequency() const { return m_lowestNoteFrequency; }
    /// Key position of a note (index clamped to 0..156).
    int getKeyPosition(int index) const;
    /// Frequency at key unit u: lowest note × 2^(u / 28) (table for -1..391, computed outside).
    double getKeyUnitFrequency(int u) const;
    /// Ordinal among the natural notes, -1 for a note with an accidental (index clamped).
    int getNaturalIndex(int index) const;
    /// Key position + 2 of the k-th natural note; 0 for k beyond the naturals and outside 0..156.
    int getNaturalKeyCentre(int k) const;
    /// Natural note indices from 120 down to 0 (71), every index from 120 down to 0 (121).
    const std::vector<int>& getNaturalNoteList() const { return m_naturalNoteList; }
    const std::vector<int>& getAllNoteList() const { return m_allNoteList; }

private:
    /// Nearest note without snapping, clamped to 0..156.
    int nearestIndex(double frequency) const;
    static int clampIndex(int index);

    int m_notation = 1;

    std::array<double, numNotes> m_noteFrequency{};
    double m_lowestNoteFrequency = 0.0;
    std::array<int, numNotes> m_keyPosition{};
    std::array<double, numKeyUnits> m_keyUnitFrequency{};
    std::array<int, numNotes> m_naturalIndex{};
    std::array<int, numNotes> m_naturalKeyCentre{};
    std::array<std::string, numNotes> m_sharpNames;
    std::array<std::string, numNotes> m_flatNames;
    std::array<QString, numNotes> m_sharpNamesQ;
    std::array<QString, numNotes> m_flatNamesQ;
    std::vector<int> m_naturalNoteList;
    std::vector<int> m_allNoteList;
};
