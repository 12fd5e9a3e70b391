#pragma once
// An update feed ("appcast"): an RSS 2.0 document whose items each describe one release,
//   <rss xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel>
//     <item><title>...</title>
//       <sparkle:version>6.0.2.10200</sparkle:version>                      (or an attribute of
//       <sparkle:shortVersionString>6.0.2</sparkle:shortVersionString>       the enclosure)
//       <enclosure url="https://..." length="bytes" .../></item>
//   </channel></rss>
// Only data is read: nothing in a feed is ever downloaded, run or installed by this program.
//
// Thread contract: plain values; any thread.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVector>

#include <cstdint>
#include <optional>

struct AppcastItem {
    QString title;
    QString version;        // the release's version, compared with the program's
    QString displayVersion; // the version shown to people; the version when the feed has none
    QUrl fileURL;           // the enclosure's address (empty when the item has none)
    std::int64_t contentLength = 0; // the enclosure's size in bytes; 0 when absent or unreadable
};

class Appcast
{
public:
    QVector<AppcastItem> items; // in feed order

    // Reads a feed. Answers nothing, with a reason in `error`, when the bytes are not well-formed
    // XML or not an RSS document.
    static std::optional<Appcast> parse(const QByteArray& data, QString* error);

    // Compares dotted version texts component by component as numbers ("6.0.10" > "6.0.9"; missing
    // components count as 0). Answers <0, 0 or >0; nothing when either text has a component that
    // is not a plain number.
    static std::optional<int> compareVersions(const QString& a, const QString& b);

    // The item with the highest version above `currentVersion`; null when none is newer. Items
    // whose version cannot be compared are passed over.
    const AppcastItem* newestItemAbove(const QString& currentVersion) const;
};
