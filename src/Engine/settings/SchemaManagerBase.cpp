#include "Engine/settings/SchemaManagerBase.h"

#include "core/StringTable.h"

#include <QCoreApplication>

SchemaManagerBase::~SchemaManagerBase() = default;

std::string SchemaManagerBase::translateContentName(const std::string& name)
{
    StringTable* table = StringTable::instance();
    return table ? table->translateContentName(name) : name;
}

std::string SchemaManagerBase::uncategorizedText()
{
    return QCoreApplication::translate("QObject", "uncategorized").toStdString();
}
