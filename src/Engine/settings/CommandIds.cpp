#include "Engine/settings/CommandIds.h"

#include <map>
#include <utility>

namespace CommandIdsTable {

struct Tables
{
    std::map<int, std::string> names;
    std::map<std::string, int> ids;
};

const Tables& tables()
{
    static const Tables built = [] {
        // Generated from res/Commands.tsv, the command table that the main window is built from.
        static const std::pair<int, const char*> list[] = {
#include "Engine/settings/CommandIdNames.inc"
        };
        Tables t;
        for (const auto& [id, name] : list) {
            t.names[id] = name;
            t.ids.emplace(name, id);
        }
        return t;
    }();
    return built;
}

} // namespace CommandIdsTable

void buildCommandIdTable()
{
    (void)CommandIdsTable::tables();
}

std::string commandIdName(int id)
{
    const auto& names = CommandIdsTable::tables().names;
    const auto it = names.find(id);
    return it == names.end() ? std::string() : it->second;
}

int commandIdFromName(const std::string& name)
{
    const auto& ids = CommandIdsTable::tables().ids;
    const auto it = ids.find(name);
    return it == ids.end() ? CommandIds::noCommand : it->second;
}
