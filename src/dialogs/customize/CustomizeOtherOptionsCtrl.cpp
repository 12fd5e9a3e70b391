#include "dialogs/customize/CustomizeOtherOptionsCtrl.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/InputFormats.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/LanguageChoiceName.h"
#include "core/Logger.h"
#include "core/MainApp.h"
#include "dialogs/customize/ToolbarIconSizeNames.h"
#include "dialogs/options/SettingsPageServices.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/propertybrowser/QtBrowserItem.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Commands of the "Cache Folder" row.
constexpr int cacheSelectCommand = 0;
constexpr int cacheClearCommand = 1;
constexpr int cacheShowCommand = 2;
constexpr int cacheResetDelayMs = 250;

// The language manager's ids: 2 is German.
constexpr int otherGermanLanguageId = 2;

Options::SkarnelOptions& otherPageOptions()
{
    return Options::SkarnelOptions::getInstance();
}

AppEngine* otherPageEngine()
{
    return AppEngine::getRunning();
}

// Device settings: the engine's own object, or a stand-in without an engine.
DeviceOptionsManager& otherPageDevices()
{
    if (AppEngine* e = otherPageEngine())
        return e->getDeviceOptionsManager();
    static DeviceOptionsManager standIn;
    return standIn;
}

MainApp* otherPageMainApp()
{
    AppEngine* e = otherPageEngine();
    return e != nullptr ? e->getMainApp() : nullptr;
}

int otherRateIndex(int rate)
{
    const std::vector<int>& rates = getStandardSamplingRates();
    auto it = std::find(rates.begin(), rates.end(), rate);
    return it == rates.end() ? 0 : int(it - rates.begin());
}

QStringList otherRateNames()
{
    QStringList names;
    for (int rate : getStandardSamplingRates())
        names << QString::number(rate);
    return names;
}

// The language's name as the language menu shows it ("Use system language" for 0).
QString otherLanguageName(int id)
{
    static const QLocale::Language languages[] = {QLocale::English, QLocale::German,     QLocale::Polish,
                                                  QLocale::Spanish, QLocale::French,     QLocale::Chinese,
                                                  QLocale::Korean,  QLocale::Portuguese, QLocale::Japanese};
    if (id == 0)
        return QCoreApplication::translate("LanguageManager", "Use system language");
    const QLocale locale(languages[id - 1]);
    const QString native = locale.nativeLanguageName();
    const QString translated = QCoreApplication::translate("LanguageManager", QLocale::languageToString(languages[id - 1]).toUtf8().constData());
    return languageChoiceName(translated, native);
}

bool otherLanguageIsGerman(int id)
{
    if (id == otherGermanLanguageId)
        return true;
    return id == 0 && QLocale::system().language() == QLocale::German;
}

} // namespace

CustomizeOtherOptionsCtrl::CustomizeOtherOptionsCtrl(QWidget* parent) : CustomizeUIPropertyCtrl(parent)
{
    connect(this, &CustomizeOtherOptionsCtrl::updatedCacheFolderSize, this,
            &CustomizeOtherOptionsCtrl::onUpdatedCacheFolderSize, Qt::QueuedConnection);
    // The job only measures its own copy of the path; the watcher (a member) hands the result
    // over, so a sheet closed meanwhile leaves nothing behind that points at this control.
    connect(&sizeWatcher, &QFutureWatcher<qint64>::finished, this,
            [this] { emit updatedCacheFolderSize(sizeWatcher.result()); });
}

CustomizeOtherOptionsCtrl::~CustomizeOtherOptionsCtrl()
{
    sizeWatcher.disconnect(this);
}

const std::vector<int>& CustomizeOtherOptionsCtrl::languageIds()
{
    static const std::vector<int> ids = {0, 1, 6, 5, 2, 9, 7, 3, 8, 4};
    return ids;
}

const std::vector<int>& CustomizeOtherOptionsCtrl::mp3PresetValues()
{
    static const std::vector<int> values = {4, 3, 2, 1};
    return values;
}

QtProperty* CustomizeOtherOptionsCtrl::addOption(QtProperty* group, const QString& label, const QVariant& value,
                                                  std::function<void(const QVariant&)> store)
{
    QtProperty* property = addProperty(group, label, value);
    plainBindings.push_back({property, std::move(store)});
    return property;
}

QtProperty* CustomizeOtherOptionsCtrl::addNumber(QtProperty* group, const QString& label, int value, int min, int max,
                                                  std::function<void(const QVariant&)> store)
{
    QtProperty* property = addOption(group, label, value, std::move(store));
    auto* variant = static_cast<QtVariantProperty*>(property);
    variant->setAttribute(QStringLiteral("minimum"), min);
    variant->setAttribute(QStringLiteral("maximum"), max);
    return property;
}

QtProperty* CustomizeOtherOptionsCtrl::addChoice(QtProperty* group, const QString& label, const QStringList& choices,
                                                  int index, std::function<void(const QVariant&)> store)
{
    QtProperty* property = addEnumProperty(group, label, choices, index);
    plainBindings.push_back({property, std::move(store)});
    return property;
}

void CustomizeOtherOptionsCtrl::buildOptionTree()
{
    const bool suppressed = suppressNotifications;
    suppressNotifications = true;
    clear();
    manager->clear();
    clearPropertyIndexes();
    plainBindings.clear();
    lateBindings.clear();

    Options::SkarnelOptions& o = otherPageOptions();
    Options::WindowLayout& layout = o.windowLayout;
    DeviceOptionsManager& devices = otherPageDevices();
    auto asBool = [](bool* field) { return [field](const QVariant& v) { *field = v.toBool(); }; };
    auto asInt = [](int* field) { return [field](const QVariant& v) { *field = v.toInt(); }; };
    auto asDouble = [](double* field) { return [field](const QVariant& v) { *field = v.toDouble(); }; };
    auto visibilityBit = [&layout](Options::WindowVisibility::Bit bit) {
        return [&layout, bit](const QVariant& v) { layout.windowVisibility.set(bit, v.toBool()); };
    };

    // ---- User Interface ----
    QtProperty* ui = addGroupProperty(nullptr, tr("User Interface"));
    appearance = addChoice(ui, tr("Appearance"), {tr("Follow System"), tr("Light"), tr("Dark")}, o.iconTheme,
                           [](const QVariant& v) {
                               Options::SkarnelOptions& opts = otherPageOptions();
                               const int theme = v.toInt();
                               if (theme == opts.iconTheme)
                                   return;
                               opts.iconTheme = theme;
                               applyColorSchemeSetting();
                               refreshTheme();
                           });
    {
        QStringList names;
        for (int id : languageIds())
            names << otherLanguageName(id);
        const MainApp* app = otherPageMainApp();
        const int current = app != nullptr ? app->uiLanguage() : 0;
        const auto& ids = languageIds();
        const auto at = std::find(ids.begin(), ids.end(), current);
        const int shown = at == ids.end() ? 0 : int(at - ids.begin());
        QString label = tr("Language");
        if (label != QLatin1String("Language"))
            label += QStringLiteral(" / Switch language");
        QtProperty* language = addEnumProperty(ui, label, names, shown);
        lateBindings.push_back({language, [current](const QVariant& v) {
                                    const int index = v.toInt();
                                    if (index < 0 || index >= int(languageIds().size()))
                                        return;
                                    const int id = languageIds()[size_t(index)];
                                    if (id == current)
                                        return;
                                    if (AppEngine* e = otherPageEngine())
                                        e->setFrequencyNotation(otherLanguageIsGerman(id));
                                    // The switch rebuilds every window, this page's sheet included:
                                    // it runs once the apply has returned.
                                    QMetaObject::invokeMethod(
                                        qApp,
                                        [id] {
                                            if (MainApp* app = otherPageMainApp())
                                                app->switchUiLanguage(id);
                                        },
                                        Qt::QueuedConnection);
                                }});
    }

    // ---- System ----
    cachePath = QString();
    if (AppEngine* e = otherPageEngine())
        cachePath = e->getMediaCache().cacheFolder();
    if (!cachePath.isEmpty() && QDir(cachePath).exists())
        startSizeJob();
    QtProperty* system = addGroupProperty(nullptr, tr("System"));
    addOption(system, tr("Reopen last session at startup"), o.reopenLastSession, asBool(&o.reopenLastSession));
    addNumber(system, tr("Number of uncompressed files to cache"), o.numCachedConvertedFiles, 0, 25,
              asInt(&o.numCachedConvertedFiles));
    cacheFolder = addEnumProperty(system, tr("Cache Folder"),
                                  {tr("Select command"), tr("Clear Cache Folder"), tr("Show in file manager")},
                                  cacheSelectCommand);
    addChoice(system, tr("Logging Level"),
              {tr("None"), tr("Errors"), tr("Warnings"), tr("Messages"), tr("Debug"), tr("Debug + Graphics"),
               tr("Debug + Audio"), tr("Debug + Everything")},
              std::clamp(int(Logger::instance().level), 0, 7), [](const QVariant& v) {
                  Logger::instance().level = v.toInt();
                  otherPageOptions().logLevel2 = v.toInt();
              });

    // ---- Encoders ----
    QtProperty* encoders = addGroupProperty(nullptr, tr("Encoders"));
    addChoice(encoders, tr("Default File Type"),
              {tr("Wav - uncompressed (*.wav)"), tr("Flac - lossless compression (*.flac)"),
               tr("MP3 - lossy compression (*.mp3)"), tr("Ogg - lossy compression (*.ogg *.oga)")},
              std::clamp(o.defaultFileFormat, 0, 3), [](const QVariant& v) {
                  const int index = v.toInt();
                  if (index >= 0 && index <= 3)
                      otherPageOptions().defaultFileFormat = index;
              });
    {
        const auto& presets = mp3PresetValues();
        const auto at = std::find(presets.begin(), presets.end(), o.mp3PresetMode);
        addChoice(encoders, tr("MP3 Compression Quality"),
                  {tr("Insane (320kbps)"), tr("Extreme (200-240kbps)"), tr("Standard (170-210kbps)"),
                   tr("Medium (150-180kbps)")},
                  at == presets.end() ? 2 : int(at - presets.begin()), [](const QVariant& v) {
                      const int index = v.toInt();
                      if (index >= 0 && index < int(mp3PresetValues().size()))
                          otherPageOptions().mp3PresetMode = mp3PresetValues()[size_t(index)];
                  });
    }

    // ---- Display ----
    QtProperty* display = addGroupProperty(nullptr, tr("Display"));
    addGroupProperty(display, tr("Layout"));
    addOption(display, tr("Show Timeline on top"), layout.timeRulerOnTop, asBool(&layout.timeRulerOnTop));
    addOption(display, tr("Show Stereo Channels as Separate Tracks"), layout.showStereoChannelsSeparately,
              [&layout](const QVariant& v) {
                  if (layout.showStereoChannelsSeparately == v.toBool())
                      return;
                  layout.showStereoChannelsSeparately = v.toBool();
                  if (AppEngine* e = otherPageEngine()) {
                      CustomUIListener::notifyAll(e->getCustomUIListeners());
                      e->requestUpdate(3, false);
                  }
              });
    QtProperty* waveform = addGroupProperty(display, tr("Waveform"));
    addOption(waveform, tr("Waveform uses Decibel"), layout.waveformUseDB, asBool(&layout.waveformUseDB));
    addOption(waveform, tr("Use symmetric waveform"), layout.symmetricWaveform, asBool(&layout.symmetricWaveform));
    QtProperty* scales = addGroupProperty(display, tr("Scales"));
    addOption(scales, tr("Use vertical scale labels"), layout.useVerticalScaleText, asBool(&layout.useVerticalScaleText));
    addOption(scales, tr("Show only scale units (such as Hz or dB)"), layout.hideScaleLabels,
              asBool(&layout.hideScaleLabels));
    using Bit = Options::WindowVisibility;
    addOption(scales, tr("Show all secondary time scales (for Waveform, EGG, Vibrato)"),
              layout.windowVisibility.isSet(Bit::secondaryTimeScalesOnAllPanes),
              visibilityBit(Bit::secondaryTimeScalesOnAllPanes));
    addOption(scales, tr("Show Timeline Amplitude Scale"), layout.windowVisibility.isSet(Bit::timelineAmplitudeScale),
              visibilityBit(Bit::timelineAmplitudeScale));
    addNumber(display, tr("Initial Time Range (in seconds)"), o.initialTimeRangeSeconds, 1, 60,
              asInt(&o.initialTimeRangeSeconds));
    addOption(display, tr("Fixed Timeline Range (in minutes)"), o.fixedTimelineRangeSeconds / 60.0,
              [](const QVariant& v) { otherPageOptions().fixedTimelineRangeSeconds = v.toDouble() * 60.0; });
    addNumber(display, tr("Initial number of note sliders"), o.initialNumSliders, 0, 12, asInt(&o.initialNumSliders));
    addChoice(display, tr("Spectrogram Scroll Mode"), {tr("Scrolling"), tr("Paging")}, o.scrollType,
              asInt(&o.scrollType));
    addOption(display, tr("Show Spectrogram Orientation Buttons"), o.showSpectrogramOrientation, [](const QVariant& v) {
        if (otherPageOptions().showSpectrogramOrientation == v.toBool())
            return;
        otherPageOptions().showSpectrogramOrientation = v.toBool();
        SettingsPageServices::mainWindowSettingChanged(SettingsPageServices::MainWindowSetting::SpectrogramOrientation);
    });
    addOption(display, tr("Decibel distance for background lines on spectrum"), o.drawDecibelLines,
              asDouble(&o.drawDecibelLines));
    addOption(display, tr("Decibel range of normalized spectrum"), o.analyzerData.normalizedSpectrumRange,
              [](const QVariant& v) { otherPageOptions().analyzerData.setNormalizedSpectrumRange(v.toDouble()); });
    toolbarsFloatable = addOption(display, tr("Toolbars are floatable"), o.toolbarsFloatable, [](const QVariant& v) {
        if (otherPageOptions().toolbarsFloatable == v.toBool())
            return;
        otherPageOptions().toolbarsFloatable = v.toBool();
        SettingsPageServices::mainWindowSettingChanged(SettingsPageServices::MainWindowSetting::Toolbars);
    });
    toolbarIconSize = addChoice(display, tr("Toolbar Icon Size"), toolbarIconSizeNames(), o.toolbarIconSize,
                                [](const QVariant& v) {
                                    if (otherPageOptions().toolbarIconSize == v.toInt())
                                        return;
                                    otherPageOptions().toolbarIconSize = v.toInt();
                                    SettingsPageServices::mainWindowSettingChanged(
                                        SettingsPageServices::MainWindowSetting::Toolbars);
                                });
    addOption(display, tr("Show context menu titles"), o.showContextMenuTitles, [](const QVariant& v) {
        if (otherPageOptions().showContextMenuTitles == v.toBool())
            return;
        otherPageOptions().showContextMenuTitles = v.toBool();
        SettingsPageServices::mainWindowSettingChanged(SettingsPageServices::MainWindowSetting::ContextMenus);
    });

    // ---- Recording ----
    QtProperty* recording = addGroupProperty(nullptr, tr("Recording"));
    addOption(recording, tr("Insert silence after each take (in seconds)"), o.insertSilenceAfterTake,
              asDouble(&o.insertSilenceAfterTake));
    addOption(recording, tr("Automatically start recording when program starts"), o.autoStartRecording,
              asBool(&o.autoStartRecording));
    addOption(recording, tr("Clear recording after this many seconds"), o.clearRecordingTimeS,
              asInt(&o.clearRecordingTimeS));
    addOption(recording, tr("Close unsaved files without confirmation"), o.closeFilesWithoutConfirmation,
              asBool(&o.closeFilesWithoutConfirmation));

    QtProperty* links = addGroupProperty(nullptr, tr("Open Web Links"));
    addOption(links, tr("Auto paste weblinks when opening web link dialog"), o.autoPasteWeblinks,
              asBool(&o.autoPasteWeblinks));
    QtProperty* fileExport = addGroupProperty(nullptr, tr("File Export"));
    addOption(fileExport, tr("Show exported files in file manager"), o.showExportedFilesInExplorer,
              asBool(&o.showExportedFilesInExplorer));
    QtProperty* cursors = addGroupProperty(nullptr, tr("Cursor Lines"));
    addOption(cursors, tr("Show Playback Cursor Line"), o.showPlaybackCursor, asBool(&o.showPlaybackCursor));

    // ---- Audio Performance ----
    QtProperty* audio = addGroupProperty(nullptr, tr("Audio Performance"));
    QtProperty* backend = addEnumProperty(audio, tr("Audio Backend"), {tr("Backend P"), tr("Backend R")},
                                          devices.audioRecordingAPI);
    QtProperty* appSources =
        addProperty(audio, tr("List per-app audio sources"), devices.listCoreAudioTapAppSources);
    addNumber(audio, tr("Recording Latency (ms)"), devices.inputLatencyOSX, 1, 400, asInt(&devices.inputLatencyOSX));
    addNumber(audio, tr("File Playback Latency (ms)"), devices.outputLatency, 1, 400, asInt(&devices.outputLatency));
    addNumber(audio, tr("Fade-In/Out Duration (ms)"), o.fadeInOutTimeMs2, 0, 500, asInt(&o.fadeInOutTimeMs2));
    addOption(audio, tr("Disable sleep for recording and playback"), o.disableSleepWhileRecording,
              asBool(&o.disableSleepWhileRecording));
    lateBindings.push_back({appSources, [&devices](const QVariant& v) {
                                if (devices.listCoreAudioTapAppSources == v.toBool())
                                    return;
                                devices.listCoreAudioTapAppSources = v.toBool();
                                if (AppEngine* e = otherPageEngine())
                                    e->onDeviceChange(true);
                            }});
    lateBindings.push_back({backend, [&devices](const QVariant& v) {
                                const int api = v.toInt();
                                if (api < 0 || api > 3 || api == devices.audioRecordingAPI)
                                    return;
                                devices.setAudioRecordingApi(api);
                                if (AppEngine* e = otherPageEngine())
                                    e->onDeviceChange(true);
                            }});

    QtProperty* tone = addGroupProperty(nullptr, tr("Tone Generator"));
    toneSamplingRate = addChoice(tone, tr("Sampling Rate"), otherRateNames(), otherRateIndex(devices.waveGeneratorSamplingRate2),
                                 [&devices](const QVariant& v) {
                                     const std::vector<int>& rates = getStandardSamplingRates();
                                     const int index = v.toInt();
                                     devices.waveGeneratorSamplingRate2 =
                                         index >= 0 && index < int(rates.size()) ? rates[size_t(index)] : 44100;
                                 });
    addNumber(tone, tr("Playback Latency (ms)"), devices.waveGeneratorLatency, 1, 400,
              asInt(&devices.waveGeneratorLatency));

    QtProperty* meter = addGroupProperty(nullptr, tr("Input Level Meter"));
    addOption(meter, tr("Enable monitoring"), o.enableLevelMeter, asBool(&o.enableLevelMeter));
    addNumber(meter, tr("Displayed range (in dB)"), o.levelMeterRange, 1, 100, asInt(&o.levelMeterRange));
    addNumber(meter, tr("Max. updates per second"), o.levelMeterUpdateFreq, 1, 10,
              [](const QVariant& v) { otherPageOptions().setLevelMeterUpdateFreq(v.toInt()); });
    addNumber(meter, tr("Peak History (seconds)"), o.levelPeakHistorySecs, 1, 60, asInt(&o.levelPeakHistorySecs));

    suppressNotifications = suppressed;
}

QtProperty* CustomizeOtherOptionsCtrl::findOption(const QString& label) const
{
    for (const auto* list : {&plainBindings, &lateBindings})
        for (const Binding& binding : *list)
            if (binding.property->propertyName() == label)
                return binding.property;
    if (cacheFolder != nullptr && cacheFolder->propertyName().startsWith(label))
        return cacheFolder;
    return nullptr;
}

void CustomizeOtherOptionsCtrl::applyToOptions()
{
    for (const auto* list : {&plainBindings, &lateBindings})
        for (const Binding& binding : *list)
            binding.store(static_cast<QtVariantProperty*>(binding.property)->value());
}

void CustomizeOtherOptionsCtrl::refreshFromOptions()
{
    const QSignalBlocker blocker(this);
    const bool suppressed = suppressNotifications;
    suppressNotifications = true;
    const Options::SkarnelOptions& o = otherPageOptions();
    static_cast<QtVariantProperty*>(toolbarsFloatable)->setValue(o.toolbarsFloatable);
    static_cast<QtVariantProperty*>(toolbarIconSize)->setValue(o.toolbarIconSize);
    static_cast<QtVariantProperty*>(appearance)->setValue(o.iconTheme);
    static_cast<QtVariantProperty*>(toneSamplingRate)->setValue(otherRateIndex(otherPageDevices().waveGeneratorSamplingRate2));
    suppressNotifications = suppressed;
}

void CustomizeOtherOptionsCtrl::scrollToVowelChartOptions()
{
    QTimer::singleShot(0, this, &CustomizeOtherOptionsCtrl::onScrollToVowelChartOptions);
}

void CustomizeOtherOptionsCtrl::onScrollToVowelChartOptions()
{
    if (vowelChartGroup == nullptr)
        return;
    const QList<QtBrowserItem*> items = this->items(vowelChartGroup);
    if (items.isEmpty())
        return;
    setCurrentItem(items.first());
    setFocus();
}

void CustomizeOtherOptionsCtrl::startSizeJob()
{
    if (sizeWatcher.isRunning())
        return;
    const QString folder = cachePath;
    sizeWatcher.setFuture(QtConcurrent::run([folder] { return qint64(IO::folderSize(folder)); }));
}

void CustomizeOtherOptionsCtrl::onUpdatedCacheFolderSize(qint64 folderSize)
{
    if (cacheFolder == nullptr)
        return;
    const QString size = folderSize < 1 ? tr("empty") : IO::formatByteSize(folderSize);
    cacheFolder->setPropertyName(tr("Cache Folder (%1)").arg(size));
}

void CustomizeOtherOptionsCtrl::resetCacheManagementEntry()
{
    const bool suppressed = suppressNotifications;
    suppressNotifications = true;
    static_cast<QtVariantProperty*>(cacheFolder)->setValue(cacheSelectCommand);
    suppressNotifications = suppressed;
}

void CustomizeOtherOptionsCtrl::runCacheCommand(int command)
{
    if (command == cacheShowCommand) {
        IO::makePath(cachePath);
        // Revealing a file inside the folder opens the file manager in it.
        QTemporaryFile probe(QDir(cachePath).filePath(QStringLiteral("XXXXXX")));
        if (probe.open())
            IO::revealInFinder(probe.fileName());
        else
            IO::revealInFinder(cachePath);
    } else if (command == cacheClearCommand) {
        if (AppEngine* e = otherPageEngine())
            e->clearMediaCache();
        startSizeJob();
        QMessageBox::information(this, tr("Lumarel"),
                                 tr("Cache folder was emptied (some files that are in use may remain)."));
    }
    QTimer::singleShot(cacheResetDelayMs, this, &CustomizeOtherOptionsCtrl::resetCacheManagementEntry);
}

void CustomizeOtherOptionsCtrl::OnPropertyChanged(QtProperty* property, const QVariant& value)
{
    if (property != nullptr && property == cacheFolder) {
        // A command, not a setting: it never marks the page modified.
        if (!suppressNotifications)
            runCacheCommand(value.toInt());
        return;
    }
    CustomizeUIPropertyCtrl::OnPropertyChanged(property, value);
}
