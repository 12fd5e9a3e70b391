#include "dialogs/SaveProfileDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/ProfileContentList.h"
#include "dialogs/options/OSXHelpButton.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace SaveProfileDialogDetail {

constexpr const char* helpTopic = "profile-manager";

QString formText(const char* text)
{
    return QCoreApplication::translate("SaveProfileDialog", text);
}

bool startsOrEndsWithSpace(const QString& text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

} // namespace SaveProfileDialogDetail

SaveProfileDialog::SaveProfileDialog(QWidget* parent) : QDialog(parent), Editor(settingsSchemaTable)
{
    buildForm();
    combo = schemeList;
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Hidden profiles and categories are not offered for overwriting.
    showHidden = false;
    table.uncategorizedLabel = tr("Uncategorized").toStdString();
    fillSchemaCombo(true);

    connect(schemeList, &QComboBox::activated, this, &SaveProfileDialog::OnCbnSelchangeScheme);
    connect(m_properties, &QListWidget::itemChanged, this, &SaveProfileDialog::OnNMClickProperties);
    connect(schemeList->lineEdit(), &QLineEdit::textChanged, this, &SaveProfileDialog::ensureProfileNameNotEmpty);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &SaveProfileDialog::OnBnClickedWriteSettingsToProfile);
    connect(m_advancedButton, &QPushButton::clicked, this, &SaveProfileDialog::OnBnClickedAdvanced);

    trimProfileName();
    schemeList->lineEdit()->setText(QString::fromStdString(defaultProfileName()));

    editedSchema.includedContent = ~0LL;
    fillContentList();
    // Every offered kind in sight: a ticked row below the fold would be stored without being seen.
    m_properties->setMinimumHeight(m_properties->sizeHintForRow(0) * m_properties->count() +
                                   2 * m_properties->frameWidth());

    buttonBox->button(QDialogButtonBox::Save)->setText(tr("Write application settings to profile.."));
    if (QPushButton* help = buttonBox->button(QDialogButtonBox::Help))
        buttonBox->removeButton(help);
    connect(helpButtonMac, &OSXHelpButton::clicked, this, &SaveProfileDialog::OnShowHelp);
    adjustSize();
}

SaveProfileDialog::~SaveProfileDialog() = default;

void SaveProfileDialog::buildForm()
{
    setObjectName(QStringLiteral("SaveProfileDialog"));
    resize(505, 472);
    // The form's white and light-grey paint suits only a light scheme: under a dark one the
    // scheme's light texts would vanish on it, so the dialog then keeps the scheme's colours.
    const bool lightScheme = palette().color(QPalette::WindowText).lightness() < 128;
    if (lightScheme) {
        QPalette white = palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            white.setColor(group, QPalette::Base, Qt::white);
            white.setColor(group, QPalette::Window, Qt::white);
        }
        setPalette(white);
    }

    auto* verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSizeConstraint(QLayout::SetFixedSize);

    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout_2->addWidget(label);
    schemeList = new FontStyleComboBox(this);
    schemeList->setObjectName(QStringLiteral("schemeList"));
    schemeList->setEditable(true);
    // The name field takes new names: Return must neither add a row nor complete to an existing
    // profile (which would then be overwritten).
    schemeList->setInsertPolicy(QComboBox::NoInsert);
    schemeList->setCompleter(nullptr);
    verticalLayout_2->addWidget(schemeList);

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    if (lightScheme) {
        QPalette panel = frame->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            panel.setColor(group, QPalette::Window, QColor(240, 240, 240));
        panel.setColor(QPalette::Active, QPalette::Base, Qt::white);
        panel.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
        panel.setColor(QPalette::Disabled, QPalette::Base, QColor(240, 240, 240));
        frame->setPalette(panel);
    }
    auto* verticalLayout_3 = new QVBoxLayout(frame);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_2->addWidget(frame);

    groupBox = new QGroupBox(frame);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    verticalLayout_3->addWidget(groupBox);
    auto* gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto* verticalLayout = new QVBoxLayout();
    label_6 = new QLabel(groupBox);
    label_6->setObjectName(QStringLiteral("label_6"));
    label_6->setWordWrap(true);
    label_6->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    verticalLayout->addWidget(label_6);
    verticalLayout->addStretch();
    gridLayout->addLayout(verticalLayout, 0, 0, 2, 1);
    m_properties = new QListWidget(groupBox);
    m_properties->setObjectName(QStringLiteral("m_properties"));
    gridLayout->addWidget(m_properties, 0, 1);
    auto* horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->addStretch();
    m_advancedButton = new QPushButton(groupBox);
    m_advancedButton->setObjectName(QStringLiteral("m_advancedButton"));
    m_advancedButton->setAutoDefault(false);
    horizontalLayout_3->addWidget(m_advancedButton);
    gridLayout->addLayout(horizontalLayout_3, 1, 1);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Help, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout_2->addWidget(buttonBox);

    helpButtonMacContainer = new QWidget(this);
    helpButtonMacContainer->setObjectName(QStringLiteral("helpButtonMacContainer"));
    auto* horizontalLayout_5 = new QHBoxLayout(helpButtonMacContainer);
    horizontalLayout_5->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setContentsMargins(0, 0, 0, 0);
    horizontalLayout_4->addStretch();
    helpButtonMac = new OSXHelpButton(helpButtonMacContainer);
    helpButtonMac->setObjectName(QStringLiteral("helpButtonMac"));
    horizontalLayout_4->addWidget(helpButtonMac);
    horizontalLayout_5->addLayout(horizontalLayout_4);
    verticalLayout_2->addWidget(helpButtonMacContainer);
    retranslateForm();
}

void SaveProfileDialog::retranslateForm()
{
    using SaveProfileDialogDetail::formText;
    setWindowTitle(formText("Save Profile"));
    label->setText(formText("Profile Name:"));
    schemeList->setToolTip(formText("Enter a new profile name, or select an existing profile to overwrite it."));
    groupBox->setTitle(formText("Profile Settings"));
    label_6->setText(formText("Types of settings to store in this profile:"));
    m_properties->setToolTip(formText("Check the settings to be stored in this profile. Consult the help manual for "
                                      "detailed descriptions of each option."));
    m_advancedButton->setText(formText("Advanced Profile Settings..."));
    m_advancedButton->setToolTip(formText("Edit and save a profile with a more advanced interface"));
    buttonBox->setToolTip(QString());
    helpButtonMac->setText(formText("..."));
}

void SaveProfileDialog::onSchemaItemAdded(int row, const std::string& name, const SettingsSchema& profile)
{
    (void)name;
    if (!profile.description.empty())
        schemeList->setItemData(row, QString::fromStdString(profile.getDescriptionFirstLine()),
                                FontStyleComboBox::detailRole);
}

void SaveProfileDialog::showProfile(const SettingsSchema& profile)
{
    (void)profile;
    if (table.currentSchema != nullptr)
        editedSchema = *table.currentSchema;
    fillContentList();
}

std::string SaveProfileDialog::defaultProfileName() const
{
    return table.makeUniqueName(tr("User Profile").toStdString());
}

void SaveProfileDialog::fillContentList()
{
    m_properties->clear();
    for (const int type : offeredContentTypes)
        addContentItem(type);
}

void SaveProfileDialog::addContentItem(int type)
{
    addProfileContentRow(m_properties, type, &editedSchema);
}

std::int64_t SaveProfileDialog::collectContentMask() const
{
    return checkedProfileContentMask(m_properties);
}

void SaveProfileDialog::OnCbnSelchangeScheme()
{
    trimProfileName();
    QLineEdit* edit = schemeList->lineEdit();
    const std::string name = edit->text().toStdString();
    const auto found = table.schemas.find(name);
    if (found != table.schemas.end() && found->second.readOnly) {
        const std::string candidate = table.makeUniqueName(name);
        if (candidate != name) {
            const QSignalBlocker blocker(edit);
            edit->setText(QString::fromStdString(candidate));
        }
    }
    onSchemaSelected(false);
}

void SaveProfileDialog::trimProfileName()
{
    QLineEdit* edit = schemeList->lineEdit();
    const QString text = edit->text();
    if (!SaveProfileDialogDetail::startsOrEndsWithSpace(text))
        return;
    const QSignalBlocker blocker(edit);
    edit->setText(text.trimmed());
}

void SaveProfileDialog::ensureProfileNameNotEmpty(const QString& text)
{
    if (text.trimmed().isEmpty())
        schemeList->lineEdit()->setText(QString::fromStdString(defaultProfileName()));
}

void SaveProfileDialog::OnNMClickProperties(QListWidgetItem* item)
{
    // Each row stands for itself; the marks are collected when the profile is stored.
    (void)item;
}

bool SaveProfileDialog::storeProfile(bool writeSettings)
{
    editedSchema.includedContent = collectContentMask();
    std::string name = schemeList->lineEdit()->text().toStdString();

    const auto found = table.schemas.find(name);
    if (found != table.schemas.end() && !found->second.readOnly) {
        table.setCurrentSchema(name);
        SettingsSchema& existing = found->second;
        // The profile keeps what belongs to it rather than to the settings written into it: what
        // its element held beyond the known fields, and its category and description (those of
        // the profile shown last would relabel it).
        RetainedElement retained = existing.retained;
        std::string category = existing.category;
        std::string categorySource = existing.categorySource;
        std::string description = existing.description;
        std::string descriptionSource = existing.descriptionSource;
        existing = editedSchema;
        existing.retained = std::move(retained);
        existing.category = std::move(category);
        existing.categorySource = std::move(categorySource);
        existing.description = std::move(description);
        existing.descriptionSource = std::move(descriptionSource);
        existing.readOnly = false;
        existing.isDefault = false;
    } else {
        if (found != table.schemas.end()) {
            const std::string newName = table.makeUniqueName(name);
            QMessageBox::information(this, tr("Profile Name Conflict"),
                                     tr("A read-only profile already exists with the name '%1'. Your profile will be "
                                        "automatically renamed to '%2'.")
                                         .arg(QString::fromStdString(name), QString::fromStdString(newName)),
                                     QMessageBox::Ok);
            name = newName;
        }
        table.storeSchema(name, editedSchema, false);
    }

    if (writeSettings) {
        if (table.currentSchema == nullptr)
            return false;
        if (storeSettingsInProfile)
            storeSettingsInProfile(*table.currentSchema);
    }
    publish();
    if (saveUserSettings)
        saveUserSettings();
    return true;
}

void SaveProfileDialog::publish()
{
    setFocus(Qt::OtherFocusReason);
    settingsSchemaTable = table;
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->hasImplementation())
        engine->getOptions().notifyOptionsChanged(nullptr);
}

void SaveProfileDialog::OnBnClickedWriteSettingsToProfile()
{
    if (!storeProfile(true))
        return;
    fillContentList();
    QMessageBox::information(this, tr("Success"),
                             tr("The current application settings were saved into the profile\n\"%1\".")
                                 .arg(QString::fromStdString(table.currentName)),
                             QMessageBox::Ok);
    accept();
}

void SaveProfileDialog::OnBnClickedAdvanced()
{
    if (!storeProfile(false))
        return;
    advancedRequested = true;
    accept();
}

void SaveProfileDialog::saveData()
{
    publish();
}

void SaveProfileDialog::OnShowHelp()
{
    if (showHelpPage)
        showHelpPage(SaveProfileDialogDetail::helpTopic);
}
