#include "rhi/OverlayDataModel.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "rhi/RhiColorEntries.h"

namespace {
template <typename T, typename Signal>
void assignAndNotify(OverlayDataModel* model, T& member, const T& value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    emit(model->*signal)();
}
} // namespace

OverlayDataModel::OverlayDataModel(QObject* parent, int colorIndex)
    : QObject(parent)
    , m_colorIndex(colorIndex)
{
    refreshCustomUI();
}

OverlayDataModel::~OverlayDataModel() = default;

void OverlayDataModel::setText(const QString& text)
{
    assignAndNotify(this, m_text, text, &OverlayDataModel::textChanged);
}

void OverlayDataModel::setFontSize(int size)
{
    assignAndNotify(this, m_fontSize, size, &OverlayDataModel::fontSizeChanged);
}

void OverlayDataModel::setFontFace(const QString& face)
{
    assignAndNotify(this, m_fontFace, face, &OverlayDataModel::fontFaceChanged);
}

void OverlayDataModel::setBold(bool bold)
{
    assignAndNotify(this, m_bold, bold, &OverlayDataModel::boldChanged);
}

void OverlayDataModel::setColor(const QColor& color)
{
    assignAndNotify(this, m_color, color, &OverlayDataModel::colorChanged);
}

void OverlayDataModel::setPosition(const QPointF& position)
{
    assignAndNotify(this, m_position, position, &OverlayDataModel::positionChanged);
}

void OverlayDataModel::setClipRect(const QRectF& rect)
{
    assignAndNotify(this, m_clipRect, rect, &OverlayDataModel::clipRectChanged);
}

void OverlayDataModel::setVisible(bool visible)
{
    assignAndNotify(this, m_visible, visible, &OverlayDataModel::visibleChanged);
}

void OverlayDataModel::refreshCustomUI()
{
    setColor(ColorTable::getColor(m_colorIndex));
    const FontTable::Font font = FontTable::getInstance().getEntry(RhiColorEntries::textDisplayFont);
    setFontSize(static_cast<int>(font.size));
    setFontFace(QString::fromStdString(font.face));
    setBold(font.bold);
}
