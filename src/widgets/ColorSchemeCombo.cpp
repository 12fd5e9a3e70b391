#include "widgets/ColorSchemeCombo.h"

#include <QOperatingSystemVersion>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>

namespace {
constexpr int backgroundEntry = 7; // "Background"

bool isMacOS11OrLater()
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return os.type() == QOperatingSystemVersion::MacOS && os >= QOperatingSystemVersion::MacOSBigSur;
}
} // namespace

ColorSchemeCombo::ColorSchemeCombo(QWidget* parent) : FontStyleComboBox(nullptr)
{
    (void)parent;
}

int ColorSchemeCombo::rightInset()
{
    return isMacOS11OrLater() ? 26 : 22;
}

int ColorSchemeCombo::verticalInset()
{
    return isMacOS11OrLater() ? 14 : 13;
}

std::vector<std::uint32_t> ColorSchemeCombo::previewColors(const QString& name)
{
    if (schemeTable == nullptr)
        return {};
    const auto found = schemeTable->schemas.find(name.toStdString());
    if (found == schemeTable->schemas.end())
        return {};
    m_previewGradient = found->second;
    m_previewTable.setNumEntries(previewColumns, 0);
    m_previewGradient.fillColorTable(m_previewTable, ColorTable::getRgb(backgroundEntry), 0.0f);
    return m_previewTable.colors();
}

void ColorSchemeCombo::paintPreview(QPainter* painter, const std::vector<std::uint32_t>& colors, double left,
                                    double top, double height)
{
    for (int i = 0; i < int(colors.size()) && i < previewColumns; ++i)
        painter->fillRect(QRectF(left + i, top, 1, height), ColorTable::toQColor(colors[size_t(i)]));
}

void ColorSchemeCombo::paintItemDecoration(QPainter* painter, const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    const std::vector<std::uint32_t> colors = previewColors(index.data(nameRole).toString());
    if (colors.empty())
        return;
    const QRect r = option.rect;
    paintPreview(painter, colors, r.right() - previewColumns, r.top() + 1, r.height() - 2);
}

void ColorSchemeCombo::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const int row = currentIndex();
    if (row >= 0) {
        const std::vector<std::uint32_t> colors = previewColors(itemData(row, nameRole).toString());
        if (!colors.empty()) {
            const QRect r = option.rect;
            paintPreview(&painter, colors, r.right() - previewColumns - rightInset(),
                         r.top() + topOffset(devicePixelRatioF()), r.height() - verticalInset());
        }
    }
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
}
