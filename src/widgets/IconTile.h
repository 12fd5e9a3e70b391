#pragma once
// IconTile: one icon strip of the resources, a row of square tiles side by side in a light and a
// dark variant (":/res/light/<file>" and ":/res/dark/<file>"), and the themed icons cut from it.
//
// getIcon hands out QIcons whose engine (ThemedIconEngine) picks the light or dark variant at
// paint time, so a scheme change needs no new icons, only a repaint. Strips are loaded lazily, one
// variant at a time, and dropped again once the event loop has finished the turn that loaded them
// (the icons keep only their tiles); the light strip's size is remembered.
//
// Strip ids: 0 "analysisView@2x.png" (4 tiles), 1 "hiresCalibration@2x.png" (3), 2
// "hiresEdit@2x.png" (12), 3 "exportIcons@2x.png" (6), 4 "hiresMainframe@2x.png" (21), 5
// "hiresMarkersWide@2x.png" (7), 6 "hiresMarkerTypeFilter@2x.png" (3), 7 "hiresMenuImages@2x.png"
// (10), 8 "microphone@2x.png" (1), 9 "hiresScale@2x.png" (4), 10 "hiresSliders@2x.png" (16), 11 and
// 13 "hiresTransportVowelChart@2x.png" (10; two separate objects), 12 "hiresTransportVideo@2x.png"
// (8). Every strip is 256 image pixels high.
//
// Threads: GUI thread only; the strip objects, tables and the icon cache are not locked. Strip
// objects live until the process exits.
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class IconTile
{
public:
    /// The strip of that id, made on first request. An unknown id gives a strip with an empty
    /// file name whose icons are all empty (no warning). Makes the process's colour-scheme
    /// connection first (ensureColorSchemeConnection).
    static IconTile& getInstance(int id);

    /// The variant's pixmap, loaded on first use and held until the event loop's next turn; stays
    /// null (with a warning on every attempt) when the resource is missing; null for an empty file
    /// name.
    QPixmap& getPixmap(bool dark);

    /// Tile n of the variant: the square of side h (the strip's height in image pixels) at x = n*h,
    /// less `inset` on every side. Empty when n < 0 or the strip is missing or too short.
    QIcon tileIcon(int n, bool dark);

    /// Number of tiles: width / height of the light strip; 0 when it is missing.
    int tileCount();
    /// Size of one tile in image pixels; (-1, -1) when the light strip is missing.
    QSize iconSize();

    /// The themed icon of tile n, shared from the process-wide cache (one engine per strip and
    /// tile). Empty and not cached for an index outside the strip. Tiles that keep their colours are
    /// plain icons; all others are mask icons.
    QIcon getIcon(int n);

    const QString fileName;
    const int inset = 0;

private:
    explicit IconTile(QString file) : fileName(std::move(file)) {}

    /// Drops every strip's pixmaps when the event loop next runs (with an application object).
    static void scheduleRelease();
    /// The light strip's size, read from its file's header (loading the strip only when the header
    /// does not tell); invalid when it is missing.
    QSize stripSize();

    QPixmap lightPixmap;
    QPixmap darkPixmap;
    QSize lightSize; // of the light strip once loaded, kept when the pixmap is dropped
};
