#pragma once
// SearchHistoryData: the marker search settings: the recent search terms with their options, the
// options of a new search, and the set of marker kinds that are shown.
//
// Element "SearchTerms":
//   <SearchTerms flags="4" types="7">
//     <Term term="TEXT" flags="4"/>      one per term, oldest first, at most 50
//   </SearchTerms>
//
// Search flags (of the record and of each term): bits 0 and 1 are search options passed on as
// they are (a query with an empty text uses none of them); bits 2 and 3 hold the match mode:
// mode 0 is stored as 4, mode 1 as 8, any other mode as neither.
// types: bit 0 shows markers of kind 0 (range markers), bit 1 those of kind 5 (point markers),
// bit 2 those of kind 1 (take markers); markers of any other kind are always shown.
//
// Reading keeps the newest 50 terms of a longer list, so a stored history never grows past the
// length that addTerm keeps.
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <cstddef>
#include <string>
#include <vector>

class SearchHistoryData : public LoadableFromXML
{
public:
    /// The most terms the history keeps.
    static constexpr std::size_t maxTerms = 50;
    /// Match-mode bits of the flags.
    static constexpr unsigned int matchModeMask = 4u | 8u;

    struct Term {
        std::string term;
        unsigned int flags = 4;
        /// Clears bits 2 and 3, then sets 4 for mode 0 and 8 for mode 1.
        void setMatchMode(int mode);
        bool operator==(const Term&) const = default;
    };

    /// Recent search terms, oldest first.
    std::vector<Term> terms;
    /// Options of a new search.
    unsigned int flags = 4;
    /// Bit set of the marker kinds shown (see above).
    unsigned int types = 7;

    SearchHistoryData() = default;
    SearchHistoryData(const SearchHistoryData&) = default;
    SearchHistoryData& operator=(const SearchHistoryData&) = default;
    ~SearchHistoryData() override;

    /// Kind 0: bit 0; kind 1: bit 2; kind 5: bit 1; any other kind: true.
    bool isTypeEnabled(int kind) const;
    /// The bit of a marker kind: 1 for kind 0, 4 for kind 1, 2 for kind 5, 0 for other kinds.
    static unsigned int typeBit(int kind);
    /// Any of the three kind bits set.
    bool hasAnyType() const { return (types & 7u) != 0; }
    /// Sets or clears the bit(s) given (a typeBit value).
    void setType(unsigned int bit, bool on);
    /// Clears all three kind bits when any is set, otherwise sets all three.
    void toggleAllTypes();

    /// The match mode of a new search (see Term::setMatchMode).
    void setMatchMode(int mode);
    /// 8 for mode 1, 4 for mode 0, otherwise 0.
    static unsigned int matchModeBits(int mode);
    /// The search options a query passes on: 0 for an empty or missing text, else flags & 3.
    static unsigned int searchOptions(unsigned int flags, const char* text);

    /// Adds a typed search text with its flags (match mode forced to mode 0):
    /// a text that extends or shortens the last term replaces it; an equal earlier term moves to
    /// the end; otherwise the text is appended, dropping the oldest terms beyond 50.
    void addTerm(const std::string& text, unsigned int flags);

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;
};
