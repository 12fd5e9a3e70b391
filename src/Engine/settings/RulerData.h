#pragma once
// RulerData: the rulers drawn across the frequency views and scales (and, in a second instance, the
// amplitude scale).
//
//   indexedRulers  lines that follow the tone generator's enabled resonances; each keeps the
//                  number of its resonance (0 = the first) and is labelled f with subscript R and
//                  that number (getRulerLabel). Sorted by value after reading.
//   freeRulers     lines the user placed; kept sorted by value.
// A value is a frequency in Hz, or for amplitude rulers the amplitude (linear, or in dB for the
// indexed rulers while inDecibels is set).
//
// XML, element "RulerData": one "Ruler" child per ruler, the indexed ones first, with
//   "f" the value (settings float form), "i" the resonance number (indexed rulers only; a ruler
//   without it is a free ruler), "d" the intensity (indexed rulers, only when above -10000).
// Reading drops rulers whose value is not a finite number above 0.
//
// activeRuler points into one of the two lists (the ruler being dragged, or the one a context
// menu was opened on). The operations here keep it pointing at the same ruler when they move
// entries, and clear it when its ruler goes away or the lists are rebuilt. Code that changes the
// vectors directly must clear it itself.
//
// Threads: the ruler lists belong to the main thread; the views read the pixel positions they
// wrote while drawing under the engine lock. The label cache (getRulerLabel...) is process-wide,
// guarded by its own mutex, and its texts live until the process ends.

#include "Engine/generator/FilterParamBase.h"
#include "Engine/settings/LoadableFromXML.h"

#include <QFont>
#include <QStaticText>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

class RulerData : public LoadableFromXML
{
public:
    /// Intensity value meaning "no intensity".
    static constexpr float noIntensity = -10000.0f;

    /// One ruler.
    struct Entry
    {
        /// Frequency in Hz (amplitude rulers: the amplitude, linear or in dB).
        float value = 0.0f;
        /// Intensity shown with an indexed ruler (dB); noIntensity for none.
        float intensity = noIntensity;
        /// Resonance number of an indexed ruler (0 is the first); -1 for a free ruler.
        int index = -1;
        /// Pixel positions the views of the first and second kind store when they draw the ruler.
        int pixelA = 0;
        int pixelB = 0;
        int reserved = -1;
    };

    RulerData();
    /// Copies the lists and inDecibels; the copy has no active ruler.
    RulerData(const RulerData& other);
    RulerData& operator=(const RulerData& other);
    ~RulerData() override;

    /// No active ruler and no indexed rulers; with alsoFree no free rulers either.
    void clear(bool alsoFree);

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    /// "RulerData".
    std::string getElementName() const override;
    /// One "Ruler" child with "f" only per free ruler.
    void writeFreeRulers(XmlElement element) const;

    /// No active ruler; indexedRulers becomes one entry per enabled resonance among the first
    /// `count` of the list (count is limited to the list's size), in list order, each with the
    /// resonance's frequency and intensity and its position in the list as index.
    /// Resonance is Options::FilterParamBase or a type derived from it.
    template <typename Resonance>
    void rebuildIndexedRulers(const std::vector<Resonance>& resonances, int count);

    /// Inserts a free ruler before the first free ruler whose value is not below `value`.
    void addFreeRuler(float value);
    /// Appends an indexed ruler (no intensity) without sorting.
    void addIndexedRuler(int index, float value);
    /// No active ruler; freeRulers becomes a copy of `list` (taken as it is, not re-sorted).
    void setFreeRulers(const std::vector<Entry>& list);
    /// With ensureTwo, indexedRulers is first extended to two entries (new ones get their position
    /// as index and no intensity); then the first entry's value becomes `first` and the second's,
    /// when there is one, `second`.
    void setFirstTwoValues(bool ensureTwo, float first, float second);
    /// Sort by value, ascending (rulers of equal value keep their order).
    void sortIndexedRulers();
    void sortFreeRulers();

    /// The ruler, indexed ones first and then free ones, whose stored pixel position (pixelB for
    /// column 1, pixelA otherwise) is nearest `position`; among equal distances the later one
    /// scanned. Answers it when the distance is at most noteSliderGrabDistance, else nullptr.
    /// `distance` (optional) receives the best distance found, 10000 when no ruler is nearer.
    Entry* findNearestRuler(int position, int column, int* distance = nullptr);
    /// Removes the entry from whichever list holds it (indexedRulers searched first); an entry
    /// of neither list is ignored.
    void removeRuler(const Entry* entry);
    /// Converts the indexed rulers' values to dB (20 log10 v) or back (10^(v / 20)) when `flag`
    /// differs from inDecibels; a value whose result is not a finite float stays as it is.
    void setDecibels(bool flag);

    /// Sets `font` to the font of the ruler labels: font-table entry 0 ("Slider Labels") of the
    /// current table at 1.2 times its size, multiplied by the display scale factor when `scaled`
    /// is set (FontTable::Font::toQFont). Main thread (reads the current font table).
    static void getRulerLabelFont(QFont& font, bool scaled);
    /// The cached label "<i>f</i><sub>R<number></sub>" (rich text, aggressive caching), built on
    /// the first request and prepared for `font` (identity transform) when one is given then;
    /// later requests answer the same object whatever font they pass.
    static const QStaticText& getRulerLabel(int number, const QFont* font = nullptr);
    /// The same with ": " after it.
    static const QStaticText& getRulerLabelWithColon(int number, const QFont* font = nullptr);
    /// The label "<i>f</i><sub>R<number></sub>" from the caller's own cache (built there on the
    /// first request, prepared for `font` when one is given). Thread: the cache's owner's.
    static const QStaticText& getLabelText(std::map<int, QStaticText>& cache, int number, const QFont* font);

    std::vector<Entry> indexedRulers;
    std::vector<Entry> freeRulers;
    /// The ruler being dragged or acted on; nullptr for none.
    Entry* activeRuler = nullptr;
    /// The values of indexedRulers are in dB.
    bool inDecibels = false;

private:
    static Entry makeIndexedEntry(int index, const Options::FilterParamBase& resonance);
    /// Where activeRuler points: its list (nullptr for none) and position.
    struct ActivePosition
    {
        std::vector<Entry>* list = nullptr;
        std::size_t index = 0;
    };
    ActivePosition activePosition();
    void sortList(std::vector<Entry>& list);
};

template <typename Resonance>
void RulerData::rebuildIndexedRulers(const std::vector<Resonance>& resonances, int count)
{
    static_assert(std::is_base_of_v<Options::FilterParamBase, Resonance>,
                  "resonances must be tone-generator filter parameters");
    activeRuler = nullptr;
    indexedRulers.clear();
    const int n = std::clamp(count, 0, static_cast<int>(resonances.size()));
    for (int i = 0; i < n; ++i) {
        const Options::FilterParamBase& resonance = resonances[static_cast<std::size_t>(i)];
        if (resonance.enabled)
            indexedRulers.push_back(makeIndexedEntry(i, resonance));
    }
}
