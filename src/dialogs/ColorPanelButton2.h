#pragma once
// ColorPanelButton2: the colour sample beside a setting that stands for one colour-table entry
// (pitch line, EGG line, spectrogram peaks...). It shows the entry's colour; a click lets the user
// pick a new colour (a modal colour dialog), or a colour and a line width (a LineColorDialog popup)
// for entries with a width. The change goes at once into the live colour table and into the
// current font-and-colour schema (a writable copy under the next free name when that schema is
// read-only): of a schema editor's working table when `schemaEditor` is set, else of the
// program-wide table, after which every CustomUIListener is told.
//
// It sits in the dialogs layer because the schema editor it may write into does.
//
// Threads: GUI thread only.
#include "dialogs/SchemaEditorBase.h"
#include "Engine/settings/SchemaTables.h"

#include <QLabel>

#include <optional>

class ColorPanelButton2 : public QLabel
{
    Q_OBJECT
public:
    using Editor = SchemaEditorBase<FontAndColorSchema, FontStyleComboBox, FontAndColorSchemaManager>;
    static constexpr int pitchLineEntry = 15;

    explicit ColorPanelButton2(QWidget* parent = nullptr);

    /// Not owned; null: edits go into the program-wide font-and-colour table.
    Editor* schemaEditor = nullptr;

    void setColorIndex(int entry);
    int colorIndex() const { return m_colorIndex; }
    void rebuildToolTip();

    /// Writes colour (24-bit, red in the low byte) and, when given, the line width of the entry
    /// into the live colour table and the current schema, then tells whoever shows colours.
    void applyColor(std::uint32_t color, std::optional<float> width);

    /// Into `manager`'s current schema: a writable one takes `edited`'s values in place (false); a
    /// read-only one stays and `edited` is stored as the current schema under the next free name
    /// (true). Nothing (false) without a current schema.
    static bool applyEditedSchema(FontAndColorSchemaManager& manager, const FontAndColorSchema& edited);
    /// `name` when free; else its trailing decimal digits (none reads as 0) counted up until free.
    static std::string makeUniqueSchemaName(const FontAndColorSchemaManager& manager, const std::string& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_colorIndex = pitchLineEntry;
};
