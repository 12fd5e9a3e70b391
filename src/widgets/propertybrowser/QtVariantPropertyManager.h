#pragma once
// QtVariantPropertyManager: creates and owns the properties of a property tree, holds their values
// and attributes, and tells browsers and editors about every change.
//
// Types: any QMetaType id whose values the editor factory can show (QString, int, bool, double,
// QColor, QKeySequence), plus groupTypeId() (a heading without value) and enumTypeId() (an int
// index into the attribute "enumNames"). Numbers take the attributes "minimum" and "maximum";
// a value set outside them is clamped.
//
// A QFont property gets three sub-properties, "Family" (a choice among the installed families),
// "Point Size" (1..999) and "Bold"; editing one changes the font, and setting the font sets them.
// A QColor property with the attribute "hasAlphaChannel" true shows and edits its alpha as well.
//
// Threads: GUI thread only.
#include <QMap>
#include <QObject>
#include <QSet>
#include <QVariant>

class QtProperty;
class QtVariantProperty;

class QtVariantPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject* parent = nullptr);
    ~QtVariantPropertyManager() override;

    static int groupTypeId();
    static int enumTypeId();

    /// A new property of the type (null for an invalid type), with a default value of the type.
    QtVariantProperty* addProperty(int propertyType, const QString& name = QString());
    /// Every property this manager holds.
    QSet<QtProperty*> properties() const { return m_properties; }
    /// Deletes every property (browsers drop their items first).
    void clear();

    QVariant value(const QtProperty* property) const;
    int propertyType(const QtProperty* property) const;
    QVariant attributeValue(const QtProperty* property, const QString& attribute) const;
    /// The text a browser shows for the value (enum choice, colour, key sequence ...).
    QString valueText(const QtProperty* property) const;

public slots:
    /// Stores the value (converted to the property's type, clamped to its range); emits
    /// valueChanged only when the stored value changed.
    void setValue(QtProperty* property, const QVariant& value);
    void setAttribute(QtProperty* property, const QString& attribute, const QVariant& value);

signals:
    void valueChanged(QtProperty* property, const QVariant& value);
    /// Name, value or attributes changed: browsers repaint the property.
    void propertyChanged(QtProperty* property);
    /// `property` became a sub-property of `parent` at the end of its list.
    void propertyInserted(QtProperty* property, QtProperty* parent);
    /// `property` is no longer a sub-property of `parent`.
    void propertyRemoved(QtProperty* property, QtProperty* parent);
    /// `property` is about to be deleted.
    void propertyDestroyed(QtProperty* property);

private:
    friend class QtProperty;
    friend class QtVariantProperty;
    struct Data
    {
        int type = 0;
        QVariant value;
        QMap<QString, QVariant> attributes;
    };
    QVariant normalized(const Data& data, const QVariant& value) const;
    void forget(QtProperty* property);
    void addFontParts(QtVariantProperty* font);
    /// Shows the font's family, size and weight in its sub-properties.
    void syncFontParts(QtProperty* font);
    /// A sub-property of a font changed: the font takes the part's value.
    void fontPartChanged(QtProperty* part);

    enum class FontPart { Family, PointSize, Bold };
    struct FontPartOf
    {
        QtProperty* font = nullptr;
        FontPart part = FontPart::Family;
    };
    QMap<const QtProperty*, FontPartOf> m_fontParts;
    /// While the sub-properties are set from their font, their changes do not go back to it.
    bool m_syncingFontParts = false;

    QSet<QtProperty*> m_properties;
    QMap<const QtProperty*, Data> m_data;
};
