// The main window's place and size: the first start (no stored settings) opens at three quarters
// of the primary screen's free area from its top-left corner, maximized; later starts take the
// stored geometry back, moved onto a screen when the stored place is on none.
#include "mainwindow/MainWindow.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>

namespace MainWindowSettingsTest_detail {

TEST(MainWindowSettings, TheFirstStartFillsThreeQuartersOfTheScreenMaximized)
{
    QSettings().clear();
    MainWindow window;
    window.init();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.pos(), available.topLeft());
    EXPECT_EQ(window.size(), QSize(static_cast<int>(std::lround(available.width() * 0.75)),
                                   static_cast<int>(std::lround(available.height() * 0.75))));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    // The menu bar holds the program's menus, not the File menu alone.
    EXPECT_GE(window.findChildren<QMenu*>().size(), 6);
}

TEST(MainWindowSettings, ALaterStartRestoresTheGeometryKeptOnTheScreens)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case
    {
        QRect stored;
        bool onScreen; // restored as it was
    };
    const Case cases[] = {
        {QRect(available.left() + 40, available.top() + 30, 500, 400), true},
        {QRect(available.right() + 3000, available.bottom() + 2000, 500, 400), false}, // a screen that is gone
        {QRect(available.left() - 4000, available.top() + 10, 520, 380), false},
    };
    for (const Case& c : cases) {
        QSettings().clear();
        {
            MainWindow first;
            first.init();
            first.setWindowState(Qt::WindowNoState);
            first.setGeometry(c.stored);
            first.saveWindowSettings();
            QSettings settings;
            EXPECT_FALSE(settings.value(QStringLiteral("mainwindow/maximized")).toBool());
            EXPECT_EQ(settings.value(QStringLiteral("mainwindow/size")).toSize(), c.stored.size());
        }
        MainWindow next;
        next.init();
        EXPECT_FALSE(next.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(next.size(), c.stored.size()) << c.stored.x();
        if (c.onScreen)
            EXPECT_EQ(next.geometry(), c.stored);
        else
            EXPECT_TRUE(available.contains(next.geometry())) << next.geometry().x() << "," << next.geometry().y();
    }
}

} // namespace MainWindowSettingsTest_detail
