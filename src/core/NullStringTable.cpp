#include "core/NullStringTable.h"

NullStringTable::NullStringTable()
{
    setInstance(this);
}

NullStringTable::~NullStringTable()
{
    setInstance(nullptr);
}

void NullStringTable::getStdText(StringID, std::string&) {}

void NullStringTable::formatStdTextTo(StringID, std::string*, ...) {}

void NullStringTable::formatTextTo(StringID, QString*, ...) {}

std::string NullStringTable::translateContentName(const std::string& name)
{
    return name;
}

void NullStringTable::getText(StringID, QString&) {}

QString NullStringTable::getString(StringID) const
{
    static const QString empty;
    return empty;
}
