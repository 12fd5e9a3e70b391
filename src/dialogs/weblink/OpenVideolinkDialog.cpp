#include "dialogs/weblink/OpenVideolinkDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/media/JsRuntime.h"
#include "Engine/media/VideoDownloader.h"
#include "Engine/media/VideoDownloaderInfo.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/SystemLocations.h"
#include "dialogs/export/SaveFileName.h"
#include "dialogs/weblink/InstallYTDownloadDialog.h"
#include "rhi/RhiRenderingSuspender.h"
#include "widgets/BusyIndicator.h"
#include "widgets/MediaFormatComboBox.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMutexLocker>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace OpenVideolinkDialog_detail {

// The check of one link on a pool thread. It writes only into the slot, and only while its
// generation is still the slot's: a dropped or superseded check neither fetches nor stores.
void runVerification(const std::shared_ptr<OpenVideolinkDialog::CheckSlot>& slot, const QString& link, int generation)
{
    if (slot->generation.load() != generation)
        return;
    OpenVideolinkDialog::VerifyResult result;
    result.url = link;
    result.ok = VideoDownloader::fetchVideoInfo(link, result.title, result.fileName, result.description,
                                                result.duration, result.formats, result.defaultFormatId,
                                                &result.errorClass, 0);
    if (slot->generation.load() != generation)
        return;
    QMutexLocker lock(&slot->mutex);
    slot->result = result;
}

QString normalizedFolder(const QString& folder)
{
    return IO::normalizeSlashes(folder);
}

FileSessionManager::MainAppWindow* mainWindow()
{
    return FileSessionManager::mainAppWindow();
}

} // namespace OpenVideolinkDialog_detail

using namespace OpenVideolinkDialog_detail;

OpenVideolinkDialog::OpenVideolinkDialog(QWidget* parent) : QDialog(parent), m_check(std::make_shared<CheckSlot>())
{
    m_linkTip = tr("In your browser, copy a valid link to a webpage that contains audio or video content, and paste "
                   "it here.");
    setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_videoLink->setToolTip(m_linkTip + QLatin1String("<span/>"));
    m_pasteButton->setToolTip(m_linkTip + QLatin1String("<span/>"));

    for (MediaFormatComboBox* list : {m_audioFormats, m_videoFormats}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMaxVisibleItems(25);
        list->setEnabled(false);
    }
    m_durationLabel->hide();
    m_busyIndicator->hide();
    updateOpenButton();

    {
        const QSignalBlocker blocker(m_outputFolderControl);
        const QStringList folders = m_recentFolders.items();
        if (folders.isEmpty())
            m_outputFolderControl->addItem(moviesFolder());
        else
            m_outputFolderControl->addItems(folders);
    }
    adjustSize();
    resize(minimumSizeHint());

    m_confirmed = storedConfirmation(false, false);
    m_disclaimerCheckbox->setChecked(m_confirmed);
    m_disclaimerCheckbox->setEnabled(m_confirmed);

    AppEngine* engine = AppEngine::getRunning();
    if (m_confirmed && VideoDownloader::isKnownInstallation() && engine != nullptr &&
        engine->getOptions().autoPasteWeblinks) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QString text = clipboard != nullptr ? clipboard->text() : QString();
        if (text.contains(QLatin1String("://"))) {
            m_videoLink->setText(text);
            QTimer::singleShot(0, this, [this, text] { verifyURL(text); });
        }
    }

    connect(m_pasteButton, &QPushButton::clicked, this, [this] { onPasteLink(); });
    connect(m_videoLink, &QLineEdit::editingFinished, this, [this] { onFinishedEditingVideoLink(); });
    connect(m_browseFolderButton, &QPushButton::clicked, this, [this] { onBrowseFolder(); });
    connect(m_saveAsFileButton, &QPushButton::clicked, this, [this] { onSaveAs(); });
    connect(m_disclaimerLabel, &QLabel::linkActivated, this, [this](const QString&) { showDisclaimer(); });
    connect(m_disclaimerCheckbox, &QCheckBox::clicked, this, [this](bool checked) { onDisclaimerToggled(checked); });
    connect(m_audioFormats, &QComboBox::currentIndexChanged, this, [this](int) { onAudioFormatChanged(); });
    connect(m_videoFormats, &QComboBox::currentIndexChanged, this, [this](int) { onVideoFormatChanged(); });
    connect(m_fileName, &QLineEdit::textChanged, this, [this] { updateTargetPath(); });
    connect(m_outputFolderControl, &QComboBox::currentTextChanged, this, [this] { updateTargetPath(); });
    connect(&m_updateWatcher, &QFutureWatcher<void>::finished, this, [this] { onUpdateFinished(); });
    connect(buttonBox, &QDialogButtonBox::accepted, this, &OpenVideolinkDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &OpenVideolinkDialog::reject);
}

OpenVideolinkDialog::~OpenVideolinkDialog()
{
    cancelPendingVerification();
    m_updateWatcher.disconnect(this);
}

bool OpenVideolinkDialog::storedConfirmation(bool write, bool value)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    const bool stored = settings.value(QStringLiteral("hasConfirmedYTDL"), false).toBool();
    if (write)
        settings.setValue(QStringLiteral("hasConfirmedYTDL"), value);
    return stored;
}

void OpenVideolinkDialog::onPasteLink()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QString text = clipboard != nullptr ? clipboard->text() : QString();
    if (text.contains(QLatin1String("://"))) {
        m_videoLink->setFocus();
        m_videoLink->clear();
        m_videoLink->paste();
        m_durationLabel->show();
        m_fileName->setFocus();
        return;
    }
    QMessageBox::critical(this, QStringLiteral("Lumarel"),
                          tr("The clipboard does not seem to contain a valid URL.") + QLatin1String("<br/>") + m_linkTip,
                          QMessageBox::Ok);
}

void OpenVideolinkDialog::onFinishedEditingVideoLink()
{
    qDebug() << "onFinishedEditingVideoLink" << m_videoLink->text();
    verifyURL(m_videoLink->text());
}

void OpenVideolinkDialog::verifyURL(const QString& link)
{
    const QString s = link.simplified();
    if (!s.contains(QLatin1String("://"))) {
        m_videoLink->clear();
        showError(QString());
        return;
    }
    if (s == m_url && m_urlVerified)
        return;
    m_url = s;
    m_urlVerified = false;
    m_offeredExtension.clear();
    m_fileName->clear();
    m_durationLabel->clear();
    clearFormatLists();
    updateOpenButton();

    if (!m_confirmed) {
        showDisclaimer();
        if (!m_confirmed)
            return;
    }
    if (!verifyAndDownloadYTDownloader())
        return;
    if (JsRuntime::needsInstallation()) {
        FileSessionManager::MainAppWindow* window = mainWindow();
        if (window == nullptr || !window->installJsRuntime(this))
            logWarning(QStringLiteral("The JavaScript runtime could not be installed; yt-dlp will run without one."));
    }

    raise();
    m_durationLabel->setText(tr("Checking URL..."));
    m_durationLabel->setStyleSheet(QString());
    m_durationLabel->show();
    m_busyIndicator->show();
    m_audioFormats->setEnabled(false);
    m_videoFormats->setEnabled(false);

    cancelPendingVerification();
    m_verifyWatcher = new QFutureWatcher<void>(this);
    connect(m_verifyWatcher, &QFutureWatcher<void>::finished, this, [this] { onVerifyFinished(); });
    // The GPU window pauses for the length of the check; the guard lives on the GUI thread.
    auto suspender = std::make_shared<RhiRenderingSuspender>();
    connect(m_verifyWatcher, &QObject::destroyed, this, [suspender]() mutable { suspender.reset(); });
    const int generation = m_check->generation.load();
    m_verifyWatcher->setFuture(
        QtConcurrent::run([slot = m_check, s, generation] { runVerification(slot, s, generation); }));
}

bool OpenVideolinkDialog::verifyAndDownloadYTDownloader()
{
    switch (VideoDownloader::installState()) {
    case VideoDownloader::Ready:
        return true;
    case VideoDownloader::InstallRequired: {
        FileSessionManager::MainAppWindow* window = mainWindow();
        return window != nullptr && window->installYTDownloader(this);
    }
    case VideoDownloader::UpdateRequired:
        break;
    }
    if (m_updateRunning.load())
        return false;
    m_updateRunning.store(true);
    m_durationLabel->setText(QStringLiteral("Updating component..."));
    m_durationLabel->show();
    m_busyIndicator->show();
    m_updateWatcher.setFuture(QtConcurrent::run([] {
        QString error;
        VideoDownloader::selfUpdate(error);
    }));
    return false;
}

void OpenVideolinkDialog::onUpdateFinished()
{
    m_updateRunning.store(false);
    m_busyIndicator->hide();
    m_durationLabel->clear();
    if (!m_url.isEmpty() && !m_urlVerified && VideoDownloader::isKnownInstallation())
        verifyURL(m_url);
}

void OpenVideolinkDialog::onVerifyFinished()
{
    if (m_verifyWatcher == nullptr || m_verifyWatcher->isCanceled()) {
        cancelPendingVerification();
        return;
    }
    cancelPendingVerification();
    m_busyIndicator->hide();
    VerifyResult result;
    {
        QMutexLocker lock(&m_check->mutex);
        result = m_check->result;
    }
    if (result.ok) {
        m_title = result.title;
        m_description = result.description;
        m_duration = result.duration;
        m_formats = result.formats;
        m_defaultFormatId = result.defaultFormatId;
        m_offeredExtension = QFileInfo(result.fileName).suffix();
        m_fileName->setText(result.fileName);
        m_urlVerified = true;
        m_audioFormats->setEnabled(true);
        m_videoFormats->setEnabled(true);
        fillFormatLists();
        updateFileNameExtension();
        const int seconds = static_cast<int>(result.duration);
        m_durationLabel->setText(tr("Duration:") +
                                 QStringLiteral(" %1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0')));
        m_durationLabel->setStyleSheet(QString());
    } else {
        FileSessionManager::MainAppWindow* window = mainWindow();
        if (result.errorClass == VideoDownloader::JsRuntimeRequired && JsRuntime::needsInstallation() &&
            window != nullptr && window->installJsRuntime(this)) {
            verifyURL(m_url);
            return;
        }
        showError(errorText(result.errorClass, true));
    }
    updateOpenButton();
}

void OpenVideolinkDialog::showError(const QString& text)
{
    m_audioFormats->setEnabled(false);
    m_videoFormats->setEnabled(false);
    m_durationLabel->setText(text.isEmpty() ? tr("Could not open URL") : text);
    m_durationLabel->setStyleSheet(QStringLiteral("color: red"));
    m_durationLabel->setWordWrap(true);
    m_durationLabel->show();
    m_videoLink->setFocus();
}

void OpenVideolinkDialog::cancelPendingVerification()
{
    if (m_verifyWatcher != nullptr) {
        m_verifyWatcher->disconnect(this);
        if (m_verifyWatcher->isRunning())
            m_verifyWatcher->cancel();
        m_verifyWatcher->deleteLater();
        m_verifyWatcher = nullptr;
    }
    m_check->generation.fetch_add(1);
}

void OpenVideolinkDialog::updateOpenButton()
{
    if (QPushButton* open = buttonBox->button(QDialogButtonBox::Open))
        open->setEnabled(m_urlVerified && m_confirmed && m_disclaimerCheckbox->isChecked());
}

void OpenVideolinkDialog::onDisclaimerToggled(bool checked)
{
    if (checked) {
        if (storedConfirmation(false, false))
            m_confirmed = true;
    } else {
        storedConfirmation(true, false);
    }
    updateOpenButton();
}

void OpenVideolinkDialog::showDisclaimer()
{
    InstallYTDownloadDialog consent(this);
    centerOver(this, &consent);
    m_confirmed = consent.exec() == QDialog::Accepted;
    storedConfirmation(true, m_confirmed);
    m_disclaimerCheckbox->setChecked(m_confirmed);
    m_disclaimerCheckbox->setEnabled(m_confirmed);
    updateOpenButton();
}

void OpenVideolinkDialog::onBrowseFolder()
{
    const QString current = m_outputFolderControl->currentText();
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Select Folder"), current, QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty() && folder != current)
        m_outputFolderControl->setCurrentText(normalizedFolder(folder));
}

void OpenVideolinkDialog::onSaveAs()
{
    updateTargetPath();
    const QString path =
        getValidSaveFileName(this, tr("Save As"), m_targetPath, tr("All Files (*.*)"), nullptr, QFileDialog::Options());
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    m_fileName->setText(info.fileName());
    m_outputFolderControl->setCurrentText(normalizedFolder(info.absolutePath()));
    updateTargetPath();
}

void OpenVideolinkDialog::updateTargetPath()
{
    m_targetPath = QFileInfo(m_outputFolderControl->currentText()).absoluteFilePath() + QLatin1Char('/') +
                   m_fileName->text();
}

void OpenVideolinkDialog::accept()
{
    storedConfirmation(true, true);
    const QString video = currentVideoFormatId();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("videoDownloadIncludeVideo"), !video.isEmpty());
    const int height = formatHeight(video);
    if (height > 0)
        settings.setValue(QStringLiteral("videoDownloadHeight"), height);
    updateTargetPath();
    QDialog::accept();
}

void OpenVideolinkDialog::done(int result)
{
    m_recentFolders.add(normalizedFolder(m_outputFolderControl->currentText()));
    QDialog::done(result);
}

QString OpenVideolinkDialog::errorText(int errorClass, bool brief)
{
    struct Texts
    {
        const char* brief;
        const char* detailed;
    };
    static const Texts texts[] = {
        {QT_TR_NOOP("Sign in to this website in Firefox or Safari, then paste the link again."),
         QT_TR_NOOP("This website requires you to be signed in before the video can be downloaded.\n\nPlease open the "
                    "website in Firefox or Safari and sign in there, then try the download again.")},
        {QT_TR_NOOP("The website refused the request. Try again, or sign in to it in Firefox or Safari."),
         QT_TR_NOOP("The website refused to hand over the media data.\n\nThis often passes on its own within seconds, "
                    "so simply trying the same link again is worth doing first.\n\nIf it keeps happening, the website "
                    "is withholding the media from anonymous visitors. Sign in to it in Firefox or Safari, then paste "
                    "the link again.")},
        {QT_TR_NOOP("The website could not be reached. Please check your internet connection."),
         QT_TR_NOOP("The website could not be reached.\n\nPlease check that your computer is connected to the "
                    "internet, then try again.")},
        {QT_TR_NOOP("This video is not available in your country."),
         QT_TR_NOOP("The provider does not make this video available in your country.")},
        {QT_TR_NOOP("This video is unavailable. It may be private, removed, or restricted."),
         QT_TR_NOOP("This video is unavailable.\n\nIt may be private, it may have been removed, or it may be "
                    "restricted to certain viewers.")},
        {QT_TR_NOOP("The selected format is no longer offered. Please paste the link again."),
         QT_TR_NOOP("The selected format is no longer offered by the website.\n\nPlease paste the link again to "
                    "reload the list of available formats.")},
        {QT_TR_NOOP("This website could not be read. Please try again later."),
         QT_TR_NOOP("This website uses a protection mechanism that could not be handled.\n\nThis usually resolves "
                    "itself within a few days, once the external component has been updated. Technical details have "
                    "been written to the log file.")},
        {QT_TR_NOOP("This link is not supported."),
         QT_TR_NOOP("This link is not supported.\n\nPlease check that it points directly at a page containing audio "
                    "or video content.")},
        {QT_TR_NOOP("This link is a playlist or channel. Please use a link to a single video."),
         QT_TR_NOOP("This link points to a playlist or a channel, not to a single video.\n\nPlease open the video you "
                    "want in your browser and use its own link.")},
        {QT_TR_NOOP("This link took too long to read. Please try again."),
         QT_TR_NOOP("Reading this link took too long, so it was stopped.\n\nPlease check that your computer is "
                    "connected to the internet and try again.")},
    };
    if (errorClass >= VideoDownloader::AuthenticationRequired && errorClass <= VideoDownloader::TimedOut) {
        const Texts& entry = texts[errorClass - VideoDownloader::AuthenticationRequired];
        return tr(brief ? entry.brief : entry.detailed);
    }
    return brief ? tr("Could not open URL")
                 : tr("The selected video could not be downloaded.\n\nPlease try a different format or link. "
                      "Technical details have been written to the log file.");
}
