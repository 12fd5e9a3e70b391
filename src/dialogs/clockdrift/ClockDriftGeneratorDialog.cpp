#include "dialogs/clockdrift/ClockDriftGeneratorDialog.h"

#include "core/LocaleNumbers.h"
#include "widgets/LenientDoubleValidator.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace ClockDriftDialogDetail {

constexpr int kSecondsUnit = 6;

QComboBox* numberCombo(const std::vector<double>& presets, const QString& initial, double top)
{
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    const QLocale locale = systemLocaleNoGroupSeparator();
    for (double v : presets)
        combo->addItem(locale.toString(v, 'g', 6));
    combo->setValidator(new LenientDoubleValidator(0, top, 3, combo));
    combo->setEditText(initial);
    return combo;
}

double comboNumber(const QComboBox* combo, double fallback)
{
    bool ok = false;
    const double v = toDoubleLocaleAware(combo->currentText().trimmed(), &ok);
    return ok && v > 0 ? v : fallback;
}

QWidget* withUnit(QWidget* field, const QString& unit)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    row->addWidget(new QLabel(unit));
    return box;
}

QLabel* selectableLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(50);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace ClockDriftDialogDetail

using namespace ClockDriftDialogDetail;

ClockDriftGeneratorDialog::ClockDriftGeneratorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ClockDriftGeneratorDialog"));
    setWindowTitle(tr("Generate Clock Drift Reference"));
    resize(560, 700);
    buildForm();
    restoreWidgetGeometry(this);
    QSettings settings;
    settings.beginGroup(objectName());
    QString folder = settings.value(QStringLiteral("outputFolder")).toString();
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    m_folder->setText(QDir::toNativeSeparators(folder));
    updateEstimate();
}

void ClockDriftGeneratorDialog::buildForm()
{
    auto* main = new QVBoxLayout(this);
    m_introLabel = new QLabel(tr("A reference recording for measuring how far apart several devices drift while recording "
                                 "the same event. Every second is identified by the pitch of its own audio marker, and the "
                                 "clock face reads back the exact frame."));
    m_introLabel->setObjectName(QStringLiteral("m_introLabel"));
    m_introLabel->setWordWrap(true);
    main->addWidget(m_introLabel);

    auto* top = new QFormLayout;
    m_duration = numberCombo({0.5, 1, 2, 5, 10, 15, 30, 60, 120, 180}, QStringLiteral("5"), 1440);
    m_duration->setObjectName(QStringLiteral("m_duration"));
    m_duration->setToolTip(tr("Length of the generated recording. Pick a common value or type your own - fractions are "
                              "fine, so 2,5 is two and a half minutes. The progress ring around the dial fills exactly "
                              "once over this time, and both streams are this long whatever they start at."));
    top->addRow(tr("Duration:"), withUnit(m_duration, tr("minutes")));
    main->addLayout(top);

    m_videoGroup = new QGroupBox(tr("Video"));
    m_videoGroup->setObjectName(QStringLiteral("m_videoGroup"));
    m_videoGroup->setCheckable(true);
    m_videoGroup->setChecked(true);
    m_videoGroup->setToolTip(tr("Uncheck to generate the click track on its own, with no picture."));
    auto* video = new QFormLayout(m_videoGroup);
    m_resolution = new QComboBox;
    m_resolution->setObjectName(QStringLiteral("m_resolution"));
    m_resolution->addItem(tr("1280 x 720 (720p)"), 720);
    m_resolution->addItem(tr("1920 x 1080 (1080p)"), 1080);
    m_resolution->addItem(tr("3840 x 2160 (4K)"), 2160);
    m_resolution->setCurrentIndex(1);
    m_resolution->setToolTip(tr("Frame size. The layout is derived from the height; the width always follows as 16:9."));
    video->addRow(tr("Resolution:"), m_resolution);
    m_frameRate = numberCombo({23.976, 24, 25, 29.97, 30, 48, 50, 59.94, 60, 100, 119.88, 120, 240}, QStringLiteral("120"), 1000);
    m_frameRate->setObjectName(QStringLiteral("m_frameRate"));
    m_frameRate->setToolTip(tr("Frames per second. The dial is graduated one tick per frame, so a higher rate resolves time "
                               "more finely - match it to the camera you are measuring. Pick a preset or type your own; the "
                               "broadcast rates that are 1000/1001 of a round number (23,976 / 29,97 / 59,94 / 119,88) are "
                               "in the list, and the hand still turns exactly once per second at any of them."));
    video->addRow(tr("Frame rate:"), withUnit(m_frameRate, tr("fps")));
    m_codec = new QComboBox;
    m_codec->setObjectName(QStringLiteral("m_codec"));
    m_codec->addItem(tr("H.264 (plays everywhere)"), 0);
    m_codec->addItem(tr("H.265 (smaller files)"), 1);
    m_codec->setToolTip(tr("H.264 plays everywhere. H.265 produces roughly half the file size, but needs the HEVC "
                           "extensions on Windows and is refused by some editors. A machine without an H.265 encoder "
                           "falls back to H.264."));
    video->addRow(tr("Codec:"), m_codec);
    m_videoStart = new NumericEditWidget;
    m_videoStart->setObjectName(QStringLiteral("m_videoStart"));
    m_videoStart->setup(kSecondsUnit, 3, 0, 0, 60, 0, 0.1);
    m_videoStart->setToolTip(tr("How far into the clip frame 0 of the reference is. Everything before it is a still lead-in "
                                "card, so the clip runs for this much plus the duration. Set this and the audio's start "
                                "differently to make a fixture with a known A/V offset: the true offset is the audio start "
                                "minus the video start."));
    video->addRow(tr("Starts at:"), m_videoStart);
    main->addWidget(m_videoGroup);

    m_audioGroup = new QGroupBox(tr("Audio"));
    m_audioGroup->setObjectName(QStringLiteral("m_audioGroup"));
    m_audioGroup->setCheckable(true);
    m_audioGroup->setChecked(true);
    m_audioGroup->setToolTip(tr("Uncheck to generate a silent clip, with no click track written or muxed."));
    auto* audio = new QFormLayout(m_audioGroup);
    m_audioFormatLabel = new QLabel;
    m_audioFormatLabel->setObjectName(QStringLiteral("m_audioFormatLabel"));
    m_audioFormatLabel->setWordWrap(true);
    audio->addRow(m_audioFormatLabel);
    m_audioStart = new NumericEditWidget;
    m_audioStart->setObjectName(QStringLiteral("m_audioStart"));
    m_audioStart->setup(kSecondsUnit, 3, 0, 0, 60, 0, 0.1);
    m_audioStart->setToolTip(tr("How far into the track the second-0 marker is. Everything before it is silence, so the "
                                "track runs for this much plus the duration. Set this and the video's start differently "
                                "to make a fixture with a known A/V offset: the true offset is the audio start minus the "
                                "video start."));
    audio->addRow(tr("Starts at:"), m_audioStart);
    main->addWidget(m_audioGroup);

    m_outputGroup = new QGroupBox(tr("Output"));
    m_outputGroup->setObjectName(QStringLiteral("m_outputGroup"));
    auto* output = new QFormLayout(m_outputGroup);
    m_folder = new QLineEdit;
    m_folder->setObjectName(QStringLiteral("m_folder"));
    m_browseButton = new QPushButton(tr("Browse..."));
    m_browseButton->setObjectName(QStringLiteral("m_browseButton"));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_browseButton);
    output->addRow(tr("Folder:"), folderRow);
    m_videoFileName = selectableLabel("m_videoFileName");
    m_videoFileCaption = new QLabel(tr("Video file:"));
    output->addRow(m_videoFileCaption, m_videoFileName);
    m_audioFileName = selectableLabel("m_audioFileName");
    m_audioFileCaption = new QLabel(tr("Audio file:"));
    output->addRow(m_audioFileCaption, m_audioFileName);
    main->addWidget(m_outputGroup);

    m_estimateGroup = new QGroupBox(tr("Estimate"));
    m_estimateGroup->setObjectName(QStringLiteral("m_estimateGroup"));
    auto* estimate = new QFormLayout(m_estimateGroup);
    m_frames = new QLabel;
    m_frames->setObjectName(QStringLiteral("m_frames"));
    m_fileSize = new QLabel;
    m_fileSize->setObjectName(QStringLiteral("m_fileSize"));
    m_generationTime = new QLabel;
    m_generationTime->setObjectName(QStringLiteral("m_generationTime"));
    m_estimateNote = new QLabel;
    m_estimateNote->setObjectName(QStringLiteral("m_estimateNote"));
    m_estimateNote->setWordWrap(true);
    estimate->addRow(tr("Frames:"), m_frames);
    estimate->addRow(tr("File size:"), m_fileSize);
    estimate->addRow(tr("Generation time:"), m_generationTime);
    estimate->addRow(m_estimateNote);
    main->addWidget(m_estimateGroup);
    main->addStretch(1);

    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttonBox->setObjectName(QStringLiteral("m_buttonBox"));
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Generate"));
    main->addWidget(m_buttonBox);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &ClockDriftGeneratorDialog::generate);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_browseButton, &QPushButton::clicked, this, &ClockDriftGeneratorDialog::browse);
    const auto update = [this] { updateEstimate(); };
    connect(m_duration, &QComboBox::currentTextChanged, this, update);
    connect(m_frameRate, &QComboBox::currentTextChanged, this, update);
    connect(m_resolution, &QComboBox::currentIndexChanged, this, update);
    connect(m_codec, &QComboBox::currentIndexChanged, this, update);
    connect(m_videoGroup, &QGroupBox::toggled, this, update);
    connect(m_audioGroup, &QGroupBox::toggled, this, update);
    connect(m_videoStart, &NumericEditWidget::valueChanged, this, update);
    connect(m_audioStart, &NumericEditWidget::valueChanged, this, update);
    connect(m_folder, &QLineEdit::textChanged, this, update);
    m_videoFileName->installEventFilter(this);
    m_audioFileName->installEventFilter(this);
}

ClockDriftSettings ClockDriftGeneratorDialog::settings() const
{
    ClockDriftSettings s;
    s.durationHours = comboNumber(m_duration, 5.0) / 60.0;
    s.videoHeight = m_resolution->currentData().toInt();
    s.frameRate = comboNumber(m_frameRate, 120.0);
    s.codec = m_codec->currentData().toInt();
    s.videoEnabled = m_videoGroup->isChecked();
    s.clickTrackEnabled = m_audioGroup->isChecked();
    s.videoLeadIn = m_videoStart->value();
    s.audioLeadIn = m_audioStart->value();
    return s;
}

void ClockDriftGeneratorDialog::updateEstimate()
{
    const ClockDriftSettings s = settings();
    const QLocale locale = systemLocaleNoGroupSeparator();
    if (s.videoEnabled) {
        QString frames = QStringLiteral("%1  (%2 x %3 @ %4 fps)")
                             .arg(s.totalFrames())
                             .arg(s.videoHeight * 16 / 9)
                             .arg(s.videoHeight)
                             .arg(locale.toString(s.frameRate, 'g', 6));
        if (s.leadInFrames() > 0)
            frames += tr("  + %1 lead-in").arg(s.leadInFrames());
        m_frames->setText(frames);
    } else {
        m_frames->setText(QStringLiteral("-"));
    }
    const double bytes = double(s.estimatedBytes());
    constexpr double GiB = 1024.0 * 1024.0 * 1024.0;
    m_fileSize->setText(bytes >= GiB ? tr("%1 GB").arg(locale.toString(bytes / GiB, 'f', 1))
                                     : tr("%1 MB").arg(locale.toString(bytes / (1024.0 * 1024.0), 'f', 0)));
    const double t = s.estimatedSeconds();
    if (t < 90)
        m_generationTime->setText(tr("%1 s").arg(std::llround(t)));
    else if (t < 5400)
        m_generationTime->setText(tr("%1 min").arg(locale.toString(t / 60.0, 'f', 1)));
    else
        m_generationTime->setText(tr("%1 h").arg(locale.toString(t / 3600.0, 'f', 1)));
    m_estimateNote->setText(tr("Rough figures for a reference machine; this one may differ considerably. The clip is mostly "
                               "a still image, so the file is usually smaller than estimated."));
    m_audioFormatLabel->setText(s.videoEnabled
                                    ? tr("The click track is written as its own 48 kHz float mono .wav, and a lossless copy "
                                         "is muxed into the clip.")
                                    : tr("The click track is written as a 48 kHz float mono .wav. With no video there is "
                                         "nothing to mux it into."));
    videoName = s.videoFileName();
    audioName = s.clickTrackFileName();
    m_videoFileName->setEnabled(s.videoEnabled);
    m_videoFileCaption->setEnabled(s.videoEnabled);
    m_audioFileName->setEnabled(s.clickTrackEnabled);
    m_audioFileCaption->setEnabled(s.clickTrackEnabled);
    showElided(m_videoFileName, videoName);
    showElided(m_audioFileName, audioName);
    m_buttonBox->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_folder->text().trimmed().isEmpty() && (s.videoEnabled || s.clickTrackEnabled));
}

void ClockDriftGeneratorDialog::showElided(QLabel* label, const QString& full)
{
    const QString shown = label->fontMetrics().elidedText(full, Qt::ElideMiddle, std::max(label->width(), 1));
    label->setToolTip(full);
    if (label->text() != shown)
        label->setText(shown);
}

bool ClockDriftGeneratorDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == m_videoFileName)
            showElided(m_videoFileName, videoName);
        else if (watched == m_audioFileName)
            showElided(m_audioFileName, audioName);
    }
    return QDialog::eventFilter(watched, event);
}

void ClockDriftGeneratorDialog::browse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Output folder"), m_folder->text());
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

void ClockDriftGeneratorDialog::generate()
{
    QMessageBox::warning(this, windowTitle(), tr("The video generator is not available in this build."), QMessageBox::Ok);
}

void ClockDriftGeneratorDialog::done(int r)
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("outputFolder"), m_folder->text());
    settings.endGroup();
    saveWidgetGeometry(this);
    QDialog::done(r);
}
