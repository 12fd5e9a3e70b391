#include "dialogs/ColorPanelButton2.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "core/LocaleNumbers.h"
#include "views/framework/CursorManager.h"
#include "widgets/LineColorDialog.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr unsigned pointingHandCursor = 10;
constexpr unsigned normalCursor = 0;
} // namespace

ColorPanelButton2::ColorPanelButton2(QWidget* parent) : QLabel(parent) {}

void ColorPanelButton2::setColorIndex(int entry)
{
    m_colorIndex = entry;
    rebuildToolTip();
}

void ColorPanelButton2::rebuildToolTip()
{
    const QString name = ColorTable::getEntryName(m_colorIndex);
    if (!ColorTable::hasWidth(m_colorIndex)) {
        setToolTip(tr("Click to edit %1").arg(name));
        return;
    }
    const QString width = systemLocaleNoGroupSeparator().toString(double(ColorTable::getWidthRaw(m_colorIndex)), 'f', 1);
    QString text = QStringLiteral("<html><body>%1 <b>%2</b><br/>%3: <b>%4 px</b></body></html>")
                       .arg(tr("Click to edit"), name, tr("Current width"), width);
    // Non-breaking blanks keep the tip on its two lines.
    text.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    setToolTip(text);
}

void ColorPanelButton2::paintEvent(QPaintEvent* event)
{
    (void)event;
    const double s = std::min(width(), height());
    if (s < 1)
        return;
    const QColor color = ColorTable::toQColor(ColorTable::getRgb(m_colorIndex));
    const double left = (width() - s) / 2 + s / 16;
    const double top = (height() - s) / 2 + s / 4;
    const QColor outline = QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), color.lightnessF() * 0.8);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(QPen(outline, s / 16));
    painter.drawRect(QRectF(left, top, s * 7 / 8, s / 2));
}

void ColorPanelButton2::enterEvent(QEnterEvent* event)
{
    CursorManager::setCursor(pointingHandCursor);
    QLabel::enterEvent(event);
}

void ColorPanelButton2::leaveEvent(QEvent* event)
{
    CursorManager::setCursor(normalCursor);
    QLabel::leaveEvent(event);
}

void ColorPanelButton2::mouseReleaseEvent(QMouseEvent* event)
{
    const QString name = ColorTable::getEntryName(m_colorIndex);
    if (ColorTable::hasWidth(m_colorIndex)) {
        auto* popup = new LineColorDialog(this, name, m_colorIndex, int(ColorTable::getRgb(m_colorIndex) & 0xFFFFFFu),
                                          ColorTable::getWidthRaw(m_colorIndex));
        popup->setAttribute(Qt::WA_DeleteOnClose);
        placePopupAt(popup, event->globalPosition().toPoint());
        connect(popup, &LineColorDialog::valuesChanged, this,
                [this](uint color, float lineWidth) { applyColor(color, lineWidth); });
        popup->show();
        return;
    }
    const QColor initial = ColorTable::getColor(m_colorIndex);
    const QColor chosen = QColorDialog::getColor(initial, this, tr("Pick color for %1").arg(name));
    if (chosen.isValid() && chosen != initial)
        applyColor(ColorTable::fromQColor(chosen), std::nullopt);
}

void ColorPanelButton2::applyColor(std::uint32_t color, std::optional<float> width)
{
    FontAndColorSchemaManager& manager = schemaEditor != nullptr ? schemaEditor->table : fontAndColorSchemaTable;
    FontAndColorSchema edited = manager.currentSchema != nullptr ? *manager.currentSchema : FontAndColorSchema();
    const QColor qcolor = ColorTable::toQColor(color);
    edited.colors.setQColor(m_colorIndex, qcolor);
    ColorTable::getColorArray().setQColor(m_colorIndex, qcolor);
    if (width) {
        edited.colors.setWidth(m_colorIndex, *width);
        ColorTable::getColorArray().setWidth(m_colorIndex, *width);
    }
    if (schemaEditor != nullptr) {
        if (applyEditedSchema(manager, edited))
            schemaEditor->fillSchemaCombo(true);
        schemaEditor->onSchemaChanged();
    } else {
        applyEditedSchema(manager, edited);
        if (AppEngine* engine = AppEngine::getRegistered()) {
            CustomUIListener::notifyAll(engine->getCustomUIListeners());
            engine->requestUpdate(3, false);
        }
    }
    if (width)
        rebuildToolTip();
    update();
}

bool ColorPanelButton2::applyEditedSchema(FontAndColorSchemaManager& manager, const FontAndColorSchema& edited)
{
    FontAndColorSchema* current = manager.currentSchema;
    if (current == nullptr)
        return false;
    if (!current->readOnly) {
        current->colors = edited.colors;
        current->fonts = edited.fonts;
        current->readOnly = false;
        current->isDefault = false;
        return false;
    }
    std::string name = makeUniqueSchemaName(manager, manager.currentName);
    manager.storeSchema(name, edited, true);
    return true;
}

std::string ColorPanelButton2::makeUniqueSchemaName(const FontAndColorSchemaManager& manager, const std::string& name)
{
    if (manager.schemas.count(name) == 0)
        return name;
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    const std::string prefix = name.substr(0, digits);
    // Long runs of digits are read as far as they fit; the count then goes on from there.
    unsigned long long n = 0;
    for (size_t i = digits; i < name.size(); ++i)
        n = n > (~0ull - 9) / 10 ? n : n * 10 + unsigned(name[i] - '0');
    for (;;) {
        const std::string candidate = prefix + std::to_string(++n);
        if (manager.schemas.count(candidate) == 0)
            return candidate;
    }
}
