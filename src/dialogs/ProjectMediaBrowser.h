#pragma once
// ProjectMediaBrowser: the modal "Project Media" dialog of one document. It tells what the document
// is (name, location, storage kind, saved state, audio format, length) and lists the files on disk
// its audio is made of -- the file it was opened from, the files whose pieces make up its tracks,
// decoded working copies and the session's temporary files -- grouped by whether the project owns
// them, they lie outside it, they vanish with the session, or they are missing. For the selected
// file it shows the full path and a media description, and can show it in the file manager or copy
// its path.
//
// Everything is read once, in the constructor; later changes of the session are not followed.
// Media descriptions (an ffprobe run each) are computed when a file is first selected and kept for
// the dialog's lifetime. Remembers its place (QSettings group "ProjectMediaBrowser", key
// "geometry"). Threads: GUI thread only; the primary track's store is locked while it is read.
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

class FileManager;
class FileSession;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;

/// The groups of the list, in the order shown.
enum MediaGroup : int {
    MediaGroupExternal = 1,  ///< referenced where they are, outside the project
    MediaGroupProject = 2,   ///< inside the project folder
    MediaGroupTemporary = 3, ///< in the recording temp folder, removed with the session
    MediaGroupWorking = 4,   ///< decoded copies in the conversion cache
    MediaGroupMissing = 5,   ///< no longer at their path
};

/// One listed file.
struct MediaEntry
{
    QString name;   ///< file name of the path
    QString format; ///< e.g. "44100 Hz · 16 bit · mono"; may be empty
    QString start;  ///< the "Starts at" text; empty with one track
    QString size;   ///< empty when the file does not exist
    QString path;   ///< normalised absolute path
    bool decodedCopy = false; ///< read through a decoded copy in the conversion cache
    int group = MediaGroupExternal;
    bool sessionFile = false; ///< the file the session was opened from
};

class ProjectMediaBrowser : public QDialog
{
    Q_OBJECT
public:
    /// The item-data role of the entry index on every item (-1 on group and "Audio" rows).
    static constexpr int entryRole = Qt::UserRole + 1;

    /// Builds and fills the whole dialog for `session` (not owned; must outlive the dialog).
    ProjectMediaBrowser(QWidget* parent, FileSession* session);
    ~ProjectMediaBrowser() override;

    /// Stores the window geometry, then finishes as QDialog does.
    void done(int result) override;
    /// Re-elides the location and selected-path labels when they are resized or change font.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- texts (translated in the QObject context) ----
    /// "%1 bytes", "%1 KB" (no decimals), "%1 MB" / "%1 GB" (one decimal); 1024 bytes a KB.
    static QString sizeText(qint64 bytes);
    /// "mono", "stereo", "%1 channels"; empty for 0.
    static QString channelText(int channels);
    /// The sample size of the file at `path` in bits as text; empty for 0 or less. 32 bits are
    /// "32 bit" for integer samples and "32 bit float" for float ones.
    static QString bitsText(const QString& path, int bits);
    /// "16 bit", "24 bit", "32 bit float" for sample-format codes 0 to 2; empty for others.
    static QString formatCodeName(int code);
    /// The bits text of the file at `path` when its format can be read, else the name of `code`.
    static QString bitDepthText(const QString& path, int code);
    /// Absolute, cleaned, no trailing "/" (except for "/"); empty stays empty.
    static QString normalizePath(const QString& path);
    /// Whether `path` equals `folder` or lies inside it (case-sensitive); false when either is empty.
    static bool isInside(const QString& path, const QString& folder);

    /// The group of a path by the dialog's folders and whether the file exists.
    int classify(const QString& path) const;
    /// The path as shown: a path inside the project folder begins with the folder's own name.
    QString displayPath(const QString& path) const;
    /// The entry the current row stands for, or null (group rows, no rows).
    const MediaEntry* currentEntry() const;

    FileSession* session = nullptr;
    QStandardItemModel* model = nullptr;
    QList<MediaEntry> entries;
    QHash<QString, QString> mediaInfoCache;
    QString cacheFolder;
    QString tempFolder;
    QString projectFolder;
    QString locationText;
    QString selectedPathText;

    // The form's controls (object names as their member names).
    QGroupBox* m_sessionBox = nullptr;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_docName = nullptr;
    QLabel* m_locationCaption = nullptr;
    QLabel* m_docPath = nullptr;
    QLabel* m_storageCaption = nullptr;
    QLabel* m_docStorage = nullptr;
    QLabel* m_formatCaption = nullptr;
    QLabel* m_docFormat = nullptr;
    QLabel* m_lengthCaption = nullptr;
    QLabel* m_docLength = nullptr;
    QLabel* m_filesCaption = nullptr;
    QTreeView* m_mediaList = nullptr;
    QLabel* m_selectedPath = nullptr;
    QGroupBox* m_mediaInfoBox = nullptr;
    QPlainTextEdit* m_mediaInfo = nullptr;
    QPushButton* m_revealButton = nullptr;
    QPushButton* m_copyPathButton = nullptr;
    QPushButton* m_closeButton = nullptr;

private:
    void buildForm();
    void fillSessionBox();
    void collectEntries();
    void collectPrimaryTrack(FileManager& store);
    void collectReferenceTrack();
    void collectSessionFile();
    /// Appends an entry for `path` (normalised here) with its name, group and size.
    MediaEntry& addEntry(const QString& path, const QString& format, const QString& start, bool decodedCopy);
    void buildModel();
    void showSelection();
    void revealCurrent();
    void copyCurrentPath();
    QString mediaDescription(const QString& path);
    static void elide(QLabel* label, const QString& fullText);
};
