// The command ids the application object passes to the main window are the program's command
// numbers, the same ones settings files name in toolbar layouts and hotkey schemes.
#include "Engine/settings/CommandIds.h"
#include "mainwindow/MainWindow.h"

#include <gtest/gtest.h>

TEST(MainWindowCommandIds, MatchTheProgramsCommandNumbering)
{
    const std::pair<int, const char*> ids[] = {
        {MainWindow::ID_FILE_NEW, "ID_FILE_NEW"},
        {MainWindow::ID_TOOLS_OPTIONS, "ID_TOOLS_OPTIONS"},
        {MainWindow::ID_VIEW_HIDE_STAFF_VIEW, "ID_VIEW_HIDE_STAFF_VIEW"},
        {MainWindow::ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW, "ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW"},
        {MainWindow::ID_VIEW_HIDE_PIANO, "ID_VIEW_HIDE_PIANO"},
        {MainWindow::ID_VIEW_HIDE_SPECTRUM_PIANO, "ID_VIEW_HIDE_SPECTRUM_PIANO"},
        {MainWindow::ID_FREQSCALE_DELETERULER, "ID_FREQSCALE_DELETERULER"},
        {MainWindow::ID_AMPLITUDESCALE_DELETERULER, "ID_AMPLITUDESCALE_DELETERULER"},
        {MainWindow::ID_VIEW_HIDE_AMPLITUDE_SCALE, "ID_VIEW_HIDE_AMPLITUDE_SCALE"},
        {MainWindow::ID_HIDE_THIS_TRACK, "ID_HIDE_THIS_TRACK"},
        {MainWindow::ID_ALIGN_THIS_TRACK, "ID_ALIGN_THIS_TRACK"},
        {MainWindow::ID_SHOW_ALL_HIDDEN_TRACKS, "ID_SHOW_ALL_HIDDEN_TRACKS"},
        {MainWindow::ID_REMOVE_SECONDARY_AUDIO_TRACK, "ID_REMOVE_SECONDARY_AUDIO_TRACK"},
    };
    for (const auto& [id, name] : ids)
        EXPECT_EQ(commandIdName(id), name);
}
