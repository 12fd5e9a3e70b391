#include "dialogs/MarkerDbCleanupDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/MarkerDB.h"
#include "core/IOFiles.h"
#include "views/framework/WaitCursor.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <iterator>
#include <set>

namespace MarkerDbCleanupDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("MarkerDbCleanupDialog", text);
}

constexpr int defaultAgeIndex = 4;
constexpr int ageTable[] = {30, 90, 182, 365, 730, 1095};
} // namespace MarkerDbCleanupDialogDetail

int MarkerDbCleanupDialog::ageDays(int index)
{
    using namespace MarkerDbCleanupDialogDetail;
    if (index < 0 || index >= static_cast<int>(std::size(ageTable)))
        index = defaultAgeIndex;
    return ageTable[index];
}

MarkerDbCleanupDialog::MarkerDbCleanupDialog(QWidget* parent)
    : QDialog(parent)
{
    using namespace MarkerDbCleanupDialogDetail;
    buildForm();
    m_ageCombo->setCurrentIndex(defaultAgeIndex);

    buttonBox->clear();
    calculateButton = buttonBox->addButton(tr("Calculate"), QDialogButtonBox::ActionRole);
    cleanUpButton = buttonBox->addButton(tr("Clean Up"), QDialogButtonBox::ActionRole);
    QPushButton* closeButton = buttonBox->addButton(QDialogButtonBox::Close);
    connect(calculateButton, &QPushButton::clicked, this, &MarkerDbCleanupDialog::onCalculate);
    connect(cleanUpButton, &QPushButton::clicked, this, &MarkerDbCleanupDialog::onCleanUp);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    {
        // A missing key keeps the form's state.
        QSettings settings;
        settings.beginGroup(objectName());
        m_removeMissing->setChecked(settings.value(QStringLiteral("removeMissing"), m_removeMissing->isChecked()).toBool());
        m_removeOld->setChecked(settings.value(QStringLiteral("removeOld"), m_removeOld->isChecked()).toBool());
        m_keepAnnotated->setChecked(settings.value(QStringLiteral("keepAnnotated"), m_keepAnnotated->isChecked()).toBool());
        const int index = settings.value(QStringLiteral("ageIndex"), m_ageCombo->currentIndex()).toInt();
        m_ageCombo->setCurrentIndex(index >= 0 && index < m_ageCombo->count() ? index : defaultAgeIndex);
    }

    for (QCheckBox* box : {m_removeMissing, m_removeOld, m_keepAnnotated})
        connect(box, &QCheckBox::toggled, this, &MarkerDbCleanupDialog::onOptionsChanged);
    connect(m_ageCombo, &QComboBox::currentIndexChanged, this, &MarkerDbCleanupDialog::onOptionsChanged);

    readStatistics();
    updateHeader();
    onOptionsChanged();

    if (!restoreWidgetGeometry(this)) {
        adjustSize();
        centerOnScreen(this);
    }
}

MarkerDbCleanupDialog::~MarkerDbCleanupDialog() = default;

void MarkerDbCleanupDialog::buildForm()
{
    using MarkerDbCleanupDialogDetail::tr;
    setObjectName(QStringLiteral("MarkerDbCleanupDialog"));
    setWindowTitle(tr("Clean Up Marker History"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    m_headerLabel = new QLabel(this);
    m_headerLabel->setObjectName(QStringLiteral("m_headerLabel"));
    m_headerLabel->setWordWrap(true);
    verticalLayout->addWidget(m_headerLabel);

    m_removeGroup = new QGroupBox(tr("Remove"), this);
    m_removeGroup->setObjectName(QStringLiteral("m_removeGroup"));
    auto* groupLayout = new QVBoxLayout(m_removeGroup);
    m_removeMissing = new QCheckBox(tr("Entries for files that no longer exist on disk"), m_removeGroup);
    m_removeMissing->setObjectName(QStringLiteral("m_removeMissing"));
    m_removeMissing->setChecked(true);
    groupLayout->addWidget(m_removeMissing);
    auto* ageRow = new QHBoxLayout();
    m_removeOld = new QCheckBox(tr("Entries not opened in over"), m_removeGroup);
    m_removeOld->setObjectName(QStringLiteral("m_removeOld"));
    ageRow->addWidget(m_removeOld);
    m_ageCombo = new QComboBox(m_removeGroup);
    m_ageCombo->setObjectName(QStringLiteral("m_ageCombo"));
    m_ageCombo->addItems({tr("30 days"), tr("90 days"), tr("6 months"), tr("1 year"), tr("2 years"), tr("3 years")});
    ageRow->addWidget(m_ageCombo);
    ageRow->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    groupLayout->addLayout(ageRow);
    m_keepAnnotated = new QCheckBox(tr("Keep entries that have markers or notes"), m_removeGroup);
    m_keepAnnotated->setObjectName(QStringLiteral("m_keepAnnotated"));
    m_keepAnnotated->setChecked(true);
    groupLayout->addWidget(m_keepAnnotated);
    verticalLayout->addWidget(m_removeGroup);

    m_summaryLabel = new QLabel(this);
    m_summaryLabel->setObjectName(QStringLiteral("m_summaryLabel"));
    m_summaryLabel->setWordWrap(true);
    verticalLayout->addWidget(m_summaryLabel);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
}

MarkerDB* MarkerDbCleanupDialog::database()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr ? engine->getMarkerDB() : nullptr;
}

void MarkerDbCleanupDialog::readStatistics()
{
    MarkerDB* db = database();
    MarkerDB::DatabaseStats stats;
    if (db == nullptr || !db->getDatabaseStats(stats))
        return; // figures that cannot be read stay as they were
    fileCount = stats.numFiles;
    annotatedCount = stats.numAnnotatedFiles;
    databaseBytes = stats.sizeInBytes;
}

void MarkerDbCleanupDialog::updateHeader()
{
    m_headerLabel->setText(MarkerDbCleanupDialogDetail::tr("The marker history holds <b>%1</b> files (%2 with markers "
                                                           "or notes) and uses <b>%3</b> on disk.")
                               .arg(fileCount)
                               .arg(annotatedCount)
                               .arg(IO::formatByteSize(databaseBytes)));
}

void MarkerDbCleanupDialog::onOptionsChanged()
{
    m_ageCombo->setEnabled(m_removeOld->isChecked());
    calculateButton->setEnabled(m_removeMissing->isChecked() || m_removeOld->isChecked());
    pendingIds.clear();
    cleanUpButton->setEnabled(false);
    m_summaryLabel->setText(MarkerDbCleanupDialogDetail::tr("Choose what to remove, then click <b>Calculate</b>."));
}

void MarkerDbCleanupDialog::onCalculate()
{
    using MarkerDbCleanupDialogDetail::tr;
    {
        const WaitCursor wait;
        const bool keep = m_keepAnnotated->isChecked();
        std::set<int64_t> found;
        MarkerDB* db = database();
        if (db != nullptr && m_removeMissing->isChecked()) {
            std::vector<MarkerDB::FileEntry> entries;
            db->getAllFilePaths(entries);
            for (const MarkerDB::FileEntry& entry : entries) {
                // A record without a path is never taken for a missing file.
                if ((keep && entry.annotated) || entry.path.empty() ||
                    QFileInfo::exists(QString::fromStdString(entry.path)))
                    continue;
                found.insert(entry.fileId);
            }
        }
        if (db != nullptr && m_removeOld->isChecked()) {
            std::vector<int64_t> old;
            db->getFilesNotAccessedInDays(ageDays(m_ageCombo->currentIndex()), keep, old);
            found.insert(old.begin(), old.end());
        }
        pendingIds.assign(found.begin(), found.end());
    }
    if (pendingIds.empty())
        m_summaryLabel->setText(tr("No entries match — nothing to remove."));
    else
        m_summaryLabel->setText(tr("Will remove <b>%1</b> of %2 entries.").arg(pendingIds.size()).arg(fileCount));
    cleanUpButton->setEnabled(!pendingIds.empty());
}

void MarkerDbCleanupDialog::onCleanUp()
{
    using MarkerDbCleanupDialogDetail::tr;
    if (pendingIds.empty())
        return;
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, tr("Clean Up Marker History"),
        tr("Remove %1 entries from the marker history?\n\nTheir markers and notes will be permanently deleted. This "
           "cannot be undone.")
            .arg(pendingIds.size()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    int deleted = 0;
    const int64_t bytesBefore = databaseBytes;
    {
        const WaitCursor wait;
        if (MarkerDB* db = database()) {
            deleted = db->deleteFiles(pendingIds);
            db->vacuum();
        }
        readStatistics();
    }
    if (deleted > 0) {
        removedAny = true;
        if (AppEngine* engine = AppEngine::getRegistered())
            engine->onFileSessionChanged(nullptr);
    }
    updateHeader();
    onOptionsChanged();

    QString report = tr("Removed %1 entries.").arg(deleted);
    if (databaseBytes < bytesBefore)
        report += QLatin1Char(' ') + tr("Freed %1.").arg(IO::formatByteSize(bytesBefore - databaseBytes));
    QMessageBox::information(this, tr("Clean Up Marker History"), report);
}

void MarkerDbCleanupDialog::done(int result)
{
    {
        QSettings settings;
        settings.beginGroup(objectName());
        settings.setValue(QStringLiteral("removeMissing"), m_removeMissing->isChecked());
        settings.setValue(QStringLiteral("removeOld"), m_removeOld->isChecked());
        settings.setValue(QStringLiteral("keepAnnotated"), m_keepAnnotated->isChecked());
        settings.setValue(QStringLiteral("ageIndex"), m_ageCombo->currentIndex());
    }
    saveWidgetGeometry(this);
    QDialog::done(result);
}
