// The profile manager's form: the profile list with its buttons at the top, the profile's details
// below (name, category, description, shortcut, the kinds of settings it stores, import and
// export), and "Save profile" with the help button at the bottom.
#include "dialogs/ProfileManagerDlg.h"

#include "dialogs/options/OSXHelpButton.h"
#include "widgets/ClickableLabel.h"
#include "widgets/TimedKeySequenceEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ProfileManagerDlgFormDetail {

QString formText(const char* text)
{
    return QCoreApplication::translate("ProfileManagerDlg", text);
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace ProfileManagerDlgFormDetail

void ProfileManagerDlg::buildForm()
{
    using ProfileManagerDlgFormDetail::button;
    using ProfileManagerDlgFormDetail::label;
    setObjectName(QStringLiteral("ProfileManagerDlg"));
    resize(721, 962);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    const QMargins margins = verticalLayout->contentsMargins();
    verticalLayout->setContentsMargins(margins.left(), 8, margins.right(), 8);
    verticalLayout->setSizeConstraint(QLayout::SetFixedSize);

    // ---- the profile list and its buttons ----
    m_topProfilesPanel = new QWidget(this);
    m_topProfilesPanel->setObjectName(QStringLiteral("m_topProfilesPanel"));
    auto* verticalLayout_3 = new QVBoxLayout(m_topProfilesPanel);
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 20);
    auto* gridLayout_3 = new QGridLayout();
    gridLayout_3->setHorizontalSpacing(5);
    verticalLayout_3->addLayout(gridLayout_3);
    m_profilesLabel = label(m_topProfilesPanel, "m_profilesLabel");
    m_profilesLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    gridLayout_3->addWidget(m_profilesLabel, 0, 0);
    schemeList = new FontStyleComboBox(m_topProfilesPanel);
    schemeList->setObjectName(QStringLiteral("schemeList"));
    schemeList->setEditable(false);
    gridLayout_3->addWidget(schemeList, 0, 1, 1, 3);
    m_activateProfileButton = button(m_topProfilesPanel, "m_activateProfileButton");
    gridLayout_3->addWidget(m_activateProfileButton, 0, 4);
    gridLayout_3->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 5);
    createSchemeButton = button(m_topProfilesPanel, "createSchemeButton");
    gridLayout_3->addWidget(createSchemeButton, 1, 1);
    saveSchemeButton = button(m_topProfilesPanel, "saveSchemeButton");
    gridLayout_3->addWidget(saveSchemeButton, 1, 2);
    deleteSchemeButton = button(m_topProfilesPanel, "deleteSchemeButton");
    gridLayout_3->addWidget(deleteSchemeButton, 1, 3);
    isReadOnlyCheckbox = new QCheckBox(m_topProfilesPanel);
    isReadOnlyCheckbox->setObjectName(QStringLiteral("isReadOnlyCheckbox"));
    gridLayout_3->addWidget(isReadOnlyCheckbox, 1, 4);
    verticalLayout->addWidget(m_topProfilesPanel);

    // ---- the profile's details ----
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* verticalLayout_4 = new QVBoxLayout(groupBox);
    verticalLayout_4->setSpacing(0);
    auto* contentLayout = new QGridLayout();
    contentLayout->setObjectName(QStringLiteral("contentLayout"));
    contentLayout->setHorizontalSpacing(12);
    contentLayout->setVerticalSpacing(6);
    verticalLayout_4->addLayout(contentLayout);

    m_newNameLabel = label(groupBox, "m_newNameLabel");
    contentLayout->addWidget(m_newNameLabel, 0, 0);
    m_newProfileCombo = new FontStyleComboBox(groupBox);
    m_newProfileCombo->setObjectName(QStringLiteral("m_newProfileCombo"));
    m_newProfileCombo->setEditable(true);
    contentLayout->addWidget(m_newProfileCombo, 0, 1);

    m_nameLabel = label(groupBox, "m_nameLabel");
    contentLayout->addWidget(m_nameLabel, 1, 0);
    m_profileName = new QLineEdit(groupBox);
    m_profileName->setObjectName(QStringLiteral("m_profileName"));
    contentLayout->addWidget(m_profileName, 1, 1);

    m_categoryLabel = label(groupBox, "m_categoryLabel");
    contentLayout->addWidget(m_categoryLabel, 2, 0);
    m_categoryCtrl = new QComboBox(groupBox);
    m_categoryCtrl->setObjectName(QStringLiteral("m_categoryCtrl"));
    m_categoryCtrl->setEditable(true);
    m_categoryCtrl->setInsertPolicy(QComboBox::NoInsert);
    contentLayout->addWidget(m_categoryCtrl, 2, 1);

    m_descriptionLabel = label(groupBox, "m_descriptionLabel");
    m_descriptionLabel->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    contentLayout->addWidget(m_descriptionLabel, 3, 0);
    m_descriptionCtrl = new QTextEdit(groupBox);
    m_descriptionCtrl->setObjectName(QStringLiteral("m_descriptionCtrl"));
    m_descriptionCtrl->setAcceptRichText(false);
    m_descriptionCtrl->setTabChangesFocus(true);
    m_descriptionCtrl->resize(m_descriptionCtrl->width(), 50);
    contentLayout->addWidget(m_descriptionCtrl, 3, 1);

    m_shortcutLabel = label(groupBox, "m_shortcutLabel");
    contentLayout->addWidget(m_shortcutLabel, 4, 0);
    auto* horizontalLayout_4 = new QHBoxLayout();
    m_hotkey = new TimedKeySequenceEdit(groupBox);
    m_hotkey->setObjectName(QStringLiteral("m_hotkey"));
    horizontalLayout_4->addWidget(m_hotkey);
    m_clearKeyButton = button(groupBox, "m_clearKeyButton");
    horizontalLayout_4->addWidget(m_clearKeyButton);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    contentLayout->addLayout(horizontalLayout_4, 4, 1);
    contentLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 1);

    auto* verticalLayout_2 = new QVBoxLayout();
    label_6 = label(groupBox, "label_6");
    label_6->setWordWrap(false);
    verticalLayout_2->addWidget(label_6);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* gridLayout = new QGridLayout();
    gridLayout->setVerticalSpacing(8);
    m_importFromFileButton = button(groupBox, "m_importFromFileButton");
    gridLayout->addWidget(m_importFromFileButton, 0, 1);
    m_exportToFileButton = button(groupBox, "m_exportToFileButton");
    gridLayout->addWidget(m_exportToFileButton, 1, 1);
    verticalLayout_2->addLayout(gridLayout);
    contentLayout->addLayout(verticalLayout_2, 6, 0);

    m_properties = new QListWidget(groupBox);
    m_properties->setObjectName(QStringLiteral("m_properties"));
    m_properties->setAlternatingRowColors(true);
    m_properties->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_properties->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contentLayout->addWidget(m_properties, 6, 1);

    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setSpacing(10);
    label_9 = label(groupBox, "label_9");
    horizontalLayout_2->addWidget(label_9);
    QFont linkFont = font();
    linkFont.setBold(true);
    m_checkTypesAll = new ClickableLabel(groupBox);
    m_checkTypesAll->setObjectName(QStringLiteral("m_checkTypesAll"));
    m_checkTypesAll->setFont(linkFont);
    horizontalLayout_2->addWidget(m_checkTypesAll);
    m_checkTypesNone = new ClickableLabel(groupBox);
    m_checkTypesNone->setObjectName(QStringLiteral("m_checkTypesNone"));
    m_checkTypesNone->setFont(linkFont);
    horizontalLayout_2->addWidget(m_checkTypesNone);
    horizontalLayout_2->addStretch();
    contentLayout->addLayout(horizontalLayout_2, 7, 1);

    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->addStretch();
    m_writeSettingsToProfileButton = new QPushButton(groupBox);
    m_writeSettingsToProfileButton->setObjectName(QStringLiteral("m_writeSettingsToProfileButton"));
    m_writeSettingsToProfileButton->setDefault(true);
    horizontalLayout_3->addWidget(m_writeSettingsToProfileButton);
    m_helpButtonWin = button(groupBox, "m_helpButtonWin");
    horizontalLayout_3->addWidget(m_helpButtonWin);
    m_helpButtonMac = new OSXHelpButton(groupBox);
    m_helpButtonMac->setObjectName(QStringLiteral("m_helpButtonMac"));
    horizontalLayout_3->addWidget(m_helpButtonMac);
    contentLayout->addLayout(horizontalLayout_3, 8, 1);

    verticalLayout->addWidget(groupBox);
    retranslateForm();
}

void ProfileManagerDlg::retranslateForm()
{
    using ProfileManagerDlgFormDetail::formText;
    setWindowTitle(formText("Profile Settings"));
    m_profilesLabel->setText(formText("Profiles:"));
    schemeList->setToolTip(formText("Select profile from a list of existing ones."));
    m_activateProfileButton->setText(formText("Activate"));
    m_activateProfileButton->setToolTip(
        formText("Apply the settings of the currently selected profile to the application. This is the same as "
                 "selecting the profile from the list on the toolbar."));
    createSchemeButton->setText(formText("Create New"));
    createSchemeButton->setToolTip(formText("Create new profile."));
    saveSchemeButton->setText(formText("Rename / Copy"));
    saveSchemeButton->setToolTip(formText("Rename the current profile, or save a copy under a new name."));
    deleteSchemeButton->setText(formText("Delete"));
    deleteSchemeButton->setToolTip(formText("Delete the current profile."));
    isReadOnlyCheckbox->setText(formText("Read-only"));
    isReadOnlyCheckbox->setToolTip(formText("Make the current profile read-only to prevent it from being modified."));
    groupBox->setTitle(formText("Profile Settings"));
    m_newNameLabel->setText(formText("New Profile Name:"));
    m_newProfileCombo->setToolTip(formText("Enter a new profile name, or select an existing profile to overwrite it."));
    m_nameLabel->setText(formText("Name:"));
    m_profileName->setToolTip(formText("Name of the currently selected  profile"));
    m_categoryLabel->setText(formText("Category:"));
    m_categoryCtrl->setToolTip(formText("Enter a category, or use the default category that is assigned based on the "
                                        "settings in this profile."));
    m_descriptionLabel->setText(formText("Description:"));
    m_descriptionCtrl->setToolTip(formText("Enter a description for this profile."));
    m_shortcutLabel->setText(formText("Shortcut:"));
    m_hotkey->setToolTip(formText("Enter a hotkey to activate this profile."));
    m_clearKeyButton->setText(formText("Clear Key"));
    m_clearKeyButton->setToolTip(formText("Remove the associated hotkey."));
    label_6->setText(formText("Content to store:"));
    m_importFromFileButton->setText(formText("Import"));
    m_importFromFileButton->setToolTip(formText("Import a profile from a file."));
    m_exportToFileButton->setText(formText("Export"));
    m_exportToFileButton->setToolTip(formText("Export the current profile to a file."));
    m_properties->setToolTip(formText("Check the settings to be stored in this profile. Consult the help manual for "
                                      "detailed descriptions of each option."));
    label_9->setText(formText("Check:"));
    m_checkTypesAll->setText(formText("all"));
    m_checkTypesNone->setText(formText("none"));
    m_writeSettingsToProfileButton->setText(formText("Save profile"));
    m_writeSettingsToProfileButton->setToolTip(
        formText("Save the selected application settings into the current profile."));
    m_helpButtonWin->setText(formText("Help"));
    m_helpButtonMac->setText(formText("..."));
}
