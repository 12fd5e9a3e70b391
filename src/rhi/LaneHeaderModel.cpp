#include "rhi/LaneHeaderModel.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "rhi/RhiColorEntries.h"

namespace {
// Alpha of the labels of the tracks that are not listened to.
constexpr int kMutedLaneAlpha = 110;
} // namespace

LaneHeaderModel::LaneHeaderModel(QObject* parent)
    : QObject(parent)
{
    refreshCustomUI();
}

LaneHeaderModel::~LaneHeaderModel() = default;

void LaneHeaderModel::setLanes(const QVariantList& lanes)
{
    if (lanes == m_lanes)
        return;
    m_lanes = lanes;
    emit changed();
}

void LaneHeaderModel::refreshCustomUI()
{
    const FontTable::Font font = FontTable::getInstance().getEntry(RhiColorEntries::labelHarmonicsFont);
    m_fontSize = static_cast<int>(font.size);
    m_fontFace = QString::fromStdString(font.face);
    m_bold = font.bold;
    m_labelColor = ColorTable::getColor(RhiColorEntries::scaleTicks);
    m_mutedColor = m_labelColor;
    if (m_mutedColor.isValid())
        m_mutedColor.setAlpha(kMutedLaneAlpha);
    m_accentColor = ColorTable::getColor(RhiColorEntries::waveformRms);
    emit changed();
}
