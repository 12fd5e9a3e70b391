#include "dialogs/SaveSchemaDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SaveNamedSchema.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/NMException.h"
#include "dialogs/export/SaveFileName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

const QString settingsFileExtension = QStringLiteral(".lmxp");

namespace SaveSchemaDialogDetail {

constexpr const char* lastDirKey = "SaveSchemaDialog-lastDir";

QString formText(const char* text)
{
    return QCoreApplication::translate("SaveSchemaDialogForm", text);
}

QString fromUtf8(const char* text)
{
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

} // namespace SaveSchemaDialogDetail

SaveSchemaDialog::SaveSchemaDialog(const char* name, const char* description, const char* category,
                                   bool allowOverwrite, bool allowRename, bool showDetails,
                                   bool offerVowelChartProfile, QWidget* parent, SchemaManagerBase* manager,
                                   LoadableFromXML* exportSource, const QStringList* categories,
                                   const QString* infoText)
    : QDialog(parent),
      allowOverwrite(allowOverwrite),
      offerVowelChartProfile(offerVowelChartProfile),
      allowRename(allowRename),
      manager(manager),
      exportSource(exportSource)
{
    using SaveSchemaDialogDetail::fromUtf8;
    buildForm();
    if (infoText != nullptr)
        m_titleLabel->setText(*infoText);
    else
        m_titleLabel->hide();
    initControls();

    m_schemaName->setText(fromUtf8(name));
    m_schemaName->selectAll();

    if (showDetails) {
        m_schemaDescription->setText(fromUtf8(description));
        if (categories != nullptr)
            m_category->addItems(*categories);
        const QString categoryText = fromUtf8(category);
        int index = m_category->findText(categoryText, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            m_category->addItem(categoryText);
            index = m_category->count() - 1;
        }
        m_category->setCurrentIndex(index);
    } else {
        m_descriptionLabel->hide();
        m_schemaDescription->hide();
        m_categoryLabel->hide();
        m_category->hide();
    }

    if (exportSource == nullptr)
        m_exportToFileButton->hide();

    resize(minimumSizeHint());
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::accepted, this, [this] { onAccept(); });
    connect(m_renameAction, &QRadioButton::clicked, this, [this] { saveAction = RenameAction; });
    connect(m_copyAction, &QRadioButton::clicked, this, [this] { saveAction = CopyAction; });
    connect(m_exportToFileButton, &QPushButton::clicked, this, [this] { exportToFile(); });
}

SaveSchemaDialog::~SaveSchemaDialog() = default;

void SaveSchemaDialog::buildForm()
{
    setObjectName(QStringLiteral("SaveSchemaDialogForm"));
    resize(436, 336);
    auto* verticalLayout = new QVBoxLayout(this);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("m_titleLabel"));
    m_titleLabel->setWordWrap(true);
    verticalLayout->addWidget(m_titleLabel);

    auto* formLayout = new QFormLayout();
    label_2 = new QLabel(this);
    label_2->setObjectName(QStringLiteral("label_2"));
    m_schemaName = new QLineEdit(this);
    m_schemaName->setObjectName(QStringLiteral("m_schemaName"));
    m_schemaName->setMinimumWidth(325);
    m_schemaName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    formLayout->addRow(label_2, m_schemaName);
    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setObjectName(QStringLiteral("m_descriptionLabel"));
    m_schemaDescription = new QLineEdit(this);
    m_schemaDescription->setObjectName(QStringLiteral("m_schemaDescription"));
    formLayout->addRow(m_descriptionLabel, m_schemaDescription);
    m_categoryLabel = new QLabel(this);
    m_categoryLabel->setObjectName(QStringLiteral("m_categoryLabel"));
    m_category = new QComboBox(this);
    m_category->setObjectName(QStringLiteral("m_category"));
    m_category->setEditable(true);
    // A typed category is read as text; Return must not add it to the choices.
    m_category->setInsertPolicy(QComboBox::NoInsert);
    formLayout->addRow(m_categoryLabel, m_category);
    verticalLayout->addLayout(formLayout);

    overwritePanel = new QWidget(this);
    overwritePanel->setObjectName(QStringLiteral("overwritePanel"));
    auto* overwriteLayout = new QVBoxLayout(overwritePanel);
    overwriteLayout->setContentsMargins(0, 0, 0, 0);
    m_overwriteExistingControl = new QCheckBox(overwritePanel);
    m_overwriteExistingControl->setObjectName(QStringLiteral("m_overwriteExistingControl"));
    overwriteLayout->addWidget(m_overwriteExistingControl);
    m_setAsDefaultVowelChartProfile = new QCheckBox(overwritePanel);
    m_setAsDefaultVowelChartProfile->setObjectName(QStringLiteral("m_setAsDefaultVowelChartProfile"));
    overwriteLayout->addWidget(m_setAsDefaultVowelChartProfile);
    overwriteLayout->addStretch();
    verticalLayout->addWidget(overwritePanel);

    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("m_groupBox"));
    auto* groupLayout = new QVBoxLayout(m_groupBox);
    m_renameAction = new QRadioButton(m_groupBox);
    m_renameAction->setObjectName(QStringLiteral("m_renameAction"));
    groupLayout->addWidget(m_renameAction);
    m_copyAction = new QRadioButton(m_groupBox);
    m_copyAction->setObjectName(QStringLiteral("m_copyAction"));
    groupLayout->addWidget(m_copyAction);
    verticalLayout->addWidget(m_groupBox);

    auto* exportLayout = new QHBoxLayout();
    exportLayout->addStretch();
    m_exportToFileButton = new QPushButton(this);
    m_exportToFileButton->setObjectName(QStringLiteral("m_exportToFileButton"));
    m_exportToFileButton->setAutoDefault(false);
    exportLayout->addWidget(m_exportToFileButton);
    verticalLayout->addLayout(exportLayout);

    verticalLayout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);

    setTabOrder(m_schemaName, m_schemaDescription);
    setTabOrder(m_schemaDescription, m_category);
    setTabOrder(m_category, m_overwriteExistingControl);
    setTabOrder(m_overwriteExistingControl, m_renameAction);
    setTabOrder(m_renameAction, m_copyAction);
    retranslateForm();
}

void SaveSchemaDialog::retranslateForm()
{
    using SaveSchemaDialogDetail::formText;
    setWindowTitle(formText("Save Profile"));
    m_titleLabel->setText(formText("TextLabel"));
    label_2->setText(formText("Name:"));
    m_schemaName->setText(formText("Sample edit box"));
    m_descriptionLabel->setText(formText("Description:"));
    m_categoryLabel->setText(formText("Category:"));
    m_overwriteExistingControl->setText(formText("overwrite existing"));
    m_setAsDefaultVowelChartProfile->setText(formText("set as new Vowel Chart Profile"));
    m_groupBox->setTitle(formText("Save Action"));
    m_renameAction->setText(formText("Rename"));
    m_copyAction->setText(formText("Copy"));
    m_exportToFileButton->setText(formText("Export to file"));
}

void SaveSchemaDialog::initControls()
{
    m_renameAction->setChecked(true);
    saveAction = RenameAction;
    m_schemaName->setFocus();

    m_setAsDefaultVowelChartProfile->setVisible(offerVowelChartProfile);
    if (!allowOverwrite && !offerVowelChartProfile) {
        overwritePanel->hide();
        m_overwriteExistingControl->hide();
        m_overwriteExistingControl->setEnabled(false);
        m_overwriteExistingControl->setChecked(false);
    } else {
        m_overwriteExistingControl->setChecked(true);
    }

    if (!allowRename) {
        m_copyAction->setChecked(true);
        m_groupBox->hide();
        saveAction = CopyAction;
        adjustSize();
    }
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void SaveSchemaDialog::setTitleForMode(QWidget* dialog, bool createNew)
{
    if (dialog == nullptr)
        return;
    dialog->setWindowTitle(createNew ? tr("Create New Profile") : tr("Rename / Copy Profile"));
}

QString SaveSchemaDialog::getName() const
{
    return m_schemaName->text();
}

QString SaveSchemaDialog::getDescription() const
{
    return m_schemaDescription->text();
}

QString SaveSchemaDialog::getCategory() const
{
    return m_category->currentText();
}

bool SaveSchemaDialog::isOverwriteExisting() const
{
    return m_overwriteExistingControl->isChecked();
}

bool SaveSchemaDialog::isSetAsDefaultVowelChartProfile() const
{
    return m_setAsDefaultVowelChartProfile->isChecked();
}

void SaveSchemaDialog::onAccept()
{
    if (m_copyAction->isChecked() || m_renameAction->isChecked()) {
        accept();
        return;
    }
    QMessageBox::warning(this, tr("Error"), tr("Please select a Save Action before trying to save the new profile."),
                         QMessageBox::Ok);
}

QString SaveSchemaDialog::settingsFileFilter()
{
    return tr("%1 Settings (*.lmxp);;All Files (*.*)").arg(QStringLiteral("Lumarel"));
}

void SaveSchemaDialog::exportToFile()
{
    if (exportSource == nullptr)
        return;
    QSettings settings;
    const QString lastDir = settings.value(QLatin1String(SaveSchemaDialogDetail::lastDirKey)).toString();
    const QString proposed =
        lastDir.isEmpty() ? m_schemaName->text() : IO::withTrailingSlash(lastDir) + m_schemaName->text();
    const QString path = getValidSaveFileName(this, tr("Export File"), proposed,
                                              settingsFileFilter(), nullptr, QFileDialog::Options());
    if (path.isEmpty())
        return;

    if (m_exportTextsWriter)
        m_exportTextsWriter(m_schemaDescription->text().toStdString(), m_category->currentText().toStdString());
    settings.setValue(QLatin1String(SaveSchemaDialogDetail::lastDirKey), QFileInfo(path).absolutePath());

    try {
        SaveNamedSchema named(manager, m_schemaName->text().toStdString(), exportSource);
        Profile profile(false);
        profile.addItem(&named);
        profile.storeItems(true, true);
        profile.saveToFile(path.toUtf8().constData());
    } catch (const NMException& e) {
        QMessageBox::warning(this, tr("Error"), QString::fromUtf8(e.what()), QMessageBox::Ok);
        return;
    }
    AppEngine* engine = AppEngine::getRegistered();
    if (engine != nullptr && engine->hasImplementation() && engine->getOptions().showExportedFilesInExplorer)
        IO::revealInFinder(path);
    logMessage(tr("The profile was written to the file\n\"%1\".").arg(path));
}
