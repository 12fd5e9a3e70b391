// The form of the Generate Sound window: the tabs on the left, the profile column (combo, Manage
// Profile, transparency, transport tool bar) on the right, and the bottom row with the duration,
// "live playback", the Generate button and the help buttons.
#include "dialogs/options/OSXHelpButton.h"
#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"
#include "dialogs/tonegenerator/ToneGeneratorFormHelpers.h"
#include "widgets/CustomTabWidget.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

void ToneGeneratorDialogBase::buildForm()
{
    using ToneGeneratorForm::named;
    setObjectName(QStringLiteral("ToneGeneratorDialogBase"));
    setWindowTitle(tr("Generate Sound"));
    resize(811, 430);
    setMinimumSize(0, 0);
    verticalLayout_6 = new QVBoxLayout(this);
    verticalLayout_6->setContentsMargins(10, 10, 5, 0);

    auto* gridLayout_8 = new QGridLayout();
    auto* verticalLayout = new QVBoxLayout();
    m_tabWidget = named(new CustomTabWidget(this), "m_tabWidget");
    verticalLayout->addWidget(m_tabWidget);
    verticalLayout->addStretch();
    gridLayout_8->addLayout(verticalLayout, 0, 1);
    gridLayout_8->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);

    m_profileFrame = named(new QFrame(this), "m_profileFrame");
    auto* verticalLayout_2 = new QVBoxLayout(m_profileFrame);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout_2 = new QHBoxLayout();
    label_profile = named(new QLabel(tr("Profile:"), m_profileFrame), "label_profile");
    horizontalLayout_2->addWidget(label_profile);
    horizontalLayout_2->addStretch();
    verticalLayout_2->addLayout(horizontalLayout_2);
    auto* m_horizontalLayout_schemeCombo = new QHBoxLayout();
    schemeListCombo = named(new FontStyleComboBox(m_profileFrame), "schemeListCombo");
    schemeListCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    schemeListCombo->setToolTip(tr("Load a predefined or saved settings profile."));
    m_horizontalLayout_schemeCombo->addWidget(schemeListCombo);
    verticalLayout_2->addLayout(m_horizontalLayout_schemeCombo);
    m_horizontalLayout_manageProfile = new QHBoxLayout();
    m_manageProfileButton = named(new QPushButton(tr("Manage Profile"), m_profileFrame), "m_manageProfileButton");
    m_manageProfileButton->setAutoDefault(false);
    m_manageProfileButton->setToolTip(tr("Reload the last selected profile."));
    m_horizontalLayout_manageProfile->addWidget(m_manageProfileButton);
    verticalLayout_2->addLayout(m_horizontalLayout_manageProfile);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->addStretch();
    m_verticalLayout_transparency = new QVBoxLayout();
    m_verticalLayout_transparency->setSpacing(8);
    m_enableTransparency = named(new QCheckBox(tr("Transparency:"), m_profileFrame), "m_enableTransparency");
    m_enableTransparency->setToolTip(
        tr("If checked, the Sound Generator will be transparent so that the content behind it can be seen."));
    m_transparencySlider = named(new QSlider(Qt::Horizontal, m_profileFrame), "m_transparencySlider");
    m_transparencySlider->setRange(0, 65);
    m_transparencySlider->setToolTip(tr("Set the amount of transparency for the Sound Generator."));
    m_verticalLayout_transparency->addWidget(m_enableTransparency);
    m_verticalLayout_transparency->addWidget(m_transparencySlider);
    horizontalLayout_3->addLayout(m_verticalLayout_transparency);
    verticalLayout_2->addLayout(horizontalLayout_3);
    verticalLayout_2->addStretch();
    m_horizontalLayout_toolbar = new QHBoxLayout();
    verticalLayout_2->addLayout(m_horizontalLayout_toolbar);
    verticalLayout_2->addStretch();
    gridLayout_8->addWidget(m_profileFrame, 0, 3);
    verticalLayout_6->addLayout(gridLayout_8);

    m_horizontalLayout_buttons = new QHBoxLayout();
    m_horizontalLayout_buttons->setSpacing(4);
    m_horizontalLayout_buttons->setContentsMargins(0, 6, 5, 0);
    label = named(new QLabel(tr("Duration:"), this), "label");
    m_duration = named(new NumericEditWidget(this), "m_duration");
    m_duration->setToolTip(tr("Specify the duration of the generated sound."));
    m_enableLivePlayback = named(new QCheckBox(tr("live playback"), this), "m_enableLivePlayback");
    m_enableLivePlayback->setToolTip(tr("If checked, start playback immediately after the sound has been generated."));
    m_generateButton = named(new QPushButton(tr("Generate"), this), "m_generateButton");
    m_generateButton->setFocusPolicy(Qt::StrongFocus);
    m_generateButton->setToolTip(
        tr("Generate the sound with the selected parameters and append it to the current recording."));
    m_helpButtonWin = named(new QPushButton(tr("Help"), this), "m_helpButtonWin");
    m_helpButtonWin->setAutoDefault(false);
    m_helpButtonWin->setToolTip(tr("Open the online help for the Sound Generator."));
    m_helpButtonMac = named(new OSXHelpButton(this), "m_helpButtonMac");
    m_helpButtonMac->setText(QStringLiteral("..."));
    m_horizontalLayout_buttons->addWidget(label);
    m_horizontalLayout_buttons->addWidget(m_duration);
    m_horizontalLayout_buttons->addStretch();
    m_horizontalLayout_buttons->addWidget(m_enableLivePlayback);
    m_horizontalLayout_buttons->addWidget(m_generateButton);
    m_horizontalLayout_buttons->addWidget(m_helpButtonWin);
    m_horizontalLayout_buttons->addWidget(m_helpButtonMac);
    verticalLayout_6->addLayout(m_horizontalLayout_buttons);
    m_generateButton->setDefault(true);

    setTabOrder(m_tabWidget, schemeListCombo);
    setTabOrder(schemeListCombo, m_manageProfileButton);
    setTabOrder(m_manageProfileButton, m_enableTransparency);
    setTabOrder(m_enableTransparency, m_transparencySlider);
    setTabOrder(m_transparencySlider, m_duration);
    setTabOrder(m_duration, m_enableLivePlayback);
    setTabOrder(m_enableLivePlayback, m_generateButton);
    setTabOrder(m_generateButton, m_helpButtonWin);
    setTabOrder(m_helpButtonWin, m_helpButtonMac);
}
