#pragma once
// RetainedElement: what a settings record read from its element but does not understand itself
// (attributes and child elements it has no field for), kept so that writing the record back does
// not lose them. Records whose content is only partly modelled keep one, so that settings of
// newer or fuller versions survive a round trip through the user settings file.
//
// Use: in readXML, `retained.retain(element, knownAttributes, knownChildren)`; in writeXML,
// `retained.restore(element)` first, then write the known values. The known attributes and
// children are never kept, so the record's own values always win (also a known attribute that the
// record deliberately leaves out). restore never replaces an attribute the target already has
// (for example the "name" a schema table writes before the record).
//
// Copies are deep; a copy is independent of the element it came from.
// Threads: as the record that holds it.

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <initializer_list>
#include <string_view>

class RetainedElement
{
public:
    using Names = std::initializer_list<std::string_view>;

    RetainedElement() = default;
    RetainedElement(const RetainedElement&) = default;
    RetainedElement& operator=(const RetainedElement&) = default;

    /// Replaces what is kept by the attributes of `element` not named in `knownAttributes` and its
    /// child elements and comments whose names are not in `knownChildren`, in their order. Texts
    /// directly inside the element are kept too. A null element keeps nothing.
    void retain(const XmlElement& element, Names knownAttributes, Names knownChildren);
    /// Adds the kept attributes that `target` does not have yet, then appends copies of the kept
    /// child nodes.
    void restore(XmlElement target) const;
    /// Forgets everything kept.
    void clear();
    /// True when nothing is kept.
    bool isEmpty() const;

private:
    XmlDocument m_copy; // root "Retained" holding the kept attributes and nodes; empty when none
};
