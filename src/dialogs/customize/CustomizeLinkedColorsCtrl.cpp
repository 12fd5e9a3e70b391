#include "dialogs/customize/CustomizeLinkedColorsCtrl.h"

#include "widgets/propertybrowser/QtVariantPropertyManager.h"


CustomizeLinkedColorsCtrl::CustomizeLinkedColorsCtrl(QWidget* parent) : CustomizeUIPropertyCtrl(parent) {}

CustomizeLinkedColorsCtrl::~CustomizeLinkedColorsCtrl() = default;

std::uint32_t CustomizeLinkedColorsCtrl::shownColor(int index) const
{
    const std::uint32_t linked = overrides.getRawColor(index);
    return linked != ColorTable::notSet ? linked : defaults.getRawColor(index);
}

void CustomizeLinkedColorsCtrl::buildTree(const ColorTable::ColorTableInstance& defaultTable,
                                          const ColorTable::ColorTableInstance& overrideTable)
{
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    clear();
    manager->clear();
    deleteBindings();
    clearPropertyIds();
    clearPropertyIndexes();
    m_entryProperties.fill(nullptr);
    defaults = defaultTable;
    overrides = overrideTable;

    bool skipping = false;
    QtProperty* group = nullptr;
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (ColorTable::isHeading(index)) {
            skipping = !ColorTable::isEntryEditable(index);
            if (!skipping)
                group = addGroupProperty(nullptr, ColorTable::getEntryName(index));
            continue;
        }
        if (!skipping && ColorTable::isEntryEditable(index))
            addColorProperty(group, index);
    }
    suppressNotifications = keptSuppress;
    expansionStateLoaded = true;
}

void CustomizeLinkedColorsCtrl::addColorProperty(QtProperty* group, int index)
{
    QtProperty* property = addProperty(group, ColorTable::getEntryName(index), ColorTable::toQColor(shownColor(index)));
    m_entryProperties[size_t(index)] = property;
    // A colour property has one sub-property per channel; the list stays readable collapsed.
    for (QtBrowserItem* item : items(property))
        setExpanded(item, false);
}

void CustomizeLinkedColorsCtrl::setColorTables(const ColorTable::ColorTableInstance& defaultTable,
                                               const ColorTable::ColorTableInstance& overrideTable)
{
    defaults = defaultTable;
    overrides = overrideTable;
    // Suppressed rather than blocked: the browser must still hear the new values to show them.
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (auto* property = static_cast<QtVariantProperty*>(m_entryProperties[size_t(index)]))
            property->setValue(ColorTable::toQColor(shownColor(index)));
    }
    suppressNotifications = keptSuppress;
}

void CustomizeLinkedColorsCtrl::getLinkedColors(ColorTable::ColorTableInstance& out) const
{
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        auto* property = static_cast<QtVariantProperty*>(m_entryProperties[size_t(index)]);
        if (property == nullptr) {
            out.setColor(index, ColorTable::notSet);
            continue;
        }
        out.setColor(index, ColorTable::fromQColor(property->value().value<QColor>()));
    }
}
