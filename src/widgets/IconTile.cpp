#include "widgets/IconTile.h"

#include "widgets/ColorSchemeSetting.h"
#include "widgets/ThemedIconEngine.h"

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

} // namespace

IconTile& IconTile::getInstance(int id)
{
    ensureColorSchemeConnection();
    static std::map<int, std::unique_ptr<IconTile>> tiles;
    auto& slot = tiles[id];
    if (!slot)
        slot.reset(new IconTile(QString::fromLatin1(stripFile(id))));
    return *slot;
}

QPixmap& IconTile::getPixmap(bool dark)
{
    QPixmap& pixmap = dark ? darkPixmap : lightPixmap;
    if (!pixmap.isNull() || fileName.isEmpty())
        return pixmap;
    const QString path = QStringLiteral(":/res/%1/%2").arg(dark ? "dark" : "light", fileName);
    pixmap = QPixmap(path);
    if (pixmap.isNull())
        qWarning("IconTile: unable to load icon strip \"%s\"", qPrintable(path));
    return pixmap;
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
    const QPixmap& p = getPixmap(false);
    return p.isNull() || p.height() == 0 ? 0 : p.width() / p.height();
}

QSize IconTile::iconSize()
{
    const QPixmap& p = getPixmap(false);
    if (p.isNull())
        return QSize(-1, -1);
    return QSize(p.height() - 2 * inset, p.height() - 2 * inset);
}

QIcon IconTile::getIcon(int n)
{
    const QPixmap& light = getPixmap(false);
    const int h = light.height();
    if (n < 0 || light.isNull() || h == 0 || light.width() < h * (n + 1))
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
