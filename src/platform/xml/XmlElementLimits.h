#pragma once
// XmlElementLimits: how many elements XmlDocument::parse lets a text hold, in all and for groups
// of element names. The elements are counted over the text before anything is built from it: a
// text of many small elements takes some 600 bytes of memory per element in the parser's tree and
// ours, so a 50 MB text of short elements would cost gigabytes before a reader could look at its
// counts. A reader that knows what it builds (notes, media files) names those elements in a group
// with its own limit; the parser refuses a text beyond any limit with an XmlParseError about the
// whole document (line 1, column 0) as soon as it counts one element too many.
//
// Threads: a plain value.

#include <cstddef>
#include <string>
#include <vector>

struct XmlElementLimits
{
    /// Most elements of a document when a reader does not say otherwise. The documents this
    /// program writes hold some thousands (settings) up to some ten thousands (a project with a
    /// long edit history and many notes); a million is far above that and keeps the built tree
    /// of any accepted text to a few hundred megabytes.
    static constexpr std::size_t defaultMostElements = 1000000;

    /// At most `most` elements named any of `names`, together; `what` names them in the message
    /// ("notes" gives "the document has more than 100000 notes").
    struct Group
    {
        std::vector<std::string> names;
        std::size_t most = 0;
        std::string what;
    };

    /// Every element of the document, the root included.
    std::size_t most = defaultMostElements;
    std::vector<Group> groups;
};
