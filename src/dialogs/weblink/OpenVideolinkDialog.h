#pragma once
// OpenVideolinkDialog: the dialog of the open-web-link command. The user pastes the link of a web
// page with audio or video; the dialog checks it with yt-dlp on the Qt global thread pool while
// the window stays usable, shows the duration, lists the offered audio and video formats, and lets
// the user choose the download folder and file name. After Open it holds what the download needs:
// the link, the target path, the format selector with its expected size, title and duration.
// Before yt-dlp is used for the first time the user agrees to its terms (InstallYTDownloadDialog);
// the dialog makes sure the tool is present and starts its self-update when one is due.
//
// Threads: GUI thread. The link check and the tool update run on pool threads; they share with
// the dialog only a CheckSlot (generation counter and result record under a mutex), which they
// keep alive, so a task that outlives the dialog writes into the slot and nothing else.
#include "core/RecentItemsList.h"
#include "dialogs/weblink/OpenVideolinkDialogForm.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QMap>
#include <QMutex>

#include <atomic>
#include <memory>

class MediaFormatComboBox;

class OpenVideolinkDialog : public QDialog, public Ui::OpenVideolinkDialog
{
    Q_OBJECT
public:
    /// What one link check hands back.
    struct VerifyResult
    {
        QString url;
        QString title;
        QString fileName;
        QString description;
        QString defaultFormatId;
        double duration = 0.0;
        QJsonArray formats;
        bool ok = false;
        int errorClass = 0;
    };

    /// The state a check task shares with the dialog; the task holds its own reference.
    struct CheckSlot
    {
        std::atomic<int> generation{0};
        QMutex mutex;
        VerifyResult result;
    };

    explicit OpenVideolinkDialog(QWidget* parent = nullptr);
    ~OpenVideolinkDialog() override;

    /// Starts the check of a link; returns at once.
    void verifyURL(const QString& link);
    /// True when yt-dlp may be used now; false when not, or when a self-update was started.
    bool verifyAndDownloadYTDownloader();

    void accept() override;
    void done(int result) override;

    /// The message of an error class: the short status-line form when `brief`.
    static QString errorText(int errorClass, bool brief);

    // ---- format lists ----
    void fillFormatLists();
    void onAudioFormatChanged();
    void onVideoFormatChanged();
    void updateFileNameExtension();
    QString formatSelector(qint64* expectedSize) const;
    /// The target path without the chosen format's extension: the downloader names its files
    /// after the stem and adds the extension of what it fetched itself.
    QString downloadTargetStem() const;
    QString defaultVideoFormatId() const;
    QString defaultAudioFormatId() const;
    QString currentAudioFormatId() const;
    QString currentVideoFormatId() const;
    int formatHeight(const QString& formatId) const;
    QString formatExtension(const QString& formatId) const;
    QString preferredVideoFormatId() const;
    QString preferredAudioFormatId() const;
    QString bestVideoOnlyFormatId() const;
    /// Makes the row with that format id current (the first selectable row when none has it),
    /// without running the change handlers.
    static void selectFormat(MediaFormatComboBox* list, const QString& formatId);

    /// The stored consent; when `write`, stores `value` afterwards.
    static bool storedConfirmation(bool write, bool value);

    // For the opener after Open.
    QString m_url;
    QString m_targetPath;
    QString m_title;
    QString m_description;
    double m_duration = 0.0;

    bool isUrlVerified() const { return m_urlVerified; }
    bool isUpdateRunning() const { return m_updateRunning.load(); }
    bool isCheckPending() const { return m_verifyWatcher != nullptr; }

private:
    void onPasteLink();
    void onFinishedEditingVideoLink();
    void onUpdateFinished();
    void onVerifyFinished();
    void showError(const QString& text);
    void cancelPendingVerification();
    void updateOpenButton();
    void onDisclaimerToggled(bool checked);
    void showDisclaimer();
    void onBrowseFolder();
    void onSaveAs();
    void updateTargetPath();
    void clearFormatLists();

    QFutureWatcher<void>* m_verifyWatcher = nullptr;
    std::shared_ptr<CheckSlot> m_check;
    std::atomic<bool> m_updateRunning{false};
    QFutureWatcher<void> m_updateWatcher;
    bool m_confirmed = false;
    bool m_urlVerified = false;
    QJsonArray m_formats;
    QMap<QString, qint64> m_formatSizes;
    QString m_defaultFormatId;
    /// The extension the dialog itself gave the offered name (from the link's record or the chosen
    /// format), which the download's own extension replaces.
    QString m_offeredExtension;
    RecentItemsList m_recentFolders{QStringLiteral("mediaDownloadFolder"), 10};
    QString m_linkTip;
};
