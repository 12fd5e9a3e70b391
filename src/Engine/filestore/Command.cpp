#include "Engine/filestore/Command.h"

Command::~Command() = default;

bool Command::execute()
{
    perform();
    return true;
}

std::string Command::text() const
{
    return std::string();
}

std::string Command::description() const
{
    return text();
}

void Command::relink(const IdMap& /*idMap*/, std::int64_t /*context*/) {}
