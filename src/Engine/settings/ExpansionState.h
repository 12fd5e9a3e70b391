#pragma once
// Options::ExpansionState: which items of the customisation dialogs' property trees were
// expanded, and the trees' scroll positions, kept between runs.
//
// Element "ExpansionState2": one child "Node" per entry, in key order (keys compared byte-wise):
//   <ExpansionState2>
//     <Node name="KEY" scrollPos="40">
//       <Nodes n2="1" n1="0" n0="1"/>
//     </Node>
//   </ExpansionState2>
// Each dialog keeps its state under a fixed name of its own. A node holds one value per item
// index of its tree (1 expanded, 0 collapsed), written from the highest index down.
//
// Item indices are bounded by Node::maxItems: an index read from a file ("n" followed by a number
// in C notation, so "n0x10" is 16) that is negative or not below maxItems is ignored, and so is a
// setValue outside that range, so a stored name can neither write outside the values nor make them
// grow without bound. An attribute of "Nodes" with an empty value is skipped.
//
// Threads: main thread only. findNode's shared empty node is immutable.

#include "Engine/settings/LoadableFromXML.h"

#include <map>
#include <string>
#include <vector>

namespace Options {

class ExpansionState : public LoadableFromXML
{
public:
    class Node : public LoadableFromXML
    {
    public:
        /// Item indices 0 .. maxItems-1 are stored; far above what a property tree holds.
        static constexpr int maxItems = 65536;

        /// One value per item index: 1 expanded, 0 collapsed.
        std::vector<unsigned int> values;
        /// Scroll position of the tree.
        int scrollPos = 0;

        Node() = default;
        Node(const Node&) = default;
        Node& operator=(const Node&) = default;
        ~Node() override;

        /// The value at the index; -1 when the index is not below the number of values (or is
        /// negative). Callers treat any non-zero answer, -1 included, as expanded.
        int getValue(int index) const;
        /// Stores the value; when the index lies beyond the values they first grow to index + 1,
        /// the new entries set to 1 (expanded). An index outside 0 .. maxItems-1 changes nothing
        /// and answers false.
        bool setValue(int index, unsigned int value);

        /// "scrollPos" when present and not empty; the values are replaced by the attributes of
        /// the first child "Nodes".
        void readXML(const XmlElement& element) override;
        /// "scrollPos", then a child "Nodes" with n<index> attributes from the highest index down
        /// (an empty "Nodes" without values).
        void writeXML(XmlElement element) override;
    };

    ExpansionState() = default;
    ExpansionState(const ExpansionState&) = default;
    ExpansionState& operator=(const ExpansionState&) = default;
    ~ExpansionState() override;

    /// The node under the name, created empty when missing. The reference stays valid while the
    /// entry exists (until the next readXML).
    Node& getNode(const std::string& name);
    /// The node under the name; a shared empty node when there is none (no entry is added).
    const Node& findNode(const std::string& name) const;

    const std::map<std::string, Node>& nodes() const { return m_nodes; }

    /// Clears the map, then reads every child element (whatever its tag) under its "name".
    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

private:
    std::map<std::string, Node> m_nodes;
};

} // namespace Options
