// The vowel chart's control strip: the profile row hidden at first, the panel's height following
// it when it is shown and hidden again, and the toolbar's command order without a main window.
#include "mainwindow/VowelChartPanel.h"
#include "widgets/FontStyleComboBox.h"

#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

namespace VowelChartPanelTests {

TEST(VowelChartPanel, TheProfileRowSetsTheHeight)
{
    VowelChartPanel panel(nullptr, nullptr);
    panel.show();
    EXPECT_TRUE(panel.m_profileWidget->isHidden());
    EXPECT_FALSE(panel.m_schemeList->isHidden());
    const int closed = panel.height();
    EXPECT_EQ(closed, panel.sizeHint().height());
    EXPECT_EQ(panel.m_saveSchemeButton->text(), QStringLiteral("Rename / Copy"));
    EXPECT_EQ(panel.m_saveSchemeButton->font().pointSize(), 10) << "the panel's controls use 10 pt";

    panel.showProfileWidget(true);
    EXPECT_GT(panel.height(), closed);
    EXPECT_EQ(panel.height(), panel.sizeHint().height());
    panel.showProfileWidget(false);
    EXPECT_EQ(panel.height(), closed);

    // Without a main window the toolbar holds only its three separators.
    ASSERT_NE(panel.getToolBar(), nullptr);
    EXPECT_EQ(panel.getToolBar()->actions().size(), 3);
    EXPECT_FALSE(panel.getToolBar()->isMovable());
}

} // namespace VowelChartPanelTests
