// AppEngineImplementation: which session a take goes into, and the format a take will have.
//
// Sessions are scanned from the most recently current one. A session can take the recording when
// it is not read-only and its file has no format yet or has the device's rate, channel count, bit
// depth and video-ness.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/MainView.h"
#include "core/Logger.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "core/MainApp.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace AppEngineRecordingSessionDetail {

struct RequiredFormat
{
    int rate = 0;
    int channels = 0;
    int bitDepthType = 0;
    bool video = false;
    bool logReasons = false;
};

RequiredFormat requiredFormat(const DeviceOptionsManager& devices, bool logReasons)
{
    RequiredFormat required;
    required.rate = devices.getInputSamplingRate();
    required.channels = devices.getInputChannelCount();
    required.bitDepthType = devices.getInputBitDepthType();
    // This system records no video.
    required.video = false;
    required.logReasons = logReasons;
    return required;
}

bool canTakeRecording(FileSession& session, const RequiredFormat& required)
{
    FileManager* store = session.getFileManager();
    int rate = 0;
    int channels = 0;
    int bitDepthType = 0;
    const bool hasFormat = store->getFormatWithBitDepthType(rate, channels, bitDepthType);
    const bool readOnly = store->isFileBacked();
    const char* reason = nullptr;
    if (readOnly)
        reason = "read-only";
    else if (!hasFormat)
        return true;
    else if (session.hasVideo() != required.video)
        reason = "video-ness differs";
    else if (rate != required.rate)
        reason = "sampling rate differs";
    else if (channels != required.channels)
        reason = "channel count differs";
    else if (bitDepthType != required.bitDepthType)
        reason = "bit depth differs";
    else
        return true;
    if (required.logReasons)
        logf(LogLevel::Message,
             "session %i not usable for recording (%s): readOnly=%i video=%i/%i videoAware=%i "
             "format=%iHz/%ich/bitDepth%i required=%iHz/%ich/bitDepth%i",
             session.getSessionId(), reason, readOnly ? 1 : 0, session.hasVideo() ? 1 : 0, required.video ? 1 : 0,
             session.hasExportableVideo() ? 1 : 0, rate, channels, bitDepthType, required.rate, required.channels,
             required.bitDepthType);
    return false;
}

/// The path a document can be opened again from: a file on disk that is no project (a project's
/// audio file is not the project); empty for a new recording and everything else.
std::string reopenablePath(FileSession* session)
{
    if (!session || session->isRecordingDocument() || session->isProject())
        return std::string();
    const std::string path = session->getFilePath();
    return !path.empty() && QFileInfo::exists(QString::fromStdString(path)) ? path : std::string();
}

} // namespace AppEngineRecordingSessionDetail

FileSession* AppEngineImplementation::findRecordingFileSession(bool logReasons)
{
    using namespace AppEngineRecordingSessionDetail;
    const RequiredFormat required = requiredFormat(*deviceOptions, logReasons);
    FileSession* chosen = nullptr;
    const std::vector<FileSession*> sessions = fileSessions;
    for (auto it = sessions.rbegin(); it != sessions.rend() && !chosen; ++it)
        if (canTakeRecording(**it, required))
            chosen = *it;
    if (!chosen) {
        if (logReasons)
            logf(LogLevel::Message,
                 "no session can take this recording (%i open) - creating a new one for %iHz/%ich/bitDepth%i, video=%i",
                 getFileSessionCount(), required.rate, required.channels, required.bitDepthType,
                 required.video ? 1 : 0);
        return nullptr;
    }
    if (logReasons)
        logf(LogLevel::Message, "continuing recording in session %i", chosen->getSessionId());
    // Only an empty session gets here with another rate: it is set up for the device's.
    if (chosen->getSamplingRate() != required.rate) {
        chosen->updateSamplingRate();
        if (MainView* view = chosen->getMainView())
            view->relayout(true, true, true, 0, QRect());
        requestUpdate(3, false);
    }
    return chosen;
}

FileSession* AppEngineImplementation::getRecordingFileSession()
{
    documentReplacedByTake.clear();
    sessionMadeForTake = -1;
    if (FileSession* session = findRecordingFileSession(true)) {
        setCurrentFileSession(session, true);
        return currentSession;
    }
    // The application's new document may take the place of the current one (one document at a
    // time), so the number of sessions does not tell whether it made one: a new session has an id
    // above every id open before.
    int lastIdBefore = -1;
    for (const FileSession* session : fileSessions)
        lastIdBefore = std::max(lastIdBefore, session->getSessionId());
    const std::string replaced = AppEngineRecordingSessionDetail::reopenablePath(currentSession);
    if (mainApp)
        mainApp->onFileNew();
    // Never record into a session that did not pass the check: when the application made no new
    // document, the engine makes one itself.
    if (!currentSession || currentSession->getSessionId() <= lastIdBefore)
        createFileSession(true, nullptr, nullptr);
    // Only a document the window closed for the new one is worth bringing back.
    const bool closed = std::none_of(fileSessions.begin(), fileSessions.end(), [&](const FileSession* session) {
        return session->getFilePath() == replaced;
    });
    if (currentSession && !replaced.empty() && closed) {
        documentReplacedByTake = replaced;
        sessionMadeForTake = currentSession->getSessionId();
    }
    if (currentSession) {
        currentSession->updateSamplingRate();
        // The new document was made current without becoming the tone hub's owner; the keyboard
        // lights only its own document's tones, and would stay dark for the voice of the take
        // while the staff showed its note. It is prepared as a document found for the take is.
        setCurrentFileSession(currentSession, true);
    }
    FileSessionOperations::CommitChangesAndUpdateViews commit;
    applyToFileSessions(commit, true);
    return currentSession;
}

void AppEngineImplementation::restoreDocumentReplacedByTake(FileSession* session)
{
    std::string path;
    path.swap(documentReplacedByTake);
    const int madeForTake = sessionMadeForTake;
    sessionMadeForTake = -1;
    if (path.empty() || !session || session->getSessionId() != madeForTake)
        return;
    logf(LogLevel::Message, "The take recorded nothing: opening '%s' again in place of the new recording",
         path.c_str());
    const int sessionId = session->getSessionId();
    const auto reopen = [this, path, sessionId] {
        // Only while the take's document is still the untouched one it was made as.
        FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
        if (!window || !currentSession || currentSession->getSessionId() != sessionId || !isCurrentFileEmptyRecording())
            return;
        if (!window->openDocumentFile(QString::fromStdString(path)))
            logf(LogLevel::Warning, "'%s' could not be opened again after the empty take", path.c_str());
    };
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, reopen, Qt::QueuedConnection);
}

RecordingFormat* AppEngineImplementation::getRecordingFormat(bool fromRecordingSession)
{
    FileSession* session = fromRecordingSession ? findRecordingFileSession(false) : currentSession;
    if (session) {
        FileManager* store = session->getFileManager();
        if (store->getFrameCount() > 0) {
            if (const RecordingFormat* format = store->getRecordingFormat()) {
                recordingFormat = *format;
                return &recordingFormat;
            }
        }
    }
    const DeviceOptionsManager& devices = *deviceOptions;
    recordingFormat.set(devices.getInputSamplingRate(), devices.getInputBitDepthType(), devices.getInputChannelCount(),
                        devices.getInputChannelFormat());
    recordingFormat.setChannelFormat(devices.getInputChannelFormat());
    return &recordingFormat;
}

bool AppEngineImplementation::isCurrentFileEmptyRecording()
{
    return currentSession && currentSession->isRecordingDocument() &&
           currentSession->getFileManager()->getFrameCount() == 0 && currentSession->getMainView();
}
