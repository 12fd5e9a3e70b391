#include "dialogs/FileFormatDialog.h"

#include "Engine/audio/InputFormats.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "core/Logger.h"
#include "widgets/FontStyleComboBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace FileFormatDialogDetail {
QString tr(const char* text)
{
    return QCoreApplication::translate("FileFormatDialog", text);
}

QLabel* plainLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLabel* boldLabel(const QString& text, const char* name, QWidget* parent)
{
    QLabel* label = plainLabel(text, name, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace FileFormatDialogDetail

FileFormatDialog::FileFormatDialog(QWidget* parent, FileSession* fileSession)
    : QDialog(parent), session(fileSession)
{
    buildForm();
    if (session == nullptr)
        return;
    // The file name is shown in bold rich text; escaped so that a name with "<" or "&" shows as
    // it is.
    m_fileName->setText(QStringLiteral("<b>%1</b>").arg(session->getFilePathText().toHtmlEscaped()));

    int rate = 0;
    int channels = 0;
    int format = 0;
    if (!currentFormat(rate, channels, format))
        return; // the labels keep their placeholders
    m_samplingRate->setText(QStringLiteral("%1 Hz").arg(rate));
    m_bits->setText(bitDepthText(format));
    m_channels->setText(channelCountText(channels));

    // A compressed or video file is read through its decoded copy; the conversion starts from
    // that copy, not from the file itself.
    FileManager* store = session->getFileManager();
    const QString opened = QString::fromStdString(store->getFilePath());
    const QString decoded = QString::fromStdString(store->fileName(store->getMainFileKey()));
    if (!opened.isEmpty() && !decoded.isEmpty() &&
        QFileInfo(opened).absoluteFilePath() != QFileInfo(decoded).absoluteFilePath()) {
        m_sourceNote->setText(FileFormatDialogDetail::tr("Converting from the decoded audio, not from %1 itself.")
                                  .arg(QFileInfo(opened).fileName()));
    } else {
        m_sourceNote->hide();
    }

    logMessage(QStringLiteral("Convert Format on '%1': %2 Hz, %3, %4")
                   .arg(session->getTitle())
                   .arg(rate)
                   .arg(bitDepthText(format), channelCountText(channels)));

    for (QWidget* w : {static_cast<QWidget*>(m_currentLabel), static_cast<QWidget*>(m_changeToLabel),
                       static_cast<QWidget*>(m_newSamplingRate), static_cast<QWidget*>(m_newBitDepth),
                       static_cast<QWidget*>(m_newChannelFormat)})
        w->hide();
    adjustSize();
    resize(minimumSize());
}

FileFormatDialog::~FileFormatDialog() = default;

void FileFormatDialog::buildForm()
{
    using FileFormatDialogDetail::boldLabel;
    using FileFormatDialogDetail::plainLabel;
    using FileFormatDialogDetail::tr;
    setObjectName(QStringLiteral("FileFormatDialog"));
    setWindowTitle(tr("Convert Format"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setVerticalSpacing(2);

    label = boldLabel(tr("File:"), "label", this);
    grid->addWidget(label, 0, 0, 1, 6);
    m_fileName = plainLabel(tr("filename"), "m_fileName", this);
    grid->addWidget(m_fileName, 1, 0, 1, 6);
    grid->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

    m_currentLabel = boldLabel(tr("Current:"), "m_currentLabel", this);
    grid->addWidget(m_currentLabel, 3, 1);
    m_changeToLabel = plainLabel(tr("Change to:"), "m_changeToLabel", this);
    grid->addWidget(m_changeToLabel, 3, 3);
    grid->addItem(new QSpacerItem(12, 4, QSizePolicy::Fixed, QSizePolicy::Minimum), 3, 2);

    label_2 = boldLabel(tr("Sampling Rate:"), "label_2", this);
    m_samplingRate = plainLabel(tr("rate"), "m_samplingRate", this);
    m_newSamplingRate = new FontStyleComboBox(this);
    m_newSamplingRate->setObjectName(QStringLiteral("m_newSamplingRate"));
    m_newSamplingRate->setMinimumWidth(120);
    grid->addWidget(label_2, 4, 0);
    grid->addWidget(m_samplingRate, 4, 1);
    grid->addWidget(m_newSamplingRate, 4, 3);

    label_3 = boldLabel(tr("Bit Depth:"), "label_3", this);
    m_bits = plainLabel(tr("bits"), "m_bits", this);
    m_newBitDepth = new FontStyleComboBox(this);
    m_newBitDepth->setObjectName(QStringLiteral("m_newBitDepth"));
    grid->addWidget(label_3, 6, 0);
    grid->addWidget(m_bits, 6, 1);
    grid->addWidget(m_newBitDepth, 6, 3);

    label_4 = boldLabel(tr("Channel Format:"), "label_4", this);
    m_channels = plainLabel(tr("format"), "m_channels", this);
    m_newChannelFormat = new FontStyleComboBox(this);
    m_newChannelFormat->setObjectName(QStringLiteral("m_newChannelFormat"));
    grid->addWidget(label_4, 8, 0);
    grid->addWidget(m_channels, 8, 1);
    grid->addWidget(m_newChannelFormat, 8, 3);
    for (FontStyleComboBox* list : {m_newSamplingRate, m_newBitDepth, m_newChannelFormat}) {
        list->setEditable(false);
        connect(list, &QComboBox::currentIndexChanged, this, &FileFormatDialog::updateAcceptButton);
    }
    verticalLayout->addLayout(grid);

    m_sourceNote = plainLabel(QString(), "m_sourceNote", this);
    m_sourceNote->setWordWrap(true);
    m_sourceNote->setTextFormat(Qt::PlainText);
    verticalLayout->addWidget(m_sourceNote);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool FileFormatDialog::currentFormat(int& rate, int& channels, int& format) const
{
    if (session == nullptr || session->getFileManager() == nullptr)
        return false;
    return session->getFileManager()->getFormatWithBitDepthType(rate, channels, format);
}

void FileFormatDialog::fillChoices()
{
    using FileFormatDialogDetail::tr;
    int rate = 0;
    int channels = 0;
    int format = 0;
    currentFormat(rate, channels, format);
    const QSignalBlocker blockRate(m_newSamplingRate);
    const QSignalBlocker blockBits(m_newBitDepth);
    const QSignalBlocker blockChannels(m_newChannelFormat);
    for (FontStyleComboBox* list : {m_newSamplingRate, m_newBitDepth, m_newChannelFormat}) {
        list->clear();
        list->addItem(tr("no change"), false, true);
    }
    for (int standard : getStandardSamplingRates())
        m_newSamplingRate->addItem(QStringLiteral("%1 Hz").arg(standard), standard == rate, false, standard);
    for (int type = 0; type < 3; ++type)
        m_newBitDepth->addItem(bitDepthText(type), type == format, false, type);
    for (int count = 1; count <= 2; ++count)
        m_newChannelFormat->addItem(channelCountText(count), count == channels, false, count);
}

void FileFormatDialog::computeTarget()
{
    int rate = 0;
    int channels = 0;
    int format = 0;
    currentFormat(rate, channels, format);
    const auto chosen = [](const FontStyleComboBox* list, int current) {
        return list->currentIndex() <= 0 ? current : list->currentData().toInt();
    };
    targetRate = chosen(m_newSamplingRate, rate);
    targetFormat = chosen(m_newBitDepth, format);
    targetChannels = chosen(m_newChannelFormat, channels);
    formatChanged = targetRate != rate || targetChannels != channels || targetFormat != format;
}

void FileFormatDialog::updateAcceptButton()
{
    QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok);
    if (ok == nullptr)
        return;
    if (savedAcceptText.isEmpty())
        savedAcceptText = ok->text();
    computeTarget();
    ok->setText(formatChanged ? FileFormatDialogDetail::tr("Convert") : savedAcceptText);
    ok->setEnabled(formatChanged);
}

QStringList FileFormatDialog::lostContentList() const
{
    using FileFormatDialogDetail::tr;
    QStringList lost;
    if (session == nullptr)
        return lost;
    if (session->hasVideo())
        lost << tr("the video");
    if (session->hasReferenceTrack())
        lost << tr("the second audio track");
    if (!session->getSliderData().sliders.empty())
        lost << tr("the note sliders");
    if (session->getCommandHistory().size() > 0)
        lost << tr("the edit history");
    return lost;
}

void FileFormatDialog::accept()
{
    using FileFormatDialogDetail::tr;
    computeTarget();
    if (!formatChanged) {
        reject();
        return;
    }
    int rate = 0;
    int channels = 0;
    int format = 0;
    currentFormat(rate, channels, format);
    QString summary;
    if (targetRate != rate)
        summary += tr("Sampling Rate") + QStringLiteral(": %1 Hz &rarr; %2 Hz").arg(rate).arg(targetRate);
    if (targetChannels != channels)
        summary += QStringLiteral("<br/>") + tr("Channels") +
                   QStringLiteral(": %1 &rarr; %2").arg(channelCountText(channels), channelCountText(targetChannels));
    if (targetFormat != format)
        summary += QStringLiteral("<br/>") + tr("Bit Depth") +
                   QStringLiteral(": %1 &rarr; %2").arg(bitDepthText(format), bitDepthText(targetFormat));

    QString message = tr("Convert into a new document:") + QStringLiteral("<br/><br/>") + summary;
    const QStringList lost = lostContentList();
    if (!lost.isEmpty())
        message += QStringLiteral("<br/><br/>") + tr("Audio only - it will not carry over %1.").arg(lost.join(tr(", ")));

    QMessageBox question(QMessageBox::Question, tr("Convert Format"), message,
                         QMessageBox::Ok | QMessageBox::Cancel, this);
    question.setTextFormat(Qt::RichText);
    if (question.exec() == QMessageBox::Ok)
        QDialog::accept();
}
