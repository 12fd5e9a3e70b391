#include "rhi/RhiOverlayAtlases.h"

namespace {
RhiOverlayAtlases::TextAtlasPainter& textPainter()
{
    static RhiOverlayAtlases::TextAtlasPainter painter;
    return painter;
}

RhiOverlayAtlases::LabelRectLookup& labelLookup()
{
    static RhiOverlayAtlases::LabelRectLookup lookup;
    return lookup;
}

RhiOverlayAtlases::LabelSpacingsLookup& spacingsLookup()
{
    static RhiOverlayAtlases::LabelSpacingsLookup lookup;
    return lookup;
}

QImage emptyAtlas()
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}
} // namespace

void RhiOverlayAtlases::setTextAtlasPainter(TextAtlasPainter painter)
{
    textPainter() = std::move(painter);
}

void RhiOverlayAtlases::setLabelRectLookup(LabelRectLookup lookup)
{
    labelLookup() = std::move(lookup);
}

QRect RhiOverlayAtlases::labelRect(int kind, int index)
{
    return labelLookup() ? labelLookup()(kind, index) : QRect(0, 0, -1, -1);
}

void RhiOverlayAtlases::setLabelSpacingsLookup(LabelSpacingsLookup lookup)
{
    spacingsLookup() = std::move(lookup);
}

std::pair<int, int> RhiOverlayAtlases::labelSpacings()
{
    return spacingsLookup() ? spacingsLookup()() : std::pair<int, int>(0, 0);
}

QImage RhiOverlayAtlases::paintTextAtlas()
{
    const QImage image = textPainter() ? textPainter()() : QImage();
    return image.isNull() ? emptyAtlas() : image;
}
