#include "core/StringTable.h"

#include "core/StringTableFormat.h"

#include <cstdarg>

namespace StringTableCurrent {
// Plain pointer: the table is installed, refilled and removed on the main thread only.
StringTable* g_current = nullptr;
}

StringTable* StringTable::instance()
{
    return StringTableCurrent::g_current;
}

void StringTable::setInstance(StringTable* table)
{
    StringTableCurrent::g_current = table;
}

QString StringTable::text(StringID id)
{
    return tableText(id);
}

// Without a table these give the empty text rather than dereferencing nothing: early start-up
// and shutdown code (the log, error boxes) may ask before the application object exists.
QString tableText(StringTable::StringID id)
{
    const StringTable* table = StringTable::instance();
    return table != nullptr ? table->getString(id) : QString();
}

QString formatTableText(StringTable::StringID id, ...)
{
    StringTable* table = StringTable::instance();
    if (table == nullptr)
        return QString();
    QString text;
    table->getText(id, text);
    va_list args;
    va_start(args, id);
    QString result = StringTableFormat::format(text, args);
    va_end(args);
    return result;
}
