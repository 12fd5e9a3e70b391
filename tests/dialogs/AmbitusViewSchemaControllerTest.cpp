// The voice-range chart's floating profile controls: the transparency text, which controls show
// with and without staff lines, their width beside a narrow pane, the poll that turns into the
// hide delay once the pointer is gone, and the slider writing the transparency option.
#include "dialogs/AmbitusViewSchemaController.h"

#include "Engine/session/FileSession.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/voicerange/AmbitusView.h"
#include "widgets/HVSlider.h"
#include "widgets/TopLevelWidgetContainer.h"

#include "views/scales/ScaleWindowTestSupport.h"

#include <QCursor>

#include <gtest/gtest.h>

namespace AmbitusViewSchemaControllerTests {

struct Controls : ::testing::Test
{
    ScaleWindowTestSupport::Document doc;
    Options::AmbitusData savedProfile = currentAmbitusData;
    int savedTransparency = Options::SkarnelOptions::getInstance().ambitusViewTransparency;
    std::unique_ptr<AmbitusView> view;
    std::unique_ptr<AmbitusViewSchemaController> controls;

    void make(int width)
    {
        LinLogConverter& axis = doc.session->getLinLogConverter(0);
        axis.setRange(false, 50.0, 2000.0);
        axis.setNumPixels(400);
        axis.setCountFromEnd(true);
        view = std::make_unique<AmbitusView>(doc.session.get(), 0, nullptr, 5);
        view->setGeometry(QRect(0, 0, width, 400));
        controls = std::make_unique<AmbitusViewSchemaController>(nullptr, view.get());
        controls->refresh();
    }
    ~Controls() override
    {
        controls.reset();
        currentAmbitusData = savedProfile;
        Options::SkarnelOptions::getInstance().ambitusViewTransparency = savedTransparency;
    }
};

TEST(AmbitusViewSchemaControllerText, TransparencyAsAPercentage)
{
    const struct
    {
        int value;
        const char* text;
    } cases[] = {{0, "Transparency: 0%"}, {1, "Transparency: 0%"}, {2, "Transparency: 1%"},
                 {128, "Transparency: 50%"}, {254, "Transparency: 100%"}, {255, "Transparency: 100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(AmbitusViewSchemaController::transparencyText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST_F(Controls, TheSliderComesOnlyWithStaffLines)
{
    currentAmbitusData.displayNoteLines = false;
    make(300);
    EXPECT_FALSE(controls->comboBox()->isVisible());
    controls->showWidgets();
    EXPECT_TRUE(controls->comboBox()->isVisible());
    EXPECT_FALSE(controls->sliderBox()->isVisible());
    currentAmbitusData.displayNoteLines = true;
    controls->showWidgets();
    EXPECT_TRUE(controls->sliderBox()->isVisible());
    EXPECT_EQ(controls->comboBox()->width(), 150);
    EXPECT_EQ(controls->sliderBox()->y(), controls->comboBox()->y() + controls->comboBox()->height());
    controls->hideAll();
    EXPECT_FALSE(controls->comboBox()->isVisible());
    EXPECT_FALSE(controls->sliderBox()->isVisible());
}

TEST_F(Controls, ANarrowPaneGetsControlsOfItsWidth)
{
    make(90);
    controls->showWidgets();
    EXPECT_EQ(controls->comboBox()->width(), 90);
    EXPECT_EQ(controls->sliderBox()->width(), 90);
}

TEST_F(Controls, ThePollTurnsIntoTheHideDelayWhenThePointerIsGone)
{
    make(300);
    QCursor::setPos(5000, 5000); // far from the pane (which has no window: its global origin is 0, 0)
    controls->showWidgets();
    controls->startPollTimer();
    EXPECT_TRUE(controls->isPolling());
    controls->onPollTimer();
    EXPECT_FALSE(controls->isPolling());
    EXPECT_TRUE(controls->isHiding());
    EXPECT_TRUE(controls->comboBox()->isVisible()) << "still there until the delay ends";
    controls->onHideTimer();
    EXPECT_FALSE(controls->isHiding());
    EXPECT_FALSE(controls->comboBox()->isVisible());
}

TEST_F(Controls, TheSliderWritesTheTransparency)
{
    make(300);
    controls->slider()->setValue(128);
    EXPECT_EQ(Options::SkarnelOptions::getInstance().ambitusViewTransparency, 128);
    EXPECT_EQ(controls->slider()->toolTip(), QStringLiteral("Transparency: 50%"));
}

} // namespace AmbitusViewSchemaControllerTests
