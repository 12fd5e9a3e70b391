// FrequencyView: what the pane publishes of its note sliders (the "note sliders" facts, see
// PaneFacts.h): where the last drawing put each shown slider's span, lines, labels and handles,
// which sliders show their grips, whose handle the pointer is on (or drags) and which are selected.
#include "views/frequency/FrequencyView.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "rhi/PaneFacts.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString indexList(const std::vector<int>& indices)
{
    QStringList texts;
    for (int i : indices)
        texts << QString::number(i + 1);
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QLatin1Char(' '));
}

/// The slider's lines, lowest frequency first: "<line> <Hz> Hz at <pixel>", and " label <rect>"
/// where its label is drawn in the pane.
QString lineList(const Slider& slider, std::size_t pane)
{
    std::vector<const Line*> lines;
    for (const std::vector<Line>* list : {&slider.undertoneLines, &slider.overtoneLines})
        for (const Line& line : *list)
            lines.push_back(&line);
    std::sort(lines.begin(), lines.end(), [](const Line* a, const Line* b) { return a->frequency < b->frequency; });
    QStringList texts;
    for (const Line* line : lines) {
        QString text = QStringLiteral("%1 %2 Hz at %3")
                           .arg(line->harmonic)
                           .arg(PaneFacts::number(line->frequency, 2))
                           .arg(line->pixel[pane]);
        const QRect& label = line->labelRect[pane];
        if (!line->label.isEmpty() && label.width() > 0 && label.height() > 0)
            text += QStringLiteral(" label ") + rectText(label);
        texts << text;
    }
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

QString handleList(const Slider& slider, int pane)
{
    static const char* const names[3] = {"overtone", "undertone", "box"};
    QStringList texts;
    for (int k = Slider::OvertoneHandle; k <= Slider::RepositionBox; ++k) {
        const QRect& r = slider.handleRect(k, pane);
        if (r.width() > 0 && r.height() > 0)
            texts << QLatin1String(names[k]) + QLatin1Char(' ') + rectText(r);
    }
    return texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", "));
}

} // namespace

void FrequencyView::addSliderFacts(PaneFacts& facts) const
{
    SliderData& sliders = session->getSliderData();
    if (!slidersActive()) {
        facts.add(QStringLiteral("note sliders"), QStringLiteral("hidden"));
        return;
    }
    const int pane = drawingContext.paneIndex == 1 ? 1 : 0;
    const int first = std::max(0, sliders.firstVisible);
    const int end = std::min(sliders.endVisible, int(sliders.sliders.size()));
    std::vector<int> shown;
    std::vector<int> hovered;
    std::vector<int> selected;
    for (int i = first; i < end; ++i) {
        const Slider& slider = sliders.sliders[std::size_t(i)];
        shown.push_back(i);
        if (sliderLayerShown && hoveredSliderSet.count(const_cast<Slider*>(&slider)) != 0)
            hovered.push_back(i);
        if (slider.selected)
            selected.push_back(i);
    }
    facts.add(QStringLiteral("note sliders"), indexList(shown));
    facts.add(QStringLiteral("hovered sliders"), indexList(hovered));
    facts.add(QStringLiteral("selected sliders"), indexList(selected));
    static const char* const handles[3] = {"overtone", "undertone", "box"};
    const bool pointed = sliders.hoveredIndex >= first && sliders.hoveredIndex < end;
    facts.add(QStringLiteral("hovered handle"),
              pointed ? QStringLiteral("%1 %2")
                             .arg(sliders.hoveredIndex + 1)
                             .arg(QLatin1String(handles[std::clamp(sliders.hoveredHandle, 0, 2)]))
                       : QStringLiteral("none"));
    for (int i : shown) {
        const Slider& slider = sliders.sliders[std::size_t(i)];
        const QString key = QStringLiteral("slider %1").arg(i + 1);
        facts.addNumber(key, slider.fundamental, 2, QStringLiteral("Hz"));
        const int a = drawingContext.timePixel(slider.left);
        const int b = drawingContext.timePixel(slider.right);
        facts.add(key + QStringLiteral(" span"), QStringLiteral("%1 to %2 px").arg(std::min(a, b)).arg(std::max(a, b)));
        facts.add(key + QStringLiteral(" lines"), lineList(slider, std::size_t(pane)));
        facts.add(key + QStringLiteral(" handles"), handleList(slider, pane));
    }
}
