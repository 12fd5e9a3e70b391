#include "Engine/session/FrequencyFilterCommand.h"

#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/SliderData.h"

#include <QCoreApplication>

#include <algorithm>

namespace FileManagerCommands {

FrequencyFilterCommand::FrequencyFilterCommand(FileSessionImplementation& document_, const FrequencyFilterData& before_)
    : document(document_),
      before(before_),
      after(document_.getSliderData().frequencyFilter)
{
}

void FrequencyFilterCommand::perform()
{
    apply(after);
}

void FrequencyFilterCommand::undo()
{
    apply(before);
}

std::string FrequencyFilterCommand::text() const
{
    return QCoreApplication::translate("FrequencyFilterCommand", "Change frequency filter").toStdString();
}

bool FrequencyFilterCommand::sameBands(const FrequencyFilterData& a, const FrequencyFilterData& b)
{
    const auto same = [](const FrequencyFilter& x, const FrequencyFilter& y) {
        return x.lowerFrequency == y.lowerFrequency && x.upperFrequency == y.upperFrequency &&
               x.strength == y.strength && x.enabled == y.enabled;
    };
    return a.inclusive == b.inclusive && a.active == b.active && a.useCurve == b.useCurve &&
           std::equal(a.filters.begin(), a.filters.end(), b.filters.begin(), b.filters.end(), same);
}

void FrequencyFilterCommand::apply(const FrequencyFilterData& bands)
{
    document.getSliderData().frequencyFilter.assign(bands);
    document.onSlidersChangedByCommand();
}

} // namespace FileManagerCommands
