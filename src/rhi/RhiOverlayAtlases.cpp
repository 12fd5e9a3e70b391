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

QImage RhiOverlayAtlases::paintTextAtlas()
{
    const QImage image = textPainter() ? textPainter()() : QImage();
    return image.isNull() ? emptyAtlas() : image;
}
