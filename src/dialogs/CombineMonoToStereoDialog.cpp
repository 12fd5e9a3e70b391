#include "dialogs/CombineMonoToStereoDialog.h"

#include "Engine/audio/AppEngine.h"
#include "widgets/FontStyleComboBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>

namespace CombineMonoToStereoDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("CombineMonoToStereoDialog", text);
}
} // namespace CombineMonoToStereoDialogDetail

CombineMonoToStereoDialog::CombineMonoToStereoDialog(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui>())
{
    buildForm();
    fillLists();
    adjustSize();
}

CombineMonoToStereoDialog::~CombineMonoToStereoDialog() = default;

void CombineMonoToStereoDialog::buildForm()
{
    using CombineMonoToStereoDialogDetail::tr;
    setObjectName(QStringLiteral("CombineMonoToStereoDialog"));
    setWindowTitle(tr("Combine Mono to Stereo"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto label = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto list = [this](const char* name) {
        auto* combo = new FontStyleComboBox(this);
        combo->setObjectName(QLatin1String(name));
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return combo;
    };
    ui->label = label(tr("Select two mono files to be combined into a stereo file:"), "label");
    grid->addWidget(ui->label, 0, 0, 1, 2);
    ui->label_2 = label(tr("Left channel:"), "label_2");
    ui->m_leftFile = list("m_leftFile");
    grid->addWidget(ui->label_2, 1, 0);
    grid->addWidget(ui->m_leftFile, 1, 1);
    ui->label_3 = label(tr("Right channel:"), "label_3");
    ui->m_rightFile = list("m_rightFile");
    grid->addWidget(ui->label_3, 2, 0);
    grid->addWidget(ui->m_rightFile, 2, 1);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    ui->buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ui->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(ui->buttonBox, 4, 0, 1, 2);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CombineMonoToStereoDialog::fillLists()
{
    fileList.clear();
    if (AppEngine* engine = AppEngine::getRegistered())
        engine->applyToFileSessions(fileList, true);

    const QSignalBlocker blockLeft(ui->m_leftFile);
    const QSignalBlocker blockRight(ui->m_rightFile);
    for (FontStyleComboBox* combo : {ui->m_leftFile, ui->m_rightFile}) {
        combo->clear();
        for (int i = 0; i < static_cast<int>(fileList.titles.size()); ++i) {
            const QString& title = fileList.titles[static_cast<size_t>(i)];
            combo->addItem(title, i);
            combo->setItemData(combo->count() - 1,
                               QStringLiteral("%1 Hz").arg(fileList.samplingRates[static_cast<size_t>(i)]),
                               FontStyleComboBox::detailRole);
            qDebug().noquote().nospace() << "adding item " << title << " index " << i;
        }
        // The item data keeps pointing into the lists, whatever order the titles sort into.
        combo->model()->sort(0, Qt::AscendingOrder);
    }
}

void CombineMonoToStereoDialog::accept()
{
    using CombineMonoToStereoDialogDetail::tr;
    // With fewer than two documents there is no pair, and an empty list has no current entry to
    // read.
    const int count = static_cast<int>(fileList.sessionIds.size());
    bool leftOk = false;
    bool rightOk = false;
    const int left = ui->m_leftFile->currentData().toInt(&leftOk);
    const int right = ui->m_rightFile->currentData().toInt(&rightOk);
    if (count < 2 || !leftOk || !rightOk || left < 0 || right < 0 || left >= count || right >= count) {
        QMessageBox::warning(this, tr("Lumarel"), tr("Please open two files to combine them into a stereo file."),
                             QMessageBox::Ok);
        return;
    }
    if (fileList.samplingRates[static_cast<size_t>(left)] != fileList.samplingRates[static_cast<size_t>(right)]) {
        QMessageBox::warning(this, tr("Lumarel"), tr("Please select files with the same sampling rate."),
                             QMessageBox::Ok);
        return;
    }
    leftSessionId = fileList.sessionIds[static_cast<size_t>(left)];
    rightSessionId = fileList.sessionIds[static_cast<size_t>(right)];
    QDialog::accept();
}
