#include "dialogs/customize/CustomizeUIPropertyCtrl.h"

#include "core/StringTable.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantEditorFactory.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QColor>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

void CustomizeUIPropertyCtrl::ColorPropertyDataBinding::readFromProperty()
{
    const QVariant v = property->value();
    const QColor color = v.metaType().id() == QMetaType::QColor ? v.value<QColor>() : QColor(v.toString());
    *data = color.red() + color.green() * 256 + color.blue() * 65536;
}

void CustomizeUIPropertyCtrl::ColorPropertyDataBinding::writeToProperty()
{
    const unsigned int v = static_cast<unsigned int>(*data);
    property->setValue(QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff), 255));
}

void CustomizeUIPropertyCtrl::KeySequencePropertyDataBinding::readFromProperty()
{
    const QVariant v = property->value();
    *data = v.metaType().id() == QMetaType::QKeySequence ? v.value<QKeySequence>() : QKeySequence(v.toString());
}

CustomizeUIPropertyCtrl::CustomizeUIPropertyCtrl(QWidget* parent)
    : QtTreePropertyBrowser(parent)
    , manager(new QtVariantPropertyManager(this))
    , factory(new QtVariantEditorFactory(this))
{
    // Member-function connections dispatch virtually, so a subclass's override is reached.
    connect(manager, &QtVariantPropertyManager::valueChanged, this, &CustomizeUIPropertyCtrl::OnPropertyChanged);
    connect(this, &QtTreePropertyBrowser::currentItemChanged, this, &CustomizeUIPropertyCtrl::OnSelectionChanged);
    setFactoryForManager(manager, factory);
    setPropertiesWithoutValueMarked(true);
    setRootIsDecorated(true);
}

CustomizeUIPropertyCtrl::~CustomizeUIPropertyCtrl()
{
    disconnect(manager, nullptr, this, nullptr);
    delete manager;
    manager = nullptr;
    propertyIds.clear();
    propertyIndexes.clear();
    deleteBindings();
}

QtProperty* CustomizeUIPropertyCtrl::attach(QtProperty* parent, QtProperty* property)
{
    if (property == nullptr)
        return nullptr;
    registerProperty(property);
    if (parent != nullptr)
        parent->addSubProperty(property);
    else
        QtTreePropertyBrowser::addProperty(property);
    return property;
}

QtProperty* CustomizeUIPropertyCtrl::addGroupProperty(QtProperty* parent, int textId)
{
    return addGroupProperty(parent, StringTable::text(StringTable::StringID(textId)));
}

QtProperty* CustomizeUIPropertyCtrl::addGroupProperty(QtProperty* parent, const QString& name)
{
    return attach(parent, manager->addProperty(QtVariantPropertyManager::groupTypeId(), name));
}

QtProperty* CustomizeUIPropertyCtrl::addProperty(QtProperty* parent, int textId, const QVariant& value)
{
    return addProperty(parent, StringTable::text(StringTable::StringID(textId)), value);
}

QtProperty* CustomizeUIPropertyCtrl::addProperty(QtProperty* parent, const QString& name, const QVariant& value)
{
    QtVariantProperty* property = manager->addProperty(value.metaType().id(), name);
    if (property != nullptr)
        property->setValue(value);
    return attach(parent, property);
}

QtProperty* CustomizeUIPropertyCtrl::addEnumProperty(QtProperty* parent, int textId, const QStringList& choices, int index)
{
    return addEnumProperty(parent, StringTable::text(StringTable::StringID(textId)), choices, index);
}

QtProperty* CustomizeUIPropertyCtrl::addEnumProperty(QtProperty* parent, const QString& name, const QStringList& choices,
                                                     int index)
{
    QtVariantProperty* property = manager->addProperty(QtVariantPropertyManager::enumTypeId(), name);
    property->setAttribute(QStringLiteral("enumNames"), choices);
    property->setValue(index);
    return attach(parent, property);
}

void CustomizeUIPropertyCtrl::registerProperty(QtProperty* property)
{
    propertyIndexes.insert(property, nextPropertyIndex++);
}

QtProperty* CustomizeUIPropertyCtrl::parentProperty(QtProperty* child) const
{
    for (QtProperty* candidate : manager->properties())
        if (candidate->subProperties().contains(child))
            return candidate;
    return nullptr;
}

int CustomizeUIPropertyCtrl::propertyIndex(QtProperty* property) const
{
    return propertyIndexes.value(property, -1);
}

void CustomizeUIPropertyCtrl::clearPropertyIndexes()
{
    propertyIndexes.clear();
    nextPropertyIndex = 0;
}

void CustomizeUIPropertyCtrl::setPropertyId(QtProperty* property, int id)
{
    propertyIds.insert(property, id);
}

int CustomizeUIPropertyCtrl::propertyId(QtProperty* property) const
{
    return propertyIds.value(property, 0);
}

bool CustomizeUIPropertyCtrl::hasPropertyId(QtProperty* property) const
{
    return propertyIds.contains(property);
}

void CustomizeUIPropertyCtrl::clearPropertyIds()
{
    propertyIds.clear();
}

void CustomizeUIPropertyCtrl::deleteBindings()
{
    for (IAbstractPropertyDataBinding* binding : bindings)
        delete binding;
    bindings.clear();
}

void CustomizeUIPropertyCtrl::writeBindingsToProperties()
{
    const bool suppressed = suppressNotifications;
    suppressNotifications = true;
    for (IAbstractPropertyDataBinding* binding : bindings)
        binding->writeToProperty();
    suppressNotifications = suppressed;
}

void CustomizeUIPropertyCtrl::readBindingsFromProperties()
{
    for (IAbstractPropertyDataBinding* binding : bindings)
        binding->readFromProperty();
}

void CustomizeUIPropertyCtrl::saveExpansionState(Options::ExpansionState::Node* node)
{
    if (node == nullptr)
        return;
    for (QtProperty* property : manager->properties()) {
        const QList<QtBrowserItem*> shown = items(property);
        const int index = propertyIndex(property);
        if (shown.isEmpty() || index < 0)
            continue;
        node->setValue(index, isExpanded(shown.first()) ? 1u : 0u);
    }
    node->scrollPos = treeWidget()->verticalScrollBar()->value();
}

void CustomizeUIPropertyCtrl::restoreExpansionState(Options::ExpansionState::Node* node)
{
    if (node == nullptr)
        return;
    for (QtProperty* property : manager->properties()) {
        const QList<QtBrowserItem*> shown = items(property);
        const int index = propertyIndex(property);
        if (shown.isEmpty() || index < 0)
            continue;
        const bool stored = index < int(node->values.size()) && node->getValue(index) != -1;
        const bool expanded = stored ? node->getValue(index) != 0
                                     : manager->propertyType(property) == QtVariantPropertyManager::groupTypeId();
        setExpanded(shown.first(), expanded);
    }
    // The first setting is clamped while the tree is not laid out yet; the timer sets it again.
    savedScrollPos = node->scrollPos;
    treeWidget()->verticalScrollBar()->setValue(savedScrollPos);
    QTimer::singleShot(0, this, &CustomizeUIPropertyCtrl::OnUpdateScrollPos);
}

void CustomizeUIPropertyCtrl::OnPropertyChanged(QtProperty* property, const QVariant& value)
{
    if (!suppressNotifications && client != nullptr)
        client->onPropertyChanged(property, value);
}

void CustomizeUIPropertyCtrl::OnSelectionChanged(QtBrowserItem* item)
{
    if (!suppressNotifications && client != nullptr)
        client->onSelectionChanged(item != nullptr ? item->property() : nullptr);
}

void CustomizeUIPropertyCtrl::OnUpdateScrollPos()
{
    treeWidget()->verticalScrollBar()->setValue(savedScrollPos);
}
