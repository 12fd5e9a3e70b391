#pragma once
// CustomizeOtherOptionsCtrl: the property tree of the advanced settings: about forty settings that
// have no page of their own (appearance and language, cache and logging, encoders, display
// details, recording, web links, export, cursor lines, audio back end and latencies, tone-generator
// rate, input level meter), each row bound to one setting. applyToOptions writes every row back and
// runs a setting's follow-up (theme, toolbars, device rescan, language ...) only when its value
// changed. The "Cache Folder" row is a command menu (clear, show in the file manager) whose name
// carries the folder's size, measured on the global thread pool.
//
// Threads: GUI thread; the size job runs on a pool thread and touches only its own copy of the
// folder path (its result comes back through a watcher owned by the control).
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"

#include <QFutureWatcher>

#include <functional>
#include <vector>

class CustomizeOtherOptionsCtrl : public CustomizeUIPropertyCtrl
{
    Q_OBJECT
public:
    explicit CustomizeOtherOptionsCtrl(QWidget* parent = nullptr);
    ~CustomizeOtherOptionsCtrl() override;

    void buildOptionTree();
    void applyToOptions();
    /// Takes the values other pages can change: floatable toolbars, icon size, appearance and the
    /// tone generator's rate.
    void refreshFromOptions();
    void scrollToVowelChartOptions();

    /// The row with that label, or null.
    QtProperty* findOption(const QString& label) const;
    QtProperty* cacheFolderProperty() const { return cacheFolder; }
    /// The language ids in the order of the "Language" choices.
    static const std::vector<int>& languageIds();
    /// The stored "mp3PresetMode" of each "MP3 Compression Quality" choice.
    static const std::vector<int>& mp3PresetValues();
    /// The folder the cache row works on (taken when the tree is built).
    const QString& cacheFolderPath() const { return cachePath; }
    /// True while a size job runs.
    bool measuringCacheFolder() const { return sizeWatcher.isRunning(); }

signals:
    void updatedCacheFolderSize(qint64 folderSize);

public slots:
    void onScrollToVowelChartOptions();
    void resetCacheManagementEntry();
    void onUpdatedCacheFolderSize(qint64 folderSize);
    void OnPropertyChanged(QtProperty* property, const QVariant& value) override;

private:
    struct Binding {
        QtProperty* property;
        std::function<void(const QVariant&)> store;
    };

    QtProperty* addOption(QtProperty* group, const QString& label, const QVariant& value,
                          std::function<void(const QVariant&)> store);
    QtProperty* addNumber(QtProperty* group, const QString& label, int value, int min, int max,
                          std::function<void(const QVariant&)> store);
    QtProperty* addChoice(QtProperty* group, const QString& label, const QStringList& choices, int index,
                          std::function<void(const QVariant&)> store);
    void startSizeJob();
    void runCacheCommand(int command);

    QString cachePath;
    std::vector<Binding> plainBindings;
    /// Language, per-app sources and back end: stored after all the others, in this order.
    std::vector<Binding> lateBindings;
    QtProperty* cacheFolder = nullptr;
    QtProperty* toolbarsFloatable = nullptr;
    QtProperty* toolbarIconSize = nullptr;
    QtProperty* appearance = nullptr;
    QtProperty* toneSamplingRate = nullptr;
    /// The tree built here has no vowel-chart group; scrolling to it then moves nothing.
    QtProperty* vowelChartGroup = nullptr;
    QFutureWatcher<qint64> sizeWatcher;
};
