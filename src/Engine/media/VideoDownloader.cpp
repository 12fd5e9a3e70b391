#include "Engine/media/VideoDownloader.h"

#include "Engine/audio/SettingsCreator.h"

#include <QSettings>

#include <atomic>
#include <cstdio>
#include <memory>

namespace VideoDownloaderDetail {
const char* const enableKey = "EnableWebLinks";
std::atomic<int> cachedSwitch{-1}; // -1: not read yet in this run
}

namespace VideoDownloader {

void setWebLinksEnabled(bool enabled)
{
    SettingsCreator& creator = SettingsCreator::instance();
    std::unique_ptr<QSettings> store(creator.createSystemSettings());
    if (creator.isWritable(store.get())) {
        store->setValue(QLatin1String(VideoDownloaderDetail::enableKey), enabled ? 1 : 0);
        store->sync();
        std::printf("Opening weblinks was %s\n", enabled ? "enabled" : "disabled");
    } else {
        std::printf("Enabling/disabling weblinks requires admin rights.\n");
    }
    std::fflush(stdout);
}

bool webLinksEnabled()
{
    int value = VideoDownloaderDetail::cachedSwitch.load();
    if (value < 0) {
        std::unique_ptr<QSettings> store(SettingsCreator::instance().createSystemSettings());
        value = (store && store->value(QLatin1String(VideoDownloaderDetail::enableKey), 1).toBool()) ? 1 : 0;
        VideoDownloaderDetail::cachedSwitch.store(value);
    }
    return value != 0;
}

} // namespace VideoDownloader
