#pragma once
// QtProperty and QtVariantProperty: one named entry of a property tree. A property belongs to the
// QtVariantPropertyManager that created it (the manager deletes it); it may hold sub-properties.
// A QtVariantProperty carries a typed value and attributes, both kept by its manager.
//
// Threads: GUI thread only.
#include <QList>
#include <QString>
#include <QVariant>

class QtVariantPropertyManager;

class QtProperty
{
public:
    virtual ~QtProperty();

    QtVariantPropertyManager* propertyManager() const { return m_manager; }

    QString propertyName() const { return m_name; }
    /// Renames the property; browsers showing it follow.
    void setPropertyName(const QString& name);

    QList<QtProperty*> subProperties() const { return m_subProperties; }
    /// Appends `property` as the last sub-property (nothing when it is this or already a child).
    void addSubProperty(QtProperty* property);
    /// Takes `property` out of the sub-properties (it stays alive; its manager owns it).
    void removeSubProperty(QtProperty* property);

protected:
    QtProperty(QtVariantPropertyManager* manager, const QString& name);

private:
    friend class QtVariantPropertyManager;
    QtVariantPropertyManager* m_manager;
    QString m_name;
    QList<QtProperty*> m_subProperties;
    QList<QtProperty*> m_parents;
};

class QtVariantProperty : public QtProperty
{
public:
    ~QtVariantProperty() override;

    QVariant value() const;
    void setValue(const QVariant& value);
    /// The metatype id the property was created with (or a group or enum type of the manager).
    int propertyType() const { return m_type; }
    QVariant attributeValue(const QString& attribute) const;
    void setAttribute(const QString& attribute, const QVariant& value);

private:
    friend class QtVariantPropertyManager;
    QtVariantProperty(QtVariantPropertyManager* manager, int type, const QString& name);
    int m_type;
};
