#pragma once
// CustomizeLinkedColorsCtrl: the property tree of a colour map's linked colours. It lists the
// editable colour-table entries, grouped under their editable headers, each showing the colour
// the user would see: the map's override when it is set, else the fonts-and-colours schema's
// colour. The tree is built once; applying another map only updates the values.
//
// Reading the tree back (getLinkedColors) stores every listed entry as a set override holding the
// colour shown, and every unlisted entry as "not set".
//
// Threads: GUI thread only.
#include "Engine/settings/ColorTable.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"

#include <array>

class CustomizeLinkedColorsCtrl : public CustomizeUIPropertyCtrl
{
    Q_OBJECT
public:
    explicit CustomizeLinkedColorsCtrl(QWidget* parent = nullptr);
    ~CustomizeLinkedColorsCtrl() override;

    /// Builds the tree from the fallback colours and the map's overrides (once, by the owner).
    void buildTree(const ColorTable::ColorTableInstance& defaults, const ColorTable::ColorTableInstance& overrides);
    /// Copies both tables and shows their colours, without telling the client.
    void setColorTables(const ColorTable::ColorTableInstance& defaults, const ColorTable::ColorTableInstance& overrides);
    /// Every listed entry := the colour shown (alpha dropped); every other entry := not set.
    void getLinkedColors(ColorTable::ColorTableInstance& out) const;

    /// The colour shown for an entry: the override when set, else the default.
    std::uint32_t shownColor(int index) const;
    /// The entry's property; null when the tree does not list it.
    QtProperty* propertyOf(int index) const { return m_entryProperties[size_t(index)]; }

private:
    void addColorProperty(QtProperty* group, int index);

    std::array<QtProperty*, ColorTable::numEntries> m_entryProperties{};
    ColorTable::ColorTableInstance defaults;
    ColorTable::ColorTableInstance overrides{true, false};
};
