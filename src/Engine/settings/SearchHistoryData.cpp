#include "Engine/settings/SearchHistoryData.h"

#include <algorithm>
#include <cstddef>
#include <utility>

void SearchHistoryData::Term::setMatchMode(int mode)
{
    flags = (flags & ~matchModeMask) | matchModeBits(mode);
}

SearchHistoryData::~SearchHistoryData() = default;

bool SearchHistoryData::isTypeEnabled(int kind) const
{
    switch (kind) {
    case 0:
        return (types & 1u) != 0;
    case 1:
        return (types & 4u) != 0;
    case 5:
        return (types & 2u) != 0;
    default:
        return true;
    }
}

unsigned int SearchHistoryData::typeBit(int kind)
{
    switch (kind) {
    case 0:
        return 1u;
    case 1:
        return 4u;
    case 5:
        return 2u;
    default:
        return 0u;
    }
}

void SearchHistoryData::setType(unsigned int bit, bool on)
{
    if (on)
        types |= bit;
    else
        types &= ~bit;
}

void SearchHistoryData::toggleAllTypes()
{
    if (hasAnyType())
        types &= ~7u;
    else
        types |= 7u;
}

void SearchHistoryData::setMatchMode(int mode)
{
    flags = (flags & ~matchModeMask) | matchModeBits(mode);
}

unsigned int SearchHistoryData::matchModeBits(int mode)
{
    if (mode == 1)
        return 8u;
    if (mode == 0)
        return 4u;
    return 0u;
}

unsigned int SearchHistoryData::searchOptions(unsigned int flags, const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0u;
    return flags & 3u;
}

void SearchHistoryData::addTerm(const std::string& text, unsigned int termFlags)
{
    const Term added{text, (termFlags & ~matchModeMask) | 4u};

    if (!terms.empty()) {
        const std::string& last = terms.back().term;
        const std::size_t common = std::min(last.size(), text.size());
        if (last.compare(0, common, text, 0, common) == 0) {
            terms.back() = added; // typing a word character by character leaves one entry
            return;
        }
    }
    const auto equal = [&text](const Term& t) { return t.term == text; };
    if (std::any_of(terms.begin(), terms.end(), equal)) {
        terms.erase(std::remove_if(terms.begin(), terms.end(), equal), terms.end());
        terms.push_back(added);
        return;
    }
    if (terms.size() > maxTerms - 1)
        terms.erase(terms.begin(), terms.end() - static_cast<std::ptrdiff_t>(maxTerms - 1));
    terms.push_back(added);
}

void SearchHistoryData::readXML(const XmlElement& element)
{
    getXmlUnsigned(flags, element, "flags");
    getXmlUnsigned(types, element, "types");

    terms.clear();
    std::vector<XmlElement> stored = element.childElements("Term");
    // Only the newest terms a history can hold are taken from a longer stored list.
    const std::size_t skip = stored.size() > maxTerms ? stored.size() - maxTerms : 0;
    terms.reserve(stored.size() - skip);
    for (std::size_t i = skip; i < stored.size(); ++i) {
        Term term{std::string(), 4u};
        getXmlNonEmptyString(term.term, stored[i], "term");
        getXmlUnsigned(term.flags, stored[i], "flags");
        terms.push_back(std::move(term));
    }
}

void SearchHistoryData::writeXML(XmlElement element)
{
    setXmlUnsigned(element, "flags", flags);
    setXmlUnsigned(element, "types", types);
    for (const Term& term : terms) {
        XmlElement child = element.appendChild("Term");
        setXmlString(child, "term", term.term);
        setXmlUnsigned(child, "flags", term.flags);
    }
}

std::string SearchHistoryData::getElementName() const
{
    return "SearchTerms";
}
