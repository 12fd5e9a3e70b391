#include "dialogs/ProjectMediaBrowser.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "Engine/session/FileSession.h"
#include "core/FrameNumberFormatter.h"
#include "core/IOFiles.h"
#include "widgets/WidgetHelpers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <vector>

namespace ProjectMediaBrowserDetail {
/// The form's texts.
QString tr(const char* text)
{
    return QCoreApplication::translate("ProjectMediaBrowser", text);
}
/// The shared texts of sizes, channels and bit depths.
QString trText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

/// The parts of a line, empty ones left out, joined by a middle dot.
QString joinParts(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(QStringLiteral(" \u00B7 "));
}

QString hertz(int rate)
{
    return trText("%1 Hz").arg(rate);
}

/// The format of the store's open file with its samples as a format code (0 16 bit, 1 24 bit,
/// 2 float, -1 anything else); false when the store has no open file.
bool storeFormat(FileManager& store, int& rate, int& channels, int& code)
{
    int bits = 0;
    bool isFloat = false;
    if (!store.getFormat(rate, channels, &bits, &isFloat))
        return false;
    code = isFloat ? 2 : bits == 24 ? 1 : bits == 16 ? 0 : -1;
    return true;
}

/// The file keys the store's document reads from.
std::vector<int> referencedFiles(FileManager& store)
{
    std::vector<int> files;
    store.getDataManager()->getDocument().referencedFiles(files);
    return files;
}

/// The store's file keys in ascending order.
std::vector<int> fileKeys(FileManager& store)
{
    std::map<int, int> sizes;
    int next = 0;
    store.fileSizes(sizes, next);
    std::vector<int> keys;
    for (const auto& entry : sizes)
        keys.push_back(entry.first);
    return keys;
}

bool contains(const std::vector<int>& keys, int key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

struct GroupInfo
{
    int group;
    const char* title;
};
constexpr GroupInfo groups[] = {
    {MediaGroupExternal, QT_TRANSLATE_NOOP("ProjectMediaBrowser", "External files")},
    {MediaGroupProject, QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Files in the project")},
    {MediaGroupTemporary, QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Temporary session files")},
    {MediaGroupWorking, QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Working copies")},
    {MediaGroupMissing, QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Missing files")},
};
} // namespace ProjectMediaBrowserDetail

// ---------------------------------------------------------------- texts

QString ProjectMediaBrowser::sizeText(qint64 bytes)
{
    using ProjectMediaBrowserDetail::trText;
    constexpr qint64 kb = 1024;
    constexpr qint64 mb = kb * 1024;
    constexpr qint64 gb = mb * 1024;
    if (bytes < kb)
        return trText("%1 bytes").arg(bytes);
    if (bytes < mb)
        return trText("%1 KB").arg(QString::number(double(bytes) / kb, 'f', 0));
    if (bytes < gb)
        return trText("%1 MB").arg(QString::number(double(bytes) / mb, 'f', 1));
    return trText("%1 GB").arg(QString::number(double(bytes) / gb, 'f', 1));
}

QString ProjectMediaBrowser::channelText(int channels)
{
    using ProjectMediaBrowserDetail::trText;
    switch (channels) {
    case 0:
        return QString();
    case 1:
        return trText("mono");
    case 2:
        return trText("stereo");
    default:
        return trText("%1 channels").arg(channels);
    }
}

QString ProjectMediaBrowser::bitsText(const QString& path, int bits)
{
    using ProjectMediaBrowserDetail::trText;
    if (bits <= 0)
        return QString();
    if (bits == 32) {
        if (QFileInfo(path).suffix().compare(QLatin1String("flac"), Qt::CaseInsensitive) == 0)
            return trText("32 bit");
        // Integer and float samples have the same size: the file's sample subtype tells them apart.
        SoundFile file;
        if (file.open(path, SFM_READ)) {
            const int subtype = file.info.format & SF_FORMAT_SUBMASK;
            if (subtype != SF_FORMAT_FLOAT && subtype != SF_FORMAT_DOUBLE)
                return trText("32 bit");
        }
        return trText("32 bit float");
    }
    if (bits == 64)
        return trText("64 bit float");
    return trText("%1 bit").arg(bits);
}

QString ProjectMediaBrowser::formatCodeName(int code)
{
    using ProjectMediaBrowserDetail::trText;
    switch (code) {
    case 0:
        return trText("16 bit");
    case 1:
        return trText("24 bit");
    case 2:
        return trText("32 bit float");
    default:
        return QString();
    }
}

QString ProjectMediaBrowser::bitDepthText(const QString& path, int code)
{
    int rate = 0, channels = 0, bits = 0;
    if (QFileInfo(path).isFile() && FileManager::getAudioFileInfo(path.toStdString(), rate, channels, bits) && bits > 0)
        return bitsText(path, bits);
    return formatCodeName(code);
}

QString ProjectMediaBrowser::normalizePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

bool ProjectMediaBrowser::isInside(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    if (path == folder)
        return true;
    // The root folder already ends with the separator.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

int ProjectMediaBrowser::classify(const QString& path) const
{
    if (isInside(path, cacheFolder))
        return MediaGroupWorking;
    if (!QFileInfo::exists(path))
        return MediaGroupMissing;
    if (isInside(path, tempFolder))
        return MediaGroupTemporary;
    if (isInside(path, projectFolder))
        return MediaGroupProject;
    return MediaGroupExternal;
}

QString ProjectMediaBrowser::displayPath(const QString& path) const
{
    if (!projectFolder.isEmpty() && projectFolder.size() < path.size() && isInside(path, projectFolder))
        return QDir::toNativeSeparators(QFileInfo(projectFolder).fileName() + path.mid(projectFolder.size()));
    return QDir::toNativeSeparators(path);
}

// ---------------------------------------------------------------- construction

ProjectMediaBrowser::ProjectMediaBrowser(QWidget* parent, FileSession* fileSession)
    : QDialog(parent), session(fileSession)
{
    buildForm();
    model = new QStandardItemModel(this);
    m_mediaList->setModel(model);

    // Long paths must not widen the dialog: the labels show them elided to their width.
    for (QLabel* label : {m_docPath, m_selectedPath}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->installEventFilter(this);
    }

    if (session != nullptr) {
        if (AppEngine* engine = session->getAppEngine()) {
            cacheFolder = normalizePath(engine->getMediaCache().cacheFolder());
            tempFolder = normalizePath(QString::fromStdString(engine->getDeviceOptionsManager().getRecordingTempFolder()));
        }
        if (session->isProject())
            projectFolder = normalizePath(QString::fromStdString(session->getFilePath()));
        fillSessionBox();
        collectEntries();
    }
    buildModel();
    showSelection();

    connect(m_mediaList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showSelection(); });
    connect(m_revealButton, &QPushButton::clicked, this, [this] { revealCurrent(); });
    connect(m_copyPathButton, &QPushButton::clicked, this, [this] { copyCurrentPath(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    restoreWidgetGeometry(this);
}

ProjectMediaBrowser::~ProjectMediaBrowser() = default;

void ProjectMediaBrowser::buildForm()
{
    using ProjectMediaBrowserDetail::tr;
    setObjectName(QStringLiteral("ProjectMediaBrowser"));
    setWindowTitle(tr("Project Media"));
    resize(900, 620);
    setSizeGripEnabled(true);
    const auto named = [](auto* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    auto* verticalLayout = named(new QVBoxLayout(this), "verticalLayout");

    m_sessionBox = named(new QGroupBox(tr("Session"), this), "m_sessionBox");
    auto* sessionLayout = named(new QGridLayout(m_sessionBox), "sessionLayout");
    sessionLayout->setVerticalSpacing(3);
    sessionLayout->setColumnStretch(0, 0);
    sessionLayout->setColumnStretch(1, 1);
    const auto row = [&](QLabel*& caption, const char* captionName, const char* text, QLabel*& value,
                         const char* valueName, bool selectable, bool wrap) {
        caption = named(new QLabel(tr(text), m_sessionBox), captionName);
        value = named(new QLabel(m_sessionBox), valueName);
        value->setWordWrap(wrap);
        if (selectable)
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int at = sessionLayout->rowCount();
        sessionLayout->addWidget(caption, at, 0);
        sessionLayout->addWidget(value, at, 1);
    };
    row(m_nameCaption, "m_nameCaption", QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Name:"), m_docName, "m_docName", true,
        false);
    QFont bold = m_docName->font();
    bold.setWeight(QFont::Bold);
    m_docName->setFont(bold);
    row(m_locationCaption, "m_locationCaption", QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Location:"), m_docPath,
        "m_docPath", true, false);
    row(m_storageCaption, "m_storageCaption", QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Storage:"), m_docStorage,
        "m_docStorage", false, false);
    row(m_formatCaption, "m_formatCaption", QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Format:"), m_docFormat,
        "m_docFormat", true, false);
    row(m_lengthCaption, "m_lengthCaption", QT_TRANSLATE_NOOP("ProjectMediaBrowser", "Length:"), m_docLength,
        "m_docLength", true, false);
    verticalLayout->addWidget(m_sessionBox);

    verticalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
    m_filesCaption = named(new QLabel(tr("Media files"), this), "m_filesCaption");
    verticalLayout->addWidget(m_filesCaption);
    m_mediaList = named(new QTreeView(this), "m_mediaList");
    m_mediaList->setIndentation(14);
    m_mediaList->setRootIsDecorated(false);
    m_mediaList->setItemsExpandable(false);
    m_mediaList->setExpandsOnDoubleClick(false);
    m_mediaList->setUniformRowHeights(true);
    m_mediaList->setAlternatingRowColors(true);
    m_mediaList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mediaList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mediaList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalLayout->addWidget(m_mediaList, 1);
    m_selectedPath = named(new QLabel(this), "m_selectedPath");
    m_selectedPath->setWordWrap(false);
    m_selectedPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    verticalLayout->addWidget(m_selectedPath);
    verticalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_mediaInfoBox = named(new QGroupBox(tr("Media Information"), this), "m_mediaInfoBox");
    auto* infoLayout = named(new QVBoxLayout(m_mediaInfoBox), "mediaInfoLayout");
    m_mediaInfo = named(new QPlainTextEdit(m_mediaInfoBox), "m_mediaInfo");
    m_mediaInfo->setReadOnly(true);
    infoLayout->addWidget(m_mediaInfo);
    verticalLayout->addWidget(m_mediaInfoBox);

    auto* buttonLayout = named(new QHBoxLayout(), "buttonLayout");
    buttonLayout->addStretch();
    m_revealButton = named(new QPushButton(tr("Show in Folder"), this), "m_revealButton");
    m_copyPathButton = named(new QPushButton(tr("Copy Path"), this), "m_copyPathButton");
    m_closeButton = named(new QPushButton(tr("Close"), this), "m_closeButton");
    m_closeButton->setDefault(true);
    buttonLayout->addWidget(m_revealButton);
    buttonLayout->addWidget(m_copyPathButton);
    buttonLayout->addWidget(m_closeButton);
    verticalLayout->addLayout(buttonLayout);
}

void ProjectMediaBrowser::fillSessionBox()
{
    using namespace ProjectMediaBrowserDetail;
    const QString path = normalizePath(QString::fromStdString(session->getFilePath()));
    const bool project = session->isProject();

    m_docName->setText(session->getFilePathText());
    locationText = path.isEmpty() ? tr("not saved yet") : QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    elide(m_docPath, locationText);

    m_docStorage->setText(joinParts({project ? tr("project bundle") : tr("media file"),
                                     session->hasUnsavedChanges() ? tr("modified") : tr("unmodified"),
                                     !project && session->hasProjectData() ? tr("will be saved as a project") : QString()}));

    const int sessionRate = session->getSamplingRate();
    QStringList format{hertz(sessionRate)};
    FileManager* store = session->getFileManager();
    int rate = 0, channels = 0, code = -1;
    if (store != nullptr && storeFormat(*store, rate, channels, code)) {
        if (rate > 0 && rate != sessionRate)
            format << tr("track reads %1 Hz").arg(rate);
        format << bitDepthText(path, code) << channelText(channels);
    }
    m_docFormat->setText(joinParts(format));

    const int frames = store != nullptr ? store->getFrameCount() : 0;
    if (frames < 1) {
        m_docLength->setText(tr("empty"));
    } else {
        const double seconds = sessionRate < 1 ? 0.0 : double(frames) / sessionRate;
        m_docLength->setText(joinParts({formatDuration(seconds), tr("%1 frames").arg(QLocale().toString(frames))}));
    }
}

// ---------------------------------------------------------------- collecting the files

void ProjectMediaBrowser::collectEntries()
{
    entries.clear();
    FileManager* store = session->getFileManager();
    if (store == nullptr)
        return;
    // The file table and the block lists are read as one consistent picture.
    std::lock_guard<StoreMutex> lock(*store->getMutex());
    collectPrimaryTrack(*store);
    collectReferenceTrack();
    collectSessionFile();
}

MediaEntry& ProjectMediaBrowser::addEntry(const QString& path, const QString& format, const QString& start,
                                          bool decodedCopy)
{
    MediaEntry entry;
    entry.path = normalizePath(path);
    const QFileInfo info(entry.path);
    entry.name = info.fileName();
    entry.format = format;
    entry.start = start;
    entry.decodedCopy = decodedCopy;
    entry.group = classify(entry.path);
    if (info.exists())
        entry.size = sizeText(info.size());
    entries.append(entry);
    return entries.last();
}

void ProjectMediaBrowser::collectPrimaryTrack(FileManager& store)
{
    using namespace ProjectMediaBrowserDetail;
    const bool bothTracks = std::popcount(unsigned(session->getAvailableTracks())) > 1;
    const QString start = bothTracks ? session->getTrackOffsetText(1) : QString();

    int rate = 0, channels = 0, code = -1;
    const bool hasFormat = storeFormat(store, rate, channels, code);
    const QString storeFormatText = hasFormat ? joinParts({hertz(rate), formatCodeName(code), channelText(channels)})
                                              : QString();

    // A working file in the conversion cache is a decoded copy: its sample format is the decoder's,
    // so a bit depth is only worth showing when the original one is known.
    const int currentKey = store.getMainFileKey();
    const QString workingPath = normalizePath(QString::fromStdString(store.fileName(currentKey)));
    const bool decodedCopy = isInside(workingPath, cacheFolder);
    const bool showBits = !decodedCopy || store.getSourceBitsPerSample() != 0;

    QString sourcePath = normalizePath(QString::fromStdString(session->getPrimarySourcePath()));
    if (sourcePath.isEmpty()) {
        const QString opened = QString::fromStdString(store.getFilePath());
        if (!opened.isEmpty() && QFileInfo(opened).isFile())
            sourcePath = normalizePath(opened);
    }
    if (!sourcePath.isEmpty()) {
        const QString format = hasFormat ? joinParts({hertz(rate), showBits ? bitDepthText(sourcePath, code) : QString(),
                                                      channelText(channels)})
                                         : QString();
        addEntry(sourcePath, format, start, decodedCopy);
    }

    const std::vector<int> referenced = referencedFiles(store);
    for (int key : fileKeys(store)) {
        const QString path = normalizePath(QString::fromStdString(store.fileName(key)));
        if (path.isEmpty() || path == sourcePath || !contains(referenced, key))
            continue;
        // The current decoded copy already stands behind the source entry.
        if (!sourcePath.isEmpty() && key == currentKey && classify(path) == MediaGroupWorking)
            continue;
        addEntry(path, storeFormatText, start, false);
    }
}

void ProjectMediaBrowser::collectReferenceTrack()
{
    using namespace ProjectMediaBrowserDetail;
    FileManager* store = session->hasReferenceTrack() ? session->getReferenceFileManager() : nullptr;
    if (store == nullptr)
        return;
    std::lock_guard<StoreMutex> lock(*store->getMutex());
    const int rate = store->getSampleRate();
    const QString format = joinParts({rate >= 1 ? hertz(rate) : QString(), channelText(store->getChannelCount())});
    const bool bothTracks = std::popcount(unsigned(session->getAvailableTracks())) > 1;
    const QString start = bothTracks ? session->getTrackOffsetText(2) : QString();
    const std::vector<int> referenced = referencedFiles(*store);
    for (int key : fileKeys(*store)) {
        const QString path = QString::fromStdString(store->fileName(key));
        if (!path.isEmpty() && contains(referenced, key))
            addEntry(path, format, start, false);
    }
}

void ProjectMediaBrowser::collectSessionFile()
{
    using namespace ProjectMediaBrowserDetail;
    const QString path = normalizePath(QString::fromStdString(session->getFilePath()));
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    for (const MediaEntry& entry : std::as_const(entries))
        if (entry.path == path)
            return;
    int rate = 0, channels = 0, bits = 0;
    QString format;
    if (FileManager::getAudioFileInfo(path.toStdString(), rate, channels, bits))
        format = joinParts({rate > 0 ? hertz(rate) : QString(), bitsText(path, bits), channelText(channels)});
    addEntry(path, format, QString(), false).sessionFile = true;
}

// ---------------------------------------------------------------- the list

void ProjectMediaBrowser::buildModel()
{
    using namespace ProjectMediaBrowserDetail;
    model->clear();
    model->setHorizontalHeaderLabels({tr("Name"), tr("Format"), tr("Size"), tr("Starts at")});

    QFont bold = m_mediaList->font();
    bold.setWeight(QFont::Bold);
    const auto headingRow = [&](const QString& text) {
        auto* item = new QStandardItem(text);
        item->setFont(bold);
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(-1, entryRole);
        return item;
    };
    const QString projectName = QFileInfo(projectFolder).fileName();
    const auto groupToolTip = [&](int group) {
        switch (group) {
        case MediaGroupExternal:
            return tr("Referenced where they are. The project does not own them, so moving or deleting one breaks "
                      "this session.");
        case MediaGroupProject:
            return projectName.isEmpty() ? tr("Stored inside the project and copied with it.")
                                         : tr("Stored inside %1 and copied with it.").arg(projectName);
        case MediaGroupTemporary:
            return tr("Created by this session and removed when it is closed. Saving as a project keeps their "
                      "content.");
        case MediaGroupWorking:
            return tr("Converted audio the analyzer reads. Managed under Settings > Advanced Settings > Cache Folder.");
        default:
            return tr("This session still refers to them, but they are no longer at that path.");
        }
    };

    QStandardItem* firstEntry = nullptr;
    for (const GroupInfo& info : groups) {
        QStandardItem* audioRow = nullptr;
        for (int index = 0; index < entries.size(); ++index) {
            const MediaEntry& entry = entries[index];
            if (entry.group != info.group)
                continue;
            if (audioRow == nullptr) {
                QStandardItem* groupRow = headingRow(tr(info.title));
                groupRow->setToolTip(groupToolTip(info.group));
                model->appendRow(groupRow);
                m_mediaList->setFirstColumnSpanned(groupRow->row(), QModelIndex(), true);
                audioRow = headingRow(tr("Audio"));
                groupRow->appendRow(audioRow);
                m_mediaList->setFirstColumnSpanned(audioRow->row(), groupRow->index(), true);
            }
            QList<QStandardItem*> items;
            for (const QString& text : {entry.name, entry.format, entry.size, entry.start}) {
                auto* item = new QStandardItem(text);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setData(index, entryRole);
                items << item;
            }
            if (!entry.path.isEmpty()) {
                QString tip = displayPath(entry.path);
                if (entry.decodedCopy)
                    tip += QLatin1Char('\n') + tr("The analyzer reads this file through a decoded copy in the conversion cache.");
                if (entry.sessionFile)
                    tip += QLatin1Char('\n') + tr("The file this session was opened from.");
                items[0]->setToolTip(tip);
            }
            items[2]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items[3]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!entry.start.isEmpty())
                items[3]->setToolTip(tr("Where this stream's content begins on the timeline. Positive: behind a gap "
                                        "or silence; negative: its head is clipped at the start."));
            audioRow->appendRow(items);
            if (firstEntry == nullptr)
                firstEntry = items[0];
        }
    }

    m_mediaList->expandAll();
    if (firstEntry != nullptr)
        m_mediaList->setCurrentIndex(firstEntry->index());
    QHeaderView* header = m_mediaList->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

const MediaEntry* ProjectMediaBrowser::currentEntry() const
{
    const QModelIndex current = m_mediaList->currentIndex();
    if (!current.isValid())
        return nullptr;
    const QVariant data = current.siblingAtColumn(0).data(entryRole);
    if (!data.isValid())
        return nullptr;
    const int index = data.toInt();
    if (index < 0 || index >= entries.size())
        return nullptr;
    return &entries[index];
}

void ProjectMediaBrowser::showSelection()
{
    const MediaEntry* entry = currentEntry();
    const bool hasPath = entry != nullptr && !entry->path.isEmpty();
    if (hasPath) {
        selectedPathText = displayPath(entry->path);
        m_mediaInfo->setPlainText(mediaDescription(entry->path));
    } else {
        selectedPathText.clear();
        m_mediaInfo->clear();
    }
    elide(m_selectedPath, selectedPathText);
    m_revealButton->setEnabled(hasPath && QFileInfo::exists(entry->path));
    m_copyPathButton->setEnabled(hasPath);
}

QString ProjectMediaBrowser::mediaDescription(const QString& path)
{
    const auto cached = mediaInfoCache.constFind(path);
    if (cached != mediaInfoCache.constEnd())
        return *cached;
    // ffprobe is only asked about regular files: a folder, a device or a pipe could block it.
    const QString text = QFileInfo(path).isFile() ? FFmpegProcessConverter::mediaInfoText(path, true) : QString();
    mediaInfoCache.insert(path, text);
    return text;
}

void ProjectMediaBrowser::revealCurrent()
{
    const MediaEntry* entry = currentEntry();
    if (entry != nullptr && !entry->path.isEmpty())
        IO::revealInFinder(entry->path);
}

void ProjectMediaBrowser::copyCurrentPath()
{
    const MediaEntry* entry = currentEntry();
    if (entry != nullptr && !entry->path.isEmpty())
        QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(entry->path));
}

// ---------------------------------------------------------------- labels and closing

void ProjectMediaBrowser::elide(QLabel* label, const QString& fullText)
{
    label->setToolTip(fullText);
    const QString shown =
        fullText.isEmpty() ? QString() : QFontMetrics(label->font()).elidedText(fullText, Qt::ElideMiddle, label->width());
    if (label->text() != shown)
        label->setText(shown);
}

bool ProjectMediaBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::Resize || event->type() == QEvent::FontChange) &&
        (watched == m_docPath || watched == m_selectedPath))
        elide(static_cast<QLabel*>(watched), watched == m_docPath ? locationText : selectedPathText);
    return QDialog::eventFilter(watched, event);
}

void ProjectMediaBrowser::done(int result)
{
    saveWidgetGeometry(this);
    QDialog::done(result);
}
