#include "widgets/propertybrowser/QtProperty.h"

#include "widgets/propertybrowser/QtVariantPropertyManager.h"

QtProperty::QtProperty(QtVariantPropertyManager* manager, const QString& name)
    : m_manager(manager)
    , m_name(name)
{
}

QtProperty::~QtProperty()
{
    for (QtProperty* parent : std::as_const(m_parents))
        parent->m_subProperties.removeAll(this);
    for (QtProperty* child : std::as_const(m_subProperties))
        child->m_parents.removeAll(this);
}

void QtProperty::setPropertyName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit m_manager->propertyChanged(this);
}

void QtProperty::addSubProperty(QtProperty* property)
{
    if (property == nullptr || property == this || m_subProperties.contains(property))
        return;
    m_subProperties.append(property);
    property->m_parents.append(this);
    emit m_manager->propertyInserted(property, this);
}

void QtProperty::removeSubProperty(QtProperty* property)
{
    if (!m_subProperties.removeOne(property))
        return;
    property->m_parents.removeAll(this);
    emit m_manager->propertyRemoved(property, this);
}

QtVariantProperty::QtVariantProperty(QtVariantPropertyManager* manager, int type, const QString& name)
    : QtProperty(manager, name)
    , m_type(type)
{
}

QtVariantProperty::~QtVariantProperty() = default;

QVariant QtVariantProperty::value() const
{
    return propertyManager()->value(this);
}

void QtVariantProperty::setValue(const QVariant& value)
{
    propertyManager()->setValue(this, value);
}

QVariant QtVariantProperty::attributeValue(const QString& attribute) const
{
    return propertyManager()->attributeValue(this, attribute);
}

void QtVariantProperty::setAttribute(const QString& attribute, const QVariant& value)
{
    propertyManager()->setAttribute(this, attribute, value);
}
