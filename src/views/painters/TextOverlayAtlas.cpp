#include "views/painters/TextOverlayAtlas.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/RulerData.h"
#include "rhi/RhiOverlayAtlases.h"
#include "views/framework/CDPI.h"
#include "views/voicerange/AmbitusViewSizeCalculator.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QRect nullRect(QPoint(0, 0), QPoint(-1, -1)); // the empty rectangle: right and bottom -1
constexpr int entryCounts[10] = {16, 1, 1, 12, 0, 2, 2, 2, 2, 4};
constexpr int harmonicFontEntry = 6;
constexpr int scaleTicksColour = 72;
constexpr int playingColour = 2;
constexpr int staffViewFontColour = 36;

const char* const channelNames[TextOverlayAtlas::channelCount] = {"Left", "Right", "Audio", "EGG"};

QFont harmonicFont()
{
    QFont font;
    FontTable::getFont(harmonicFontEntry).toQFont(font, true, 1.0);
    return font;
}

QFont rulerFont()
{
    QFont font;
    RulerData::getRulerLabelFont(font, true);
    return font;
}

QColor tableColour(int entry)
{
    // Colour-table values carry red in the low byte.
    const std::uint32_t c = ColorTable::getRgb(entry);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

int tightHeight(const QFontMetrics& fm, const QString& text)
{
    const QRect r = fm.tightBoundingRect(text);
    return r.bottom() - r.top();
}

const QString& glyphOf(int glyph)
{
    switch (glyph) {
    case 0: return AmbitusViewSizeCalculator::noteGlyph();
    case 1: return AmbitusViewSizeCalculator::sharpNoteGlyphs();
    default: return AmbitusViewSizeCalculator::flatNoteGlyphs();
    }
}

} // namespace

TextOverlayAtlas& TextOverlayAtlas::instance()
{
    static TextOverlayAtlas atlas;
    return atlas;
}

void TextOverlayAtlas::installAsOverlayAtlas()
{
    RhiOverlayAtlases::setTextAtlasPainter([] {
        TextOverlayAtlas& atlas = instance();
        atlas.build(true, false, 1.0);
        return atlas.image();
    });
    RhiOverlayAtlases::setLabelRectLookup([](int kind, int index) { return instance().labelRect(kind, index); });
    RhiOverlayAtlases::setLabelSpacingsLookup([] { return instance().labelSpacings(); });
}

bool TextOverlayAtlas::requireRulerLabels(int count)
{
    if (count <= rulerLabels)
        return false;
    rulerLabels = count;
    return true;
}

std::vector<QRect>* TextOverlayAtlas::entries(int kind)
{
    if (kind < 0 || kind >= int(rects.size()) || entryCounts[kind] == 0)
        return nullptr;
    return &rects[std::size_t(kind)];
}

const std::vector<QRect>* TextOverlayAtlas::entries(int kind) const
{
    return const_cast<TextOverlayAtlas*>(this)->entries(kind);
}

QRect TextOverlayAtlas::labelRect(int kind, int index) const
{
    const std::vector<QRect>* list = entries(kind);
    // Callers pass ruler and harmonic numbers straight from their data; an index the atlas has
    // no entry for must never read past the table.
    if (list == nullptr || index < 0 || index >= int(list->size()))
        return nullRect;
    return (*list)[std::size_t(index)];
}

int TextOverlayAtlas::labelWidth(int kind, int index) const
{
    const QRect r = labelRect(kind, index);
    return r.right() - r.left() + 1;
}

int TextOverlayAtlas::labelHeight(int kind, int index) const
{
    const QRect r = labelRect(kind, index);
    return r.bottom() - r.top() + 1;
}

int TextOverlayAtlas::rowHeight(int kind) const
{
    if (kind >= 0 && kind <= 2)
        return metrics.harmonicRow;
    if (kind == 3)
        return metrics.rulerRow;
    if (kind >= 5 && kind <= 8)
        return metrics.voiceRow;
    if (kind == 9)
        return metrics.channelRow;
    return 0;
}

int TextOverlayAtlas::labelAscent(int kind, int source) const
{
    if (kind < 5 || kind > 7 || source < 0 || source >= sourceCount)
        return 0;
    return ascents[std::size_t(kind - 5)][std::size_t(source)];
}

std::uint64_t TextOverlayAtlas::stampOf(const AmbitusViewSizeCalculator* s)
{
    if (s == nullptr)
        return 0;
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(reinterpret_cast<std::uintptr_t>(s));
    mix(std::uint64_t(s->staffFont.pixelSize() + 1));
    mix(std::uint64_t(std::llround(s->glyphScale * 1e6)));
    mix(std::uint64_t(s->noteWidth));
    mix(std::uint64_t(s->sharpNoteWidth));
    mix(std::uint64_t(s->flatNoteWidth));
    mix(s->isVertical() ? 1 : 2);
    return h;
}

bool TextOverlayAtlas::setVoiceRangeSources(AmbitusViewSizeCalculator* first, AmbitusViewSizeCalculator* second)
{
    const std::array<AmbitusViewSizeCalculator*, sourceCount> wanted{first, second};
    bool changed = false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const std::uint64_t stamp = stampOf(wanted[i]);
        if ((wanted[i] == nullptr) != (sources[i] == nullptr) || stamp != stamps[i])
            changed = true;
        sources[i] = wanted[i];
        stamps[i] = stamp;
    }
    return changed;
}

void TextOverlayAtlas::forgetVoiceRangeSource(const AmbitusViewSizeCalculator* source)
{
    for (AmbitusViewSizeCalculator*& s : sources)
        if (s != nullptr && s == source)
            s = nullptr;
}

void TextOverlayAtlas::resetRects()
{
    for (int kind = 0; kind < int(rects.size()); ++kind)
        rects[std::size_t(kind)].assign(std::size_t(kind == 3 ? rulerLabels : entryCounts[kind]), nullRect);
    ascents = {};
    metrics = Metrics();
}

void TextOverlayAtlas::measure(double barThickness)
{
    resetRects();
    const QFont hf = harmonicFont();
    const QFontMetrics hm(hf);
    int highest = 0;
    for (int i = 0; i < harmonicCount; ++i) {
        const QString text = QStringLiteral("H%1").arg(i + 1);
        const int advance = hm.horizontalAdvance(text);
        const int h = tightHeight(hm, text);
        rects[0][std::size_t(i)] = QRect(QPoint(0, 0), QPoint(advance - 1, h));
        metrics.widestHarmonic = std::max(metrics.widestHarmonic, advance);
        highest = std::max(highest, h);
    }
    const int c = hm.horizontalAdvance(QLatin1Char(' '));
    metrics.spaceAdvance = c;
    metrics.spaceFraction = int(std::floor(0.7 * c));
    const int barLength = int(1.2 * c);
    const int t = NoteMath::roundToInt(barThickness);
    rects[1][0] = QRect(QPoint(0, 0), QPoint(barLength - 1, t - 1));
    rects[2][0] = QRect(QPoint(0, 0), QPoint(t - 1, barLength - 1));
    metrics.harmonicRow = std::max({barLength, t, highest + 1});

    const QFont rf = rulerFont();
    for (int key = 1; key <= rulerLabels; ++key) {
        const QSizeF size = RulerData::getRulerLabel(key, &rf).size();
        const int w = int(std::ceil(size.width()));
        const int h = int(std::ceil(size.height()));
        rects[3][std::size_t(key - 1)] = QRect(QPoint(0, 0), QPoint(w - 1, h - 1));
        metrics.rulerRow = std::max(metrics.rulerRow, h);
    }

    int channelHeight = 0;
    for (const char* name : channelNames)
        channelHeight = std::max(channelHeight, tightHeight(hm, QString::fromLatin1(name)));
    for (int i = 0; i < channelCount; ++i) {
        const int advance = hm.horizontalAdvance(QString::fromLatin1(channelNames[i]));
        rects[9][std::size_t(i)] = QRect(QPoint(0, 0), QPoint(advance - 1, channelHeight - 1));
    }
    metrics.channelRow = channelHeight;

    const double screenRatio = CDPI::devicePixelRatio();
    for (int s = 0; s < sourceCount; ++s) {
        AmbitusViewSizeCalculator* source = sources[std::size_t(s)];
        if (source == nullptr)
            continue;
        source->update(nullptr);
        const QFontMetrics gm(source->staffFont);
        const bool vertical = source->isVertical();
        const int fixed[3] = {source->noteHeadWidth(), source->accidentalNoteWidth(true),
                              source->accidentalNoteWidth(false)};
        for (int g = 0; g < 3; ++g) {
            const QRect tight = gm.tightBoundingRect(glyphOf(g));
            const int w = vertical ? fixed[g] : gm.horizontalAdvance(glyphOf(g));
            const int h = tight.bottom() - tight.top();
            rects[std::size_t(5 + g)][std::size_t(s)] = QRect(QPoint(0, 0), QPoint(w - 1, h));
            ascents[std::size_t(g)][std::size_t(s)] = -tight.top();
            metrics.voiceRow = std::max(metrics.voiceRow, h + 1);
        }
        const int w1 = rects[5][std::size_t(s)].width();
        const int lineHeight = NoteMath::roundToInt(2 * screenRatio);
        rects[8][std::size_t(s)] = QRect(QPoint(0, 0), QPoint(w1 - 1 + 2 * (w1 / 4), lineHeight - 1));
    }
}

void TextOverlayAtlas::harmonicLabelExtent(int* width, int* height)
{
    TextOverlayAtlas scratch;
    scratch.measure(1.0);
    const int extra = 2 * scratch.metrics.spaceAdvance + scratch.metrics.spaceFraction;
    if (width != nullptr)
        *width = scratch.metrics.widestHarmonic + scratch.labelWidth(1, 0) + extra;
    if (height != nullptr)
        *height = scratch.metrics.harmonicRow + scratch.labelHeight(2, 0) + extra;
}

void TextOverlayAtlas::build(bool transparentBackground, bool debugFrames, double barThickness)
{
    measure(barThickness);
    paint(transparentBackground, debugFrames);
}

void TextOverlayAtlas::paint(bool transparentBackground, bool debugFrames)
{
    auto sumWidths = [this](int kind, int first, int count) {
        int sum = 0;
        for (int i = first; i < first + count; ++i)
            sum += labelWidth(kind, i);
        return sum;
    };
    const bool anySource = sources[0] != nullptr || sources[1] != nullptr;
    int voiceWidth = 0;
    for (int s = 0; s < sourceCount; ++s)
        if (sources[std::size_t(s)] != nullptr)
            voiceWidth += labelWidth(5, s) + labelWidth(6, s) + labelWidth(7, s) + labelWidth(8, s) + 8;
    atlasWidth = std::max({sumWidths(0, 0, harmonicCount) + labelWidth(1, 0) + labelWidth(2, 0) + 36,
                           sumWidths(3, 0, rulerLabels) + 25, sumWidths(9, 0, channelCount) + 8, voiceWidth, 0});
    // Labels are laid out 3 pixels apart from x = 1; the allowances above are smaller than those
    // gaps add up to, so the width also covers what each row really paints (a label cut off at
    // the edge would show truncated in every pane).
    auto rowExtent = [](int sum, int count) { return count > 0 ? 1 + sum + 3 * (count - 1) + 1 : 0; };
    int voiceExtent = 0;
    for (int s = 0; s < sourceCount; ++s)
        if (sources[std::size_t(s)] != nullptr)
            voiceExtent += (voiceExtent > 0 ? 2 : 1) + labelWidth(5, s) + labelWidth(6, s) + labelWidth(7, s) +
                           labelWidth(8, s) + 9;
    atlasWidth = std::max({atlasWidth,
                           rowExtent(sumWidths(0, 0, harmonicCount) + labelWidth(1, 0) + labelWidth(2, 0), harmonicCount + 2),
                           rowExtent(sumWidths(3, 0, rulerLabels), rulerLabels),
                           rowExtent(sumWidths(9, 0, channelCount), channelCount), voiceExtent + 1});
    atlasHeight = metrics.harmonicRow + metrics.rulerRow + metrics.channelRow +
                  (anySource ? metrics.voiceRow + 10 : 9);

    atlasImage = QImage(std::max(1, atlasWidth), std::max(1, atlasHeight), QImage::Format_RGBA8888);
    atlasImage.setDevicePixelRatio(1.0);
    atlasImage.fill(transparentBackground ? Qt::transparent : Qt::white);
    QPainter p(&atlasImage);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = transparentBackground ? tableColour(scaleTicksColour) : QColor(Qt::black);
    p.setPen(ink);

    auto place = [&](int kind, int index, int x, int y) {
        QRect& r = rects[std::size_t(kind)][std::size_t(index)];
        r.moveTo(x, y);
        if (debugFrames) {
            p.save();
            p.setPen(QPen(Qt::gray, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
            p.restore();
        }
        return r.right() + 1 + 3;
    };

    int y = 1;
    // Row 1: harmonic numbers, then the two bars centred in the row.
    p.setFont(harmonicFont());
    int x = 1;
    for (int i = 0; i < harmonicCount; ++i) {
        p.drawText(QPoint(x, y + metrics.harmonicRow), QStringLiteral("H%1").arg(i + 1));
        x = place(0, i, x, y);
    }
    for (int kind = 1; kind <= 2; ++kind) {
        const int top = y + (metrics.harmonicRow - labelHeight(kind, 0)) / 2;
        const int next = place(kind, 0, x, top);
        p.fillRect(rects[std::size_t(kind)][0], ink);
        x = next;
    }
    y += metrics.harmonicRow + 2;

    // Row 2: ruler labels.
    const QFont rf = rulerFont();
    p.setFont(rf);
    x = 1;
    for (int key = 1; key <= rulerLabels; ++key) {
        p.drawStaticText(QPoint(x, y), RulerData::getRulerLabel(key, &rf));
        x = place(3, key - 1, x, y);
    }
    y += metrics.rulerRow + 2;

    // Row 3: channel names.
    p.setFont(harmonicFont());
    x = 1;
    for (int i = 0; i < channelCount; ++i) {
        p.drawText(QPoint(x, y + metrics.channelRow), QString::fromLatin1(channelNames[i]));
        x = place(9, i, x, y);
    }
    y += metrics.channelRow + 2;

    // Row 4: the voice-range glyphs of each source.
    if (anySource) {
        y += 1;
        x = 1;
        const double screenRatio = CDPI::devicePixelRatio();
        const bool lightPalette = QGuiApplication::palette().color(QPalette::Base).lightness() > 127;
        const QColor staffColour = lightPalette ? tableColour(staffViewFontColour) : QColor(224, 224, 224);
        for (int s = 0; s < sourceCount; ++s) {
            AmbitusViewSizeCalculator* source = sources[std::size_t(s)];
            if (source == nullptr)
                continue;
            p.setFont(source->staffFont);
            p.setPen(tableColour(playingColour));
            const bool squeeze = source->isVertical() && source->glyphScale < 1.0;
            for (int g : {1, 2, 0}) {
                const int kind = 5 + g;
                const int baseline = y + labelAscent(kind, s);
                p.save();
                p.translate(x, baseline);
                if (squeeze)
                    p.scale(source->glyphScale, 1.0);
                p.drawText(QPoint(0, 0), glyphOf(g));
                p.restore();
                x = place(kind, s, x, y);
            }
            const int thickness = NoteMath::roundToInt((source->isVertical() ? 2 : 1) * screenRatio);
            const int lineTop = y + (metrics.voiceRow - labelHeight(8, s)) / 2;
            const int next = place(8, s, x, lineTop);
            const QRect& line = rects[8][std::size_t(s)];
            p.fillRect(QRect(line.left(), y + (metrics.voiceRow - thickness) / 2, line.width(), thickness), staffColour);
            x = next - 3 + 2;
        }
    }
}
