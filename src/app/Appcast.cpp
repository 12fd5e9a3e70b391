#include "app/Appcast.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>

namespace AppcastParsing {
const QString sparkleNamespace = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

std::int64_t readLength(QStringView text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || value < 0)
        return 0;
    return value;
}

// The components of a dotted version as numbers; nothing when one is not a plain number.
std::optional<QVector<unsigned long long>> versionParts(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QVector<unsigned long long> parts;
    for (const QString& part : trimmed.split(QLatin1Char('.'))) {
        const QByteArray bytes = part.toLatin1();
        unsigned long long value = 0;
        const char* first = bytes.constData();
        const char* last = first + bytes.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        if (bytes.isEmpty() || ec != std::errc() || end != last)
            return std::nullopt;
        parts.append(value);
    }
    return parts;
}

void readItem(QXmlStreamReader& xml, AppcastItem& item)
{
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        const bool sparkle = xml.namespaceUri() == sparkleNamespace;
        if (name == QLatin1String("enclosure") && xml.namespaceUri().isEmpty()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            item.fileURL = QUrl(attributes.value(QLatin1String("url")).trimmed().toString());
            item.contentLength = readLength(attributes.value(QLatin1String("length")));
            if (attributes.hasAttribute(sparkleNamespace, QStringLiteral("version")))
                item.version = attributes.value(sparkleNamespace, QStringLiteral("version")).trimmed().toString();
            if (attributes.hasAttribute(sparkleNamespace, QStringLiteral("shortVersionString")))
                item.displayVersion = attributes.value(sparkleNamespace, QStringLiteral("shortVersionString"))
                                          .trimmed()
                                          .toString();
            xml.skipCurrentElement();
        } else if (name == QLatin1String("title") && xml.namespaceUri().isEmpty()) {
            item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (sparkle && name == QLatin1String("version")) {
            item.version = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (sparkle && name == QLatin1String("shortVersionString")) {
            item.displayVersion = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else {
            xml.skipCurrentElement();
        }
    }
    if (item.displayVersion.isEmpty())
        item.displayVersion = item.version;
}
} // namespace AppcastParsing

std::optional<Appcast> Appcast::parse(const QByteArray& data, QString* error)
{
    QXmlStreamReader xml(data);
    Appcast appcast;
    bool sawRss = false;
    if (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("rss")) {
            if (error)
                *error = QStringLiteral("The feed is not an RSS document");
            return std::nullopt;
        }
        sawRss = true;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("channel")) {
                xml.skipCurrentElement();
                continue;
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("item") && xml.namespaceUri().isEmpty()) {
                    AppcastItem item;
                    AppcastParsing::readItem(xml, item);
                    appcast.items.append(item);
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
    }
    // Reading to the end also catches faults after the last element (e.g. a second root).
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("The feed is not well-formed XML (line %1, column %2): %3")
                         .arg(QString::number(xml.lineNumber()), QString::number(xml.columnNumber()),
                              xml.errorString());
        return std::nullopt;
    }
    if (!sawRss) {
        if (error)
            *error = QStringLiteral("The feed is empty");
        return std::nullopt;
    }
    return appcast;
}

std::optional<int> Appcast::compareVersions(const QString& a, const QString& b)
{
    const auto left = AppcastParsing::versionParts(a);
    const auto right = AppcastParsing::versionParts(b);
    if (!left || !right)
        return std::nullopt;
    const qsizetype count = std::max(left->size(), right->size());
    for (qsizetype i = 0; i < count; ++i) {
        const unsigned long long l = i < left->size() ? left->at(i) : 0;
        const unsigned long long r = i < right->size() ? right->at(i) : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

const AppcastItem* Appcast::newestItemAbove(const QString& currentVersion) const
{
    const AppcastItem* best = nullptr;
    for (const AppcastItem& item : items) {
        const std::optional<int> againstCurrent = compareVersions(item.version, currentVersion);
        if (!againstCurrent || *againstCurrent <= 0)
            continue;
        if (!best || compareVersions(item.version, best->version).value_or(0) > 0)
            best = &item;
    }
    return best;
}
