#include "Engine/session/FileSession.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"

FileSession::FileSession(AppEngine* engine_, FileSession* model)
    : engine(engine_)
    , timeListener(engine_->getSessionTimeListener())
    , implementation(model ? model->implementation : std::make_shared<FileSessionImplementation>(engine_))
{
    viewData = std::make_unique<FileSessionViewData>(this);
    implementation->attachViewData(*viewData);
    implementation->registerView(this);
    if (!model)
        return;
    implementation->initializeViews(*viewData);
    const FileSessionViewData& from = *model->viewData;
    FrameRange range = from.timeSelection.getSelection();
    if (range.isEmpty())
        range = from.freqViewInput.getFrameRange();
    viewData->freqViewInput.setFrameRange(range);
    viewData->timeSelection.setSelection(range, false);
    viewData->timeSelection.setCursor(from.timeSelection.getCursor());
}

FileSession::~FileSession()
{
    implementation->unregisterView(this);
    viewData.reset();
    implementation.reset();
}

// ---------------------------------------------------------------- FileSessionHandle

int FileSession::getSessionId() const
{
    return viewData->sessionId;
}

QString FileSession::getTitle()
{
    return implementation->getTitle(*viewData);
}

QString FileSession::getFileText()
{
    return implementation->getFileText();
}

QRect* FileSession::getUICursorState()
{
    return &viewData->layoutRect;
}

MainView* FileSession::getMainView()
{
    return viewData->mainView;
}

bool FileSession::getUICursorFlag()
{
    return viewData->layoutFlag;
}

bool FileSession::setUICursorState(const QRect& rect, bool flag, bool flag2, int value)
{
    return viewData->setUICursorState(rect, flag, flag2, value);
}

FileSession* FileSession::activate()
{
    implementation->activate(*viewData);
    return this;
}

const FrequencyRowMap* FileSession::getDrawTable(int extent)
{
    return viewData->getDrawTable(extent);
}

// ---------------------------------------------------------------- the handle itself

int FileSession::getViewCount() const
{
    return static_cast<int>(implementation->getViews().size());
}

const std::vector<FileSession*>& FileSession::getViews() const
{
    return implementation->getViews();
}

void FileSession::renumberViews()
{
    implementation->renumberViews();
}

void FileSession::setMainView(MainView* view)
{
    viewData->mainView = view;
}

void FileSession::redrawViews()
{
    if (viewData->mainView)
        viewData->mainView->redraw();
}

int FileSession::getUICursorValue() const
{
    return viewData->layoutValue;
}

void FileSession::registerUICursorListener(UICursorListener* listener)
{
    viewData->addListener(listener);
}

void FileSession::unregisterUICursorListener(UICursorListener* listener)
{
    viewData->removeListener(listener);
}

void FileSession::addUICursorListener(UICursorListener2* listener)
{
    viewData->addListener(listener);
}

void FileSession::removeUICursorListener(UICursorListener2* listener)
{
    viewData->removeListener(listener);
}

const std::vector<UICursorListener*>& FileSession::getUICursorListeners() const
{
    return viewData->uiCursorListeners;
}

const std::vector<UICursorListener2*>& FileSession::getUICursorListeners2() const
{
    return viewData->uiCursorListeners2;
}

void FileSession::broadcastUICursor(UICursorListener* sender, int flags, int value, double time, double frequency)
{
    viewData->broadcastUICursor(sender, flags, value, time, frequency);
}

void FileSession::markDeactivated()
{
    implementation->markDeactivated(*viewData);
}

bool FileSession::isDeactivated() const
{
    return viewData->deactivated;
}

void FileSession::notifyMainView(int value)
{
    if (viewData->mainView)
        viewData->mainView->onSessionActivated(value);
}

int FileSession::getViewNumber() const
{
    return viewData->viewNumber;
}

// ---------------------------------------------------------------- window models

TimeSelectionModel& FileSession::getTimeSelection()
{
    return viewData->timeSelection;
}

ViewRange& FileSession::getWaveViewRange()
{
    return viewData->waveRange;
}

TimeRulerEventManager* FileSession::getTimeRulerEventManager()
{
    return &viewData->timeRulerEvents;
}

WaveViewModelOutput* FileSession::getChannelOutput(int channel)
{
    return viewData->getChannelOutput(channel);
}

FrequencyAnalyzer& FileSession::getFrequencyAnalyzer()
{
    return viewData->frequencyAnalyzer;
}

SliderData& FileSession::getSliderData()
{
    return implementation->getSliderData();
}

LinLogConverter& FileSession::getLinLogConverter(int index)
{
    return viewData->frequencyConverters[index == 1 ? 1 : 0];
}

FilterControlLayout& FileSession::getFreqViewRangeInfo(int index)
{
    return viewData->freqViewRangeInfo[index == 1 ? 1 : 0];
}

void FileSession::applyFrequencyRange(const LinLogConverter& converter)
{
    viewData->applyFrequencyRange(converter);
}

// ---------------------------------------------------------------- document

std::string FileSession::getFilePath() const
{
    return implementation->getFilePath();
}

void FileSession::setFileName(const std::string& name)
{
    implementation->setFileName(name);
}

QString FileSession::getWindowText() const
{
    QString text = getFilePathText();
    if (text.isEmpty())
        return text;
    if (viewData->viewNumber != 0)
        text += QStringLiteral(":%1").arg(viewData->viewNumber);
    if (implementation->isModified())
        text += QStringLiteral(" *");
    return text;
}

bool FileSession::isModified() const
{
    return implementation->isModified();
}

bool FileSession::hasVideo() const
{
    return implementation->hasVideo();
}

bool FileSession::hasExportableVideo() const
{
    return implementation->hasExportableVideo();
}

int FileSession::getNumTracks() const
{
    return implementation->getTrackCount();
}

void FileSession::newFile()
{
    implementation->newFile(*viewData);
}

bool FileSession::openFile(const std::string& path, WaveViewLoadListener* progress, const std::string& displayName)
{
    return implementation->openFile(*viewData, path, progress, displayName);
}

bool FileSession::restoreSession(int64_t recordId, WaveViewLoadListener* progress)
{
    return implementation->restoreSession(*viewData, recordId, progress);
}

bool FileSession::restoreSession(const SessionRecord& record, const std::string& recordPath,
                                 WaveViewLoadListener* progress)
{
    return implementation->restoreSession(*viewData, record, recordPath, progress);
}

// ---------------------------------------------------------------- tracks

std::vector<DataManager*> FileSession::getTrackList() const
{
    return implementation->getTrackList();
}

int FileSession::getTrackOffset(int role)
{
    return implementation->getTrackOffset(role);
}

QString FileSession::getTrackOffsetText(int role)
{
    return implementation->getTrackOffsetText(role);
}

int FileSession::getTracksEnd() const
{
    return implementation->getTracksEnd();
}

bool FileSession::moveTracks(int mask, int frames)
{
    return implementation->moveTracks(mask, frames);
}

bool FileSession::setTrackOffsets(const std::map<int, int>& wanted)
{
    return implementation->setTrackOffsets(wanted);
}

bool FileSession::resetTrackOffsets()
{
    return implementation->resetTrackOffsets();
}

void FileSession::saveTrackOffsets(FrameRange range)
{
    implementation->saveTrackOffsets(range);
}

void FileSession::restoreTrackOffsets(FrameRange range)
{
    implementation->restoreTrackOffsets(range);
}

DataManager* FileSession::getReferenceTrackData() const
{
    return implementation->getReferenceTrackData();
}

const std::string& FileSession::getPrimarySourcePath() const
{
    return implementation->getPrimarySourcePath();
}

bool FileSession::updateChannelLayout()
{
    return implementation->updateChannelLayout(*viewData);
}

// ---------------------------------------------------------------- operations on every session

void FileSession::closeFile()
{
    implementation->closeFiles();
}

void FileSession::setPlaySelectedFrequencies(bool on)
{
    implementation->getSliderData().setSelectionPlaying(on);
}

void FileSession::stopAllThreads()
{
    viewData->timeRulerEvents.stopUpdateThreads();
    implementation->getPitchCache().stopWorkers();
}

void FileSession::saveCacheFiles()
{
    implementation->saveCachedFiles(true, true);
}

void FileSession::initializeAnalyzer()
{
    implementation->initializeAnalyzer(*viewData);
    // Reconfiguring stopped the update threads and left the new analysis pending on the
    // window's input; an update pass hands it to them now. Nothing else may come to ask (a
    // colour-map change draws no new range), and the window would show stale columns while
    // reporting its analysis as running.
    viewData->timeRulerEvents.update(false);
}

void FileSession::commitScaleChange(const LinLogConverter& scale)
{
    viewData->timeRulerEvents.enabled = false;
    viewData->applyFrequencyRange(scale);
    if (viewData->mainView)
        viewData->mainView->onScaleChanged();
}

void FileSession::commitSliderChange(const SliderData& sliders)
{
    SliderData& own = implementation->getSliderData();
    // The note-label settings are made once for every document.
    if (&own != &sliders) {
        own.showNoteName = sliders.showNoteName;
        own.showFrequency = sliders.showFrequency;
    }
    own.markAllDirty();
    for (LinLogConverter& converter : viewData->frequencyConverters)
        converter.setChanged(true);
    implementation->redrawViews();
}

void FileSession::commitChangesAndUpdateViews()
{
    viewData->timeRulerEvents.update(0);
}
