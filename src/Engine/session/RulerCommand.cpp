#include "Engine/session/RulerCommand.h"

#include "Engine/session/FileSessionImplementation.h"

#include <QCoreApplication>

#include <algorithm>

namespace FileManagerCommands {

RulerCommand::RulerCommand(FileSessionImplementation& document_, RulerData& rulers_,
                           const std::vector<RulerData::Entry>& before_)
    : document(document_),
      rulers(rulers_),
      before(before_),
      after(rulers_.freeRulers)
{
}

void RulerCommand::perform()
{
    apply(after);
}

void RulerCommand::undo()
{
    apply(before);
}

std::string RulerCommand::text() const
{
    return QCoreApplication::translate("RulerCommand", "Change ruler").toStdString();
}

bool RulerCommand::sameRulers(const std::vector<RulerData::Entry>& a, const std::vector<RulerData::Entry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const RulerData::Entry& x, const RulerData::Entry& y) { return x.value == y.value; });
}

void RulerCommand::apply(const std::vector<RulerData::Entry>& list)
{
    rulers.setFreeRulers(list);
    document.onRulersChangedByCommand();
}

} // namespace FileManagerCommands
