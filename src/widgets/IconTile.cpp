#include "widgets/IconTile.h"

#include "widgets/ColorSchemeSetting.h"
#include "widgets/ThemedIconEngine.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QTimer>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

const char* stripFile(int id)
{
    static const char* const files[] = {
        "analysisView@2x.png",         "hiresCalibration@2x.png",         "hiresEdit@2x.png",
        "exportIcons@2x.png",          "hiresMainframe@2x.png",           "hiresMarkersWide@2x.png",
        "hiresMarkerTypeFilter@2x.png", "hiresMenuImages@2x.png",          "microphone@2x.png",
        "hiresScale@2x.png",           "hiresSliders@2x.png",             "hiresTransportVowelChart@2x.png",
        "hiresTransportVideo@2x.png",  "hiresTransportVowelChart@2x.png",
    };
    return id >= 0 && id < int(std::size(files)) ? files[id] : "";
}

// The tiles that keep their colours (marker colours, the record dot ...), by exact file name.
bool keepsColours(const QString& file, int n)
{
    static const std::map<QString, std::set<int>> table = {
        {QStringLiteral("hiresEdit@2x.png"), {6}},
        {QStringLiteral("hiresMarkersWide@2x.png"), {0, 1, 2, 3}},
        {QStringLiteral("hiresMarkerTypeFilter@2x.png"), {0, 1, 2}},
        {QStringLiteral("hiresTransportVideo@2x.png"), {3, 5}},
        {QStringLiteral("hiresTransportVowelChart@2x.png"), {7}},
    };
    const auto it = table.find(file);
    return it != table.end() && it->second.count(n) > 0;
}

QString stripPath(const QString& file, bool dark)
{
    return QStringLiteral(":/res/%1/%2").arg(dark ? "dark" : "light", file);
}

std::map<int, std::unique_ptr<IconTile>>& tileTable()
{
    static std::map<int, std::unique_ptr<IconTile>> tiles;
    return tiles;
}

} // namespace

IconTile& IconTile::getInstance(int id)
{
    ensureColorSchemeConnection();
    auto& slot = tileTable()[id];
    if (!slot)
        slot.reset(new IconTile(QString::fromLatin1(stripFile(id))));
    return *slot;
}

QPixmap& IconTile::getPixmap(bool dark)
{
    QPixmap& pixmap = dark ? darkPixmap : lightPixmap;
    if (!pixmap.isNull() || fileName.isEmpty())
        return pixmap;
    const QString path = stripPath(fileName, dark);
    // Through an image: loading a pixmap by its file name would also put the strip into Qt's
    // process-wide pixmap cache, which kept up to 10 MB of strips after the tiles were cut.
    pixmap = QPixmap::fromImage(QImage(path));
    if (pixmap.isNull()) {
        qWarning("IconTile: unable to load icon strip \"%s\"", qPrintable(path));
        return pixmap;
    }
    if (!dark)
        lightSize = pixmap.size();
    scheduleRelease();
    return pixmap;
}

void IconTile::scheduleRelease()
{
    // Every strip is 256 pixels high and up to 21 tiles wide: kept for the whole run, the strips
    // held more than 40 MB while the icons need only the tiles cut from them. A strip therefore
    // goes once the event loop has finished the turn that loaded it, so that all the icons of one
    // window build or one repaint still share a single load.
    static bool pending = false;
    if (pending || QCoreApplication::instance() == nullptr)
        return;
    pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        for (auto& [id, tile] : tileTable()) {
            tile->lightPixmap = QPixmap();
            tile->darkPixmap = QPixmap();
        }
    });
}

QSize IconTile::stripSize()
{
    if (lightSize.isValid() || fileName.isEmpty())
        return lightSize;
    // The file's header tells the size: decoding a whole strip only to measure it cost a start more
    // than cutting all the icons it shows.
    const QSize header = QImageReader(stripPath(fileName, false)).size();
    if (header.isValid()) {
        lightSize = header;
        return lightSize;
    }
    const QPixmap& p = getPixmap(false);
    return p.isNull() ? QSize() : p.size();
}

QIcon IconTile::tileIcon(int n, bool dark)
{
    const QPixmap& p = getPixmap(dark);
    const int h = p.height();
    if (n < 0 || p.isNull() || p.width() < h * (n + 1))
        return QIcon();
    return QIcon(p.copy(n * h + inset, inset, h - 2 * inset, h - 2 * inset));
}

int IconTile::tileCount()
{
    const QSize size = stripSize();
    return !size.isValid() || size.height() == 0 ? 0 : size.width() / size.height();
}

QSize IconTile::iconSize()
{
    const QSize size = stripSize();
    if (!size.isValid())
        return QSize(-1, -1);
    return QSize(size.height() - 2 * inset, size.height() - 2 * inset);
}

QIcon IconTile::getIcon(int n)
{
    const QSize size = stripSize();
    const int h = size.height();
    if (n < 0 || !size.isValid() || h == 0 || size.width() < h * (n + 1))
        return QIcon();
    static std::map<std::pair<const IconTile*, int>, QIcon> cache;
    const auto key = std::make_pair(static_cast<const IconTile*>(this), n);
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    QIcon icon(new ThemedIconEngine(this, n));
    if (!keepsColours(fileName, n))
        icon.setIsMask(true);
    cache.emplace(key, icon);
    return icon;
}
