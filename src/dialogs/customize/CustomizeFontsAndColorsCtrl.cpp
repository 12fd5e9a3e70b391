#include "dialogs/customize/CustomizeFontsAndColorsCtrl.h"

#include "Engine/settings/ColorTableEntries.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QFont>

namespace FontsAndColorsCtrlDetail {
constexpr int fontsTextId = 204;  // "Fonts"
constexpr int colorsTextId = 205; // "Colors"

bool hasFlag(const FontAndColorSchema& schema, int index, unsigned flag)
{
    return (schema.colors.getFlags(index) & flag) != 0;
}
} // namespace FontsAndColorsCtrlDetail

namespace FacDetail = FontsAndColorsCtrlDetail;

CustomizeFontsAndColorsCtrl::CustomizeFontsAndColorsCtrl(QWidget* parent) : CustomizeUIPropertyCtrl(parent) {}

CustomizeFontsAndColorsCtrl::~CustomizeFontsAndColorsCtrl() = default;

QColor CustomizeFontsAndColorsCtrl::shownColor(int index) const
{
    const std::uint32_t packed = m_schema.colors.getRawColor(index);
    if (FacDetail::hasFlag(m_schema, index, ColorTableEntries::Alpha))
        return ColorTable::toQColorWithAlpha(packed);
    return ColorTable::toQColor(packed);
}

namespace FontsAndColorsCtrlWidth {
// A stored float thickness as the decimal it was typed as: 1.65f shows as 1.65, not as the
// double nearest the float (1.64999997616).
double shownWidth(float width)
{
    return QString::number(width).toDouble();
}
} // namespace FontsAndColorsCtrlWidth

void CustomizeFontsAndColorsCtrl::collapse(QtProperty* property)
{
    for (QtBrowserItem* item : items(property))
        setExpanded(item, false);
}

void CustomizeFontsAndColorsCtrl::buildTree(const FontAndColorSchema& schema)
{
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    clear();
    manager->clear();
    deleteBindings();
    clearPropertyIds();
    clearPropertyIndexes();
    m_colorProperties.fill(nullptr);
    m_thicknessProperties.fill(nullptr);
    m_switchProperties.fill(nullptr);
    m_fontProperties.fill(nullptr);
    m_schema.colors = schema.colors;
    m_schema.fonts = schema.fonts;

    QtProperty* fonts = addGroupProperty(nullptr, FacDetail::fontsTextId);
    for (int index = 0; index < FontTable::numEntries; ++index)
        if (FontTable::isFontEditable(index))
            addFontProperty(fonts, index, false);

    QtProperty* colors = addGroupProperty(nullptr, FacDetail::colorsTextId);
    bool skipping = false;
    QtProperty* group = nullptr;
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (FacDetail::hasFlag(m_schema, index, ColorTableEntries::Heading)) {
            skipping = !ColorTable::isEntryEditable(index);
            if (!skipping)
                group = addGroupProperty(colors, ColorTable::getEntryName(index));
            continue;
        }
        if (skipping || !ColorTable::isEntryEditable(index))
            continue;
        if (FacDetail::hasFlag(m_schema, index, ColorTableEntries::Width))
            addLineProperty(group, index);
        else if (FacDetail::hasFlag(m_schema, index, ColorTableEntries::Switch))
            addSwitchProperty(group, index);
        else
            addColorProperty(group, index);
    }
    suppressNotifications = keptSuppress;
}

void CustomizeFontsAndColorsCtrl::addColorProperty(QtProperty* group, int index)
{
    auto* property = static_cast<QtVariantProperty*>(
        CustomizeUIPropertyCtrl::addProperty(group, ColorTable::getEntryName(index), shownColor(index)));
    if (FacDetail::hasFlag(m_schema, index, ColorTableEntries::Alpha)) {
        property->setAttribute(QStringLiteral("hasAlphaChannel"), true);
        property->setValue(shownColor(index));
    }
    m_colorProperties[size_t(index)] = property;
    collapse(property);
}

void CustomizeFontsAndColorsCtrl::addLineProperty(QtProperty* group, int index)
{
    addColorProperty(group, index);
    const QString name = ColorTable::getEntryName(index) + QLatin1Char(' ') + tr("Thickness");
    QtProperty* thickness = CustomizeUIPropertyCtrl::addProperty(group, name, FontsAndColorsCtrlWidth::shownWidth(m_schema.colors.getWidth(index)));
    m_thicknessProperties[size_t(index)] = thickness;
    collapse(thickness);
}

void CustomizeFontsAndColorsCtrl::addSwitchProperty(QtProperty* group, int index)
{
    m_switchProperties[size_t(index)] =
        CustomizeUIPropertyCtrl::addProperty(group, ColorTable::getEntryName(index), m_schema.colors.getRawColor(index) != 0);
}

void CustomizeFontsAndColorsCtrl::addFontProperty(QtProperty* group, int index, bool updateOnly)
{
    QFont font;
    m_schema.fonts.entry(index).toQFont(font, false);
    if (auto* existing = static_cast<QtVariantProperty*>(m_fontProperties[size_t(index)]))
        existing->setValue(font);
    if (updateOnly)
        return;
    QtProperty* property = CustomizeUIPropertyCtrl::addProperty(group, FontTable::getFontName(index), font);
    m_fontProperties[size_t(index)] = property;
    collapse(property);
}

void CustomizeFontsAndColorsCtrl::updateValues(const FontAndColorSchema& schema)
{
    const bool keptSuppress = suppressNotifications;
    suppressNotifications = true;
    m_schema.colors = schema.colors;
    m_schema.fonts = schema.fonts;
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (auto* color = static_cast<QtVariantProperty*>(m_colorProperties[size_t(index)]))
            color->setValue(shownColor(index));
        if (auto* thickness = static_cast<QtVariantProperty*>(m_thicknessProperties[size_t(index)]))
            thickness->setValue(FontsAndColorsCtrlWidth::shownWidth(m_schema.colors.getWidth(index)));
        if (auto* onOff = static_cast<QtVariantProperty*>(m_switchProperties[size_t(index)]))
            onOff->setValue(m_schema.colors.getRawColor(index) != 0);
    }
    for (int index = 0; index < FontTable::numEntries; ++index)
        addFontProperty(nullptr, index, true);
    suppressNotifications = keptSuppress;
}

void CustomizeFontsAndColorsCtrl::readSchema(FontAndColorSchema& out) const
{
    for (int index = 0; index < ColorTable::numEntries; ++index) {
        if (auto* color = static_cast<QtVariantProperty*>(m_colorProperties[size_t(index)]))
            out.colors.setQColor(index, color->value().value<QColor>());
        if (auto* thickness = static_cast<QtVariantProperty*>(m_thicknessProperties[size_t(index)]))
            out.colors.setWidth(index, float(thickness->value().toDouble()));
        if (auto* onOff = static_cast<QtVariantProperty*>(m_switchProperties[size_t(index)]))
            out.colors.setSwitch(index, onOff->value().toBool());
    }
    for (int index = 0; index < FontTable::numEntries; ++index) {
        if (auto* font = static_cast<QtVariantProperty*>(m_fontProperties[size_t(index)]))
            out.fonts.setEntryFromQFont(index, font->value().value<QFont>());
    }
}
