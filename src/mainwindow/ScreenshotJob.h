#pragma once
// One run of widget pictures into a folder: each picture goes to pathPrefix + baseName + "-" +
// page name + ".png"; counter counts the pictures saved so far.
#include <QString>

class QWidget;

struct ScreenshotJob
{
    QString pathPrefix;
    QString baseName;
    QWidget* widget = nullptr;
    int counter = 0;
};
