// The video settings form: it builds its controls, stays unmodified whatever the user does with
// them and writes nothing.
#include "dialogs/options/VideoSettingsPage.h"
#include "widgets/IconComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include <gtest/gtest.h>

TEST(VideoSettingsPage, IsAFormThatNeverBecomesModified)
{
    VideoSettingsPage page;
    EXPECT_EQ(page.objectName(), QStringLiteral("VideoSettingsPage"));
    EXPECT_EQ(page.m_videoInputDeviceControl->count(), 0);
    ASSERT_EQ(page.m_videoPlacementControl->count(), 2);
    EXPECT_EQ(page.m_videoPlacementControl->itemText(1), QStringLiteral("Above the analysis views (full width)"));
    EXPECT_TRUE(page.m_mirrorCameraControl->toolTip().contains(QStringLiteral("it matches what video calls show.")));
    EXPECT_TRUE(page.getHelpTopic().empty());

    page.setTrackModifications(true);
    page.m_recordVideoButton->toggle();
    page.m_mirrorCameraControl->toggle();
    page.m_videoPlacementControl->setCurrentIndex(1);
    EXPECT_FALSE(page.isModified());
    EXPECT_FALSE(page.applyTimerObject().isActive());
}
