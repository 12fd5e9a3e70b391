#pragma once
// CustomizeFontsAndColorsCtrl: the property tree of a fonts-and-colours schema: the editable
// fonts under "Fonts", and under "Colors" one group per editable colour group with its colours
// (a colour with a line width is followed by its "Thickness" row; switch entries are check
// boxes). The tree is built once; another schema only updates the values.
//
// Threads: GUI thread only.
#include "Engine/settings/FontAndColorSchema.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"

#include <array>

class CustomizeFontsAndColorsCtrl : public CustomizeUIPropertyCtrl
{
    Q_OBJECT
public:
    explicit CustomizeFontsAndColorsCtrl(QWidget* parent = nullptr);
    ~CustomizeFontsAndColorsCtrl() override;

    /// Rebuilds the tree from the schema.
    void buildTree(const FontAndColorSchema& schema);
    /// Shows the schema's values in the existing rows, without telling the client.
    void updateValues(const FontAndColorSchema& schema);
    /// Writes every shown row's value into `out`; entries and fonts without a row keep what `out`
    /// holds.
    void readSchema(FontAndColorSchema& out) const;

    QtProperty* colorProperty(int index) const { return m_colorProperties[size_t(index)]; }
    QtProperty* thicknessProperty(int index) const { return m_thicknessProperties[size_t(index)]; }
    QtProperty* switchProperty(int index) const { return m_switchProperties[size_t(index)]; }
    QtProperty* fontProperty(int index) const { return m_fontProperties[size_t(index)]; }

private:
    void addColorProperty(QtProperty* group, int index);
    void addLineProperty(QtProperty* group, int index);
    void addSwitchProperty(QtProperty* group, int index);
    void addFontProperty(QtProperty* group, int index, bool updateOnly);
    void collapse(QtProperty* property);
    QColor shownColor(int index) const;

    std::array<QtProperty*, ColorTable::numEntries> m_colorProperties{};
    std::array<QtProperty*, ColorTable::numEntries> m_thicknessProperties{};
    std::array<QtProperty*, ColorTable::numEntries> m_switchProperties{};
    std::array<QtProperty*, FontTable::numEntries> m_fontProperties{};
    FontAndColorSchema m_schema;
};
