#include "dialogs/NormalizeDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/SkarnelOptions.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace NormalizeDialogDetail {

constexpr int blockFrames = 44100;
constexpr double targetLevels[] = {0.0, -0.1, -0.5, -1.0, -2.0, -3.0, -6.0, -12.0, -18.0, -24.0};

/// Largest absolute sample of each channel over the range (at least one entry).
std::vector<double> channelPeaks(FileManager& store, FrameRange range)
{
    const int channels = std::max(store.getChannelCount(), 1);
    std::vector<double> peaks(static_cast<size_t>(channels), 0.0);
    std::vector<float> buffer(static_cast<size_t>(channels) * blockFrames);
    for (int pos = range.start; pos < range.end;) {
        const int count = std::min(blockFrames, range.end - pos);
        store.readFrames(buffer.data(), pos, count, false, false);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c) {
                const float value = buffer[static_cast<size_t>(i) * channels + c];
                if (std::isfinite(value))
                    peaks[static_cast<size_t>(c)] = std::max(peaks[static_cast<size_t>(c)], double(std::fabs(value)));
            }
        pos += count;
    }
    return peaks;
}

} // namespace NormalizeDialogDetail

NormalizeDialog::NormalizeDialog(FileSession* session_, QWidget* parent) : QDialog(parent), session(session_)
{
    if (session != nullptr)
        editRange = session->getImplementation()->getSelectionOrAll(session->getViewData());
    AppEngine* engine = session != nullptr ? session->getAppEngine() : nullptr;
    if (engine != nullptr) {
        targetDb = engine->getOptions().normalizeToDB;
        separateChannels = engine->getOptions().normalizeStereoSeparately;
    }
    buildForm();
    fill();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    restoreGeometryOrCenter(this);
}

NormalizeDialog::~NormalizeDialog()
{
    if (QWidget* owner = parentWidget())
        owner->setFocus();
}

void NormalizeDialog::buildForm()
{
    setObjectName(QStringLiteral("NormalizeDialog"));
    setWindowTitle(tr("Normalize"));
    auto* layout = new QVBoxLayout(this);
    m_timeRangeLabel = new QLabel(tr("Normalizing time range"), this);
    m_timeRangeLabel->setObjectName(QStringLiteral("m_timeRangeLabel"));
    layout->addWidget(m_timeRangeLabel);
    auto* grid = new QGridLayout();
    label_2 = new QLabel(tr("Current maximum:"), this);
    m_currentAmplitudeCtrl = new QLabel(this);
    m_currentAmplitudeCtrl->setObjectName(QStringLiteral("m_currentAmplitudeCtrl"));
    label_3 = new QLabel(tr("Normalize maximum amplitude to:"), this);
    m_newAmplitudeCtrl = new QComboBox(this);
    m_newAmplitudeCtrl->setObjectName(QStringLiteral("m_newAmplitudeCtrl"));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_separateStereoChannelsCheckbox = new QCheckBox(tr("Normalize stereo channels independently"), this);
    m_separateStereoChannelsCheckbox->setObjectName(QStringLiteral("m_separateStereoChannelsCheckbox"));
    grid->addWidget(label_2, 0, 0);
    grid->addWidget(m_currentAmplitudeCtrl, 0, 1);
    grid->addWidget(label_3, 1, 0);
    grid->addWidget(m_newAmplitudeCtrl, 1, 1);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(m_separateStereoChannelsCheckbox, 3, 0, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void NormalizeDialog::fill()
{
    using namespace NormalizeDialogDetail;
    FileManager* store = session != nullptr ? session->getFileManager() : nullptr;
    if (store != nullptr) {
        FileSessionImplementation& document = *session->getImplementation();
        const FrameNumberFormatter& formatter = document.getTimeFormatter();
        const double secondsPerFrame = document.getSecondsPerFrame();
        m_timeRangeLabel->setText(tr("Normalizing time range %1 to %2.")
                                      .arg(formatter.format(3, false, editRange.start * secondsPerFrame),
                                           formatter.format(3, true, editRange.end * secondsPerFrame)));
        const std::vector<double> peaks = channelPeaks(*store, editRange);
        const auto decibels = [](double peak) { return 20.0 * std::log10(peak); };
        if (store->getChannelCount() > 1) {
            const QLocale locale = QLocale::system();
            m_currentAmplitudeCtrl->setText(tr("Left: %1 dB, Right: %2 dB")
                                                .arg(locale.toString(decibels(peaks[0]), 'f', 1),
                                                     locale.toString(decibels(peaks[1]), 'f', 1)));
        } else {
            m_currentAmplitudeCtrl->setText(QString::asprintf("%.1f dB", decibels(peaks[0])));
        }
    }

    const int count = static_cast<int>(std::size(targetLevels));
    for (int i = 0; i < count; ++i) {
        QString text = QString::asprintf("%.1f dB", targetLevels[i]);
        if (i == 0)
            text += QLatin1Char(' ') + tr("(loudest)");
        else if (i == count - 1)
            text += QLatin1Char(' ') + tr("(quietest)");
        m_newAmplitudeCtrl->addItem(text, targetLevels[i]);
    }
    m_newAmplitudeCtrl->setCurrentIndex(0);

    // 0 mono, 1 stereo, 2 and 3 one channel of a stereo file, 4 and 5 audio paired with EGG.
    const int channelType = store != nullptr ? store->getChannelType() : 0;
    if (channelType == 4 || channelType == 5) {
        // Audio and EGG never share a gain; the choice is not the user's general preference.
        m_separateStereoChannelsCheckbox->setChecked(true);
        m_separateStereoChannelsCheckbox->setEnabled(true);
        storeSeparateChoice = false;
    } else {
        m_separateStereoChannelsCheckbox->setChecked(separateChannels);
        m_separateStereoChannelsCheckbox->setEnabled(channelType != 0);
        storeSeparateChoice = channelType != 0;
    }
    connect(this, &QDialog::accepted, this, &NormalizeDialog::onAccepted);
}

void NormalizeDialog::onAccepted()
{
    AppEngine* engine = session != nullptr ? session->getAppEngine() : nullptr;
    targetDb = m_newAmplitudeCtrl->currentData().toDouble();
    if (engine != nullptr)
        engine->getOptions().normalizeToDB = targetDb;
    if (!m_separateStereoChannelsCheckbox->isEnabled())
        return;
    separateChannels = m_separateStereoChannelsCheckbox->isChecked();
    if (storeSeparateChoice && engine != nullptr)
        engine->getOptions().normalizeStereoSeparately = separateChannels;
}

void NormalizeDialog::done(int result)
{
    saveWidgetGeometry(this);
    QDialog::done(result);
}
