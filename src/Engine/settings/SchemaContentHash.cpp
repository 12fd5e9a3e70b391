#include "Engine/settings/SchemaContentHash.h"

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/ScopedCLocale.h"

#include <QCryptographicHash>

#include <string>

QByteArray schemaContentHash(LoadableFromXML& record)
{
    const ScopedCLocale numbers;
    std::string text;
    record.saveToString(text, false, nullptr, nullptr);
    return QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                    QCryptographicHash::Sha256);
}
