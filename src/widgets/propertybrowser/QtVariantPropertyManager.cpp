#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include "widgets/propertybrowser/QtProperty.h"

#include "core/LocaleNumbers.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QKeySequence>
#include <QStringList>

struct QtGroupPropertyType
{
};
struct QtEnumPropertyType
{
};
Q_DECLARE_METATYPE(QtGroupPropertyType)
Q_DECLARE_METATYPE(QtEnumPropertyType)

QtVariantPropertyManager::QtVariantPropertyManager(QObject* parent)
    : QObject(parent)
{
}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    clear();
}

int QtVariantPropertyManager::groupTypeId()
{
    return qMetaTypeId<QtGroupPropertyType>();
}

int QtVariantPropertyManager::enumTypeId()
{
    return qMetaTypeId<QtEnumPropertyType>();
}

QtVariantProperty* QtVariantPropertyManager::addProperty(int propertyType, const QString& name)
{
    Data data;
    data.type = propertyType;
    if (propertyType == enumTypeId())
        data.value = 0;
    else if (propertyType != groupTypeId()) {
        const QMetaType type(propertyType);
        if (!type.isValid())
            return nullptr;
        data.value = QVariant(type);
    }
    auto* property = new QtVariantProperty(this, propertyType, name);
    m_properties.insert(property);
    m_data.insert(property, data);
    if (propertyType == QMetaType::QFont)
        addFontParts(property);
    return property;
}

void QtVariantPropertyManager::addFontParts(QtVariantProperty* font)
{
    const auto part = [this, font](int type, const QString& name, FontPart role) {
        QtVariantProperty* sub = addProperty(type, name);
        m_fontParts.insert(sub, {font, role});
        font->addSubProperty(sub);
        return sub;
    };
    QtVariantProperty* family = part(enumTypeId(), tr("Family"), FontPart::Family);
    setAttribute(family, QStringLiteral("enumNames"), QFontDatabase::families());
    QtVariantProperty* size = part(QMetaType::Int, tr("Point Size"), FontPart::PointSize);
    setAttribute(size, QStringLiteral("minimum"), 1);
    setAttribute(size, QStringLiteral("maximum"), 999);
    part(QMetaType::Bool, tr("Bold"), FontPart::Bold);
    syncFontParts(font);
}

void QtVariantPropertyManager::syncFontParts(QtProperty* font)
{
    const QFont value = m_data.value(font).value.value<QFont>();
    const bool wasSyncing = m_syncingFontParts;
    m_syncingFontParts = true;
    for (QtProperty* sub : font->subProperties()) {
        const auto found = m_fontParts.constFind(sub);
        if (found == m_fontParts.constEnd())
            continue;
        switch (found->part) {
        case FontPart::Family: {
            QStringList families = attributeValue(sub, QStringLiteral("enumNames")).toStringList();
            int index = families.indexOf(value.family());
            if (index < 0) { // a family this machine lacks is still shown as what the font asks for
                families.append(value.family());
                m_data[sub].attributes.insert(QStringLiteral("enumNames"), families);
                index = int(families.size()) - 1;
            }
            setValue(sub, index);
            break;
        }
        case FontPart::PointSize:
            if (value.pointSize() > 0)
                setValue(sub, value.pointSize());
            break;
        case FontPart::Bold: setValue(sub, value.bold()); break;
        }
    }
    m_syncingFontParts = wasSyncing;
}

void QtVariantPropertyManager::fontPartChanged(QtProperty* part)
{
    const FontPartOf of = m_fontParts.value(part);
    if (of.font == nullptr || !m_data.contains(of.font))
        return;
    QFont font = m_data.value(of.font).value.value<QFont>();
    const QVariant partValue = value(part);
    switch (of.part) {
    case FontPart::Family: {
        const QStringList families = attributeValue(part, QStringLiteral("enumNames")).toStringList();
        const int index = partValue.toInt();
        if (index < 0 || index >= families.size())
            return;
        font.setFamily(families.at(index));
        break;
    }
    case FontPart::PointSize: font.setPointSize(partValue.toInt()); break;
    case FontPart::Bold: font.setBold(partValue.toBool()); break;
    }
    setValue(of.font, font);
}

void QtVariantPropertyManager::forget(QtProperty* property)
{
    emit propertyDestroyed(property);
    m_properties.remove(property);
    m_data.remove(property);
    m_fontParts.remove(property);
    delete property;
}

void QtVariantPropertyManager::clear()
{
    // Children before parents, so that every browser item goes before the one holding it.
    while (!m_properties.isEmpty()) {
        QtProperty* leaf = nullptr;
        for (QtProperty* p : std::as_const(m_properties))
            if (p->subProperties().isEmpty()) {
                leaf = p;
                break;
            }
        if (leaf == nullptr) // a cycle cannot be built through addSubProperty; take any
            leaf = *m_properties.begin();
        forget(leaf);
    }
}

QVariant QtVariantPropertyManager::value(const QtProperty* property) const
{
    return m_data.value(property).value;
}

int QtVariantPropertyManager::propertyType(const QtProperty* property) const
{
    return m_data.value(property).type;
}

QVariant QtVariantPropertyManager::attributeValue(const QtProperty* property, const QString& attribute) const
{
    return m_data.value(property).attributes.value(attribute);
}

QVariant QtVariantPropertyManager::normalized(const Data& data, const QVariant& value) const
{
    const auto bounded = [&data](auto v) {
        using T = decltype(v);
        const QVariant lo = data.attributes.value(QStringLiteral("minimum"));
        const QVariant hi = data.attributes.value(QStringLiteral("maximum"));
        if (lo.isValid() && v < lo.value<T>())
            v = lo.value<T>();
        if (hi.isValid() && v > hi.value<T>())
            v = hi.value<T>();
        return v;
    };
    if (data.type == enumTypeId())
        return value.toInt();
    if (data.type == QMetaType::Int)
        return bounded(value.toInt());
    if (data.type == QMetaType::Double)
        return bounded(value.toDouble());
    if (data.type == QMetaType::QColor) {
        QColor color = value.value<QColor>();
        if (!color.isValid() && value.canConvert<QString>())
            color = QColor(value.toString());
        return color;
    }
    QVariant converted = value;
    if (converted.metaType().id() != data.type)
        converted.convert(QMetaType(data.type));
    return converted;
}

void QtVariantPropertyManager::setValue(QtProperty* property, const QVariant& value)
{
    auto it = m_data.find(property);
    if (it == m_data.end() || it->type == groupTypeId())
        return;
    const QVariant stored = normalized(*it, value);
    if (stored == it->value && stored.metaType() == it->value.metaType())
        return;
    it->value = stored;
    emit propertyChanged(property);
    emit valueChanged(property, stored);
    if (!m_data.contains(property)) // a receiver may have deleted it
        return;
    if (m_data.value(property).type == QMetaType::QFont)
        syncFontParts(property);
    else if (!m_syncingFontParts && m_fontParts.contains(property))
        fontPartChanged(property);
}

void QtVariantPropertyManager::setAttribute(QtProperty* property, const QString& attribute, const QVariant& value)
{
    auto it = m_data.find(property);
    if (it == m_data.end())
        return;
    it->attributes.insert(attribute, value);
    emit propertyChanged(property);
    if (attribute == QLatin1String("minimum") || attribute == QLatin1String("maximum"))
        setValue(property, it->value); // keeps the value inside the new range
}

QString QtVariantPropertyManager::valueText(const QtProperty* property) const
{
    const Data data = m_data.value(property);
    if (data.type == groupTypeId())
        return QString();
    if (data.type == enumTypeId())
        return data.attributes.value(QStringLiteral("enumNames")).toStringList().value(data.value.toInt());
    switch (data.type) {
    case QMetaType::Bool: return data.value.toBool() ? tr("True") : tr("False");
    case QMetaType::Double: return systemLocaleNoGroupSeparator().toString(data.value.toDouble(), 'g', 12);
    case QMetaType::Int: return systemLocaleNoGroupSeparator().toString(data.value.toInt());
    case QMetaType::QColor: {
        const QColor c = data.value.value<QColor>();
        if (data.attributes.value(QStringLiteral("hasAlphaChannel")).toBool())
            return QStringLiteral("[%1, %2, %3] (%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
        return QStringLiteral("[%1, %2, %3]").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    case QMetaType::QFont: {
        const QFont f = data.value.value<QFont>();
        const int size = f.pointSize() > 0 ? f.pointSize() : f.pixelSize();
        return QStringLiteral("[%1, %2]").arg(f.family()).arg(size);
    }
    case QMetaType::QKeySequence: return data.value.value<QKeySequence>().toString(QKeySequence::NativeText);
    default: return data.value.toString();
    }
}
