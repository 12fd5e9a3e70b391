#pragma once
// ColorSchemeCombo: the combo box that chooses a colour map. Every popup row and, for the current
// choice, the closed combo show a 150-column preview of the map's gradient at their right end.
// The rows carry the map's stored name under nameRole; a row whose map is no longer in the scheme
// table keeps its text and shows no preview. It is filled by a ColorSchemeComboModel (or another
// schema editor), which points `schemeTable` at its working copy.
//
// Threads: GUI thread only.
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"
#include "Engine/settings/SchemaTables.h"
#include "widgets/FontStyleComboBox.h"

class ColorSchemeCombo : public FontStyleComboBox
{
    Q_OBJECT
public:
    /// The row's stored map name (the schema editors' name role).
    static constexpr int nameRole = Qt::UserRole + 106;
    static constexpr int previewColumns = 150;

    /// Made without parent: the form's layout adopts it.
    explicit ColorSchemeCombo(QWidget* parent = nullptr);

    /// The table whose gradients the previews show (not owned); null until a model attaches.
    const ColorGradientSchemaManager* schemeTable = nullptr;

    /// The preview's colours for the map stored under `name`: previewColumns packed colours (red
    /// in the low byte), position 0 first; empty when the table holds no such map.
    std::vector<std::uint32_t> previewColors(const QString& name);

    /// Insets of the closed combo's preview: right and vertical inset (macOS 11 and later use
    /// wider ones), and the top offset by device pixel ratio.
    static int rightInset();
    static int verticalInset();
    static double topOffset(double devicePixelRatio) { return devicePixelRatio < 2 ? 5.0 : 5.5; }

    void paintItemDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPreview(QPainter* painter, const std::vector<std::uint32_t>& colors, double left, double top,
                      double height);

    ColorGradientModel m_previewGradient;
    ColorGradientTable m_previewTable{4096, 96};
};
