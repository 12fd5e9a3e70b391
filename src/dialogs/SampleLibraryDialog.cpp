#include "dialogs/SampleLibraryDialog.h"

#include "core/Logger.h"

#include "Engine/network/NetworkServiceSettings.h"
#include "dialogs/DownloadProgressDialog.h"
#include "dialogs/clockdrift/ClockDriftGeneratorDialog.h"
#include "widgets/WidgetHelpers.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

SampleLibraryDialog::SampleLibraryDialog(QWidget* parent, const QString& language, const QString& sampleFolder,
                                         const QString& catalogPath)
    : QDialog(parent), m_sampleFolder(sampleFolder)
{
    setObjectName("SampleLibraryDialog");
    setWindowTitle(tr("Sample Library"));
    resize(720, 460);
    setSizeGripEnabled(true);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    m_sampleTree = new QTreeView(this);
    m_sampleTree->setObjectName("m_sampleTree");
    verticalLayout->addWidget(m_sampleTree);
    auto* buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName("buttonLayout");
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName("m_statusLabel");
    buttonLayout->addWidget(m_statusLabel);
    buttonLayout->addStretch();
    m_openButton = new QPushButton(tr("Open"), this);
    m_openButton->setObjectName("m_openButton");
    m_openButton->setDefault(true);
    buttonLayout->addWidget(m_openButton);
    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName("m_closeButton");
    buttonLayout->addWidget(m_closeButton);
    verticalLayout->addLayout(buttonLayout);

    m_model = new QStandardItemModel(this);
    m_sampleTree->setModel(m_model);
    m_sampleTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sampleTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_sampleTree->header()->setStretchLastSection(true);

    QString code = language;
    if (code.size() >= 3)
        code = code.left(2);
    if (code.isEmpty())
        code = "en";
    m_catalog.loadFromFile(catalogPath, code);

    fillTree();
    connect(m_sampleTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SampleLibraryDialog::updateStatus);
    connect(m_sampleTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SampleLibraryDialog::updateStatus);
    connect(m_sampleTree, &QTreeView::doubleClicked, this, [this] {
        if (currentSample() >= 0 || currentIsGenerated())
            openCurrent();
    });
    connect(m_openButton, &QPushButton::clicked, this, &SampleLibraryDialog::openCurrent);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    updateStatus();
    restoreWidgetGeometry(this);
}

SampleLibraryDialog::~SampleLibraryDialog() = default;

void SampleLibraryDialog::done(int result)
{
    saveWidgetGeometry(this);
    QDialog::done(result);
}

void SampleLibraryDialog::fillTree()
{
    m_model->clear();
    m_model->setHorizontalHeaderLabels({tr("Name"), tr("Description")});
    QFont italic = m_sampleTree->font();
    italic.setItalic(true);
    for (int i = 0; i < m_catalog.samples.size(); ++i) {
        const SampleCatalog::Sample& sample = m_catalog.samples[i];
        QStandardItem* category = nullptr;
        for (int row = 0; row < m_model->rowCount(); ++row)
            if (m_model->item(row, 0)->text() == sample.category)
                category = m_model->item(row, 0);
        if (category == nullptr) {
            category = new QStandardItem(sample.category);
            category->setFlags(Qt::ItemIsEnabled);
            category->setData(italic, Qt::FontRole);
            auto* empty = new QStandardItem(QString());
            empty->setFlags(Qt::ItemIsEnabled);
            m_model->appendRow({category, empty});
        }
        auto* title = new QStandardItem(sample.title);
        auto* description = new QStandardItem(sample.description);
        for (QStandardItem* item : {title, description}) {
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(i, Qt::UserRole);
            item->setToolTip(sample.description);
        }
        category->appendRow({title, description});
    }
    // A catalogue that failed to load leaves the tree empty, so that the failure shows.
    if (!m_catalog.samples.isEmpty()) {
        auto* category = new QStandardItem(tr("Test Recordings"));
        category->setFlags(Qt::ItemIsEnabled);
        category->setData(italic, Qt::FontRole);
        auto* empty = new QStandardItem(QString());
        empty->setFlags(Qt::ItemIsEnabled);
        m_model->appendRow({category, empty});
        const QString text = tr("A clip and a click track for measuring how far several recording devices drift "
                                "apart while recording the same event.");
        auto* title = new QStandardItem(tr("Clock-Drift Reference"));
        auto* description = new QStandardItem(text);
        for (QStandardItem* item : {title, description}) {
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setData(1, generatedRole);
            item->setToolTip(text);
        }
        category->appendRow({title, description});
    }
    m_sampleTree->expandAll();
    QTimer::singleShot(0, this, [this] {
        m_sampleTree->resizeColumnToContents(0);
        const int limit = int(m_sampleTree->width() * 0.45);
        if (m_sampleTree->columnWidth(0) > limit)
            m_sampleTree->setColumnWidth(0, limit);
    });
}

int SampleLibraryDialog::currentSample() const
{
    const QModelIndex index = m_sampleTree->currentIndex();
    if (!index.isValid())
        return -1;
    const QVariant value = m_model->itemFromIndex(index)->data(Qt::UserRole);
    bool ok = false;
    const int i = value.toInt(&ok);
    return value.isValid() && ok && i >= 0 && i < m_catalog.samples.size() ? i : -1;
}

bool SampleLibraryDialog::currentIsGenerated() const
{
    const QModelIndex index = m_sampleTree->currentIndex();
    return index.isValid() && m_model->itemFromIndex(index)->data(generatedRole).toInt() == 1;
}

QString SampleLibraryDialog::sampleSummary(const SampleCatalog::Sample& sample)
{
    const long long seconds = std::llround(sample.durationSec);
    const QString duration = QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
    const double mb = double(sample.bytes) / 1048576.0;
    const QString size = mb >= 1.0 ? QString("%1 MB").arg(mb, 0, 'f', 1)
                                   : QString("%1 KB").arg(double(sample.bytes) / 1024.0, 0, 'f', 0);
    return tr("%1  ·  %2  ·  %3").arg(sample.format.toUpper(), duration, size);
}

void SampleLibraryDialog::updateStatus()
{
    const int i = currentSample();
    if (currentIsGenerated()) {
        m_openButton->setEnabled(true);
        m_statusLabel->setText(tr("Generated on this computer - no download"));
        return;
    }
    m_openButton->setEnabled(i >= 0);
    if (i >= 0)
        m_statusLabel->setText(sampleSummary(m_catalog.samples[i]));
    else
        m_statusLabel->setText(tr("%n sample(s)", nullptr, int(m_catalog.samples.size())));
}

void SampleLibraryDialog::openGenerated()
{
    ClockDriftGeneratorDialog generator(this);
    if (generator.exec() != QDialog::Accepted)
        return;
    m_selectedPath = generator.resultPath();
    if (!m_selectedPath.isEmpty())
        accept();
}

void SampleLibraryDialog::openCurrent()
{
    if (currentIsGenerated()) {
        openGenerated();
        return;
    }
    const int i = currentSample();
    if (i < 0)
        return;
    const SampleCatalog::Sample& sample = m_catalog.samples[i];
    const QString base = NetworkServiceSettings::sampleBaseUrl();
    const SampleStore store(base.isEmpty() ? m_catalog.baseUrl : base, m_sampleFolder);
    const QString path = store.localPath(sample);
    for (;;) {
        if (store.isPresent(sample)) {
            m_selectedPath = path;
            accept();
            return;
        }
        // Into a name of its own: only a complete file that matches the catalogue ever takes the
        // sample's name, also when the download breaks off or the program ends during it.
        const QString downloaded = store.downloadPath(sample);
        QFile::remove(path); // a copy that does not match is no sample
        DownloadProgressDialog download(this, store.mediaUrl(sample).toString(), downloaded,
                                        tr("Downloading sample \"%1\"...").arg(sample.title));
        download.setSizeLimit(sample.bytes);
        if (download.exec() != QDialog::Accepted) {
            QFile::remove(downloaded);
            return;
        }
        QString why;
        if (store.adoptDownload(sample, &why))
            continue;
        // Not the catalogue's file: nothing of it stays in the sample folder.
        logError(QStringLiteral("The downloaded file of the sample '%1' was removed: %2").arg(sample.title, why));
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        tr("The downloaded file of the sample \"%1\" did not match the sample library's copy and "
                           "was removed.<br/>Please try again.")
                            .arg(sample.title.toHtmlEscaped()),
                        QMessageBox::Retry | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Retry);
        if (box.exec() != QMessageBox::Retry)
            return;
    }
}
