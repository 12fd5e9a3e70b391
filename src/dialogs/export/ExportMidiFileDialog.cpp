#include "dialogs/export/ExportMidiFileDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOPaths.h"
#include "dialogs/export/SaveFileName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {

Options::SkarnelOptions* optionsRoot()
{
    AppEngine* engine = AppEngine::getRegistered();
    return engine != nullptr ? &engine->getOptions() : nullptr;
}

} // namespace

ExportMidiFileDialog::ExportMidiFileDialog(QWidget* view) : QDialog(nullptr)
{
    (void)view;
    Options::SkarnelOptions* options = optionsRoot();
    if (options != nullptr)
        midiExport = options->midiExport;
    buildForm();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(fileNameBrowse, &QPushButton::clicked, this, &ExportMidiFileDialog::browse);
    QTimer::singleShot(0, this, &ExportMidiFileDialog::browse);

    // A read-only field that does not look editable.
    QPalette palette = fileNameEdit->palette();
    palette.setBrush(QPalette::All, QPalette::Base, this->palette().brush(QPalette::Window));
    fileNameEdit->setPalette(palette);
    m_optionsList->setCurrentIndex(midiExport);
    m_roundToPianoNotesButton->setChecked(options != nullptr && options->midiExportRoundToPianoNotes);
    connect(this, &QDialog::accepted, this, &ExportMidiFileDialog::storeChoices);
    adjustSize();
}

void ExportMidiFileDialog::buildForm()
{
    setObjectName(QStringLiteral("ExportMidiFileDialog"));
    setWindowTitle(tr("Export Midi File"));
    resize(479, 129);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(5);
    gridLayout->setVerticalSpacing(10);

    auto* label = new QLabel(tr("File name:"), this);
    label->setObjectName(QStringLiteral("label"));
    fileNameEdit = new QLineEdit(this);
    fileNameEdit->setObjectName(QStringLiteral("fileNameEdit"));
    fileNameEdit->setReadOnly(true);
    fileNameBrowse = new QPushButton(QStringLiteral("..."), this);
    fileNameBrowse->setObjectName(QStringLiteral("fileNameBrowse"));
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(fileNameEdit, 0, 1);
    gridLayout->addWidget(fileNameBrowse, 0, 2);

    auto* label2 = new QLabel(tr("MIDI Export:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    m_optionsList = new QComboBox(this);
    m_optionsList->setObjectName(QStringLiteral("m_optionsList"));
    m_optionsList->addItems({tr("Only fundamental pitch"), tr("Fundamental and overtones")});
    gridLayout->addWidget(label2, 1, 0);
    gridLayout->addWidget(m_optionsList, 1, 1);

    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Minimum), 2, 0);
    m_roundToPianoNotesButton = new QCheckBox(tr("Adjust pitch to nearest piano note"), this);
    m_roundToPianoNotesButton->setObjectName(QStringLiteral("m_roundToPianoNotesButton"));
    gridLayout->addWidget(m_roundToPianoNotesButton, 2, 1);
    verticalLayout->addLayout(gridLayout);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    verticalLayout->addWidget(buttonBox);
}

QString ExportMidiFileDialog::fileName() const
{
    return QDir::fromNativeSeparators(fileNameEdit->text());
}

void ExportMidiFileDialog::browse()
{
    QString start = fileNameEdit->text();
    if (start.isEmpty()) {
        Options::SkarnelOptions* options = optionsRoot();
        start = options != nullptr ? options->defaultRecordingFolder : QString();
    }
    const QString chosen =
        getValidSaveFileName(this, tr("Save"), start, tr("MIDI Files (*.mid);;All Files (*.*)"), nullptr, {});
    if (chosen.isEmpty()) {
        reject();
        return;
    }
    fileNameEdit->setText(IO::normalizeSlashes(chosen));
}

void ExportMidiFileDialog::storeChoices()
{
    Options::SkarnelOptions* options = optionsRoot();
    if (options == nullptr)
        return;
    options->setMidiExport(m_optionsList->currentIndex());
    options->midiExportRoundToPianoNotes = m_roundToPianoNotesButton->isChecked();
}
