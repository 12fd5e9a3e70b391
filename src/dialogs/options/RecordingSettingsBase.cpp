#include "dialogs/options/RecordingSettingsBase.h"

#include "core/StringTable.h"

#include <QCoreApplication>

RecordingSettingsBase::RecordingSettingsBase()
{
    const auto text = [](int id) { return StringTable::text(static_cast<StringTable::StringID>(id)); };
    const int channelIds[] = {StringTable::STR_CHANNELS_MONO,      StringTable::STR_CHANNELS_STEREO,
                              StringTable::STR_CHANNELS_LEFT,      StringTable::STR_CHANNELS_RIGHT,
                              StringTable::STR_CHANNELS_AUDIO_EGG, StringTable::STR_CHANNELS_EGG_AUDIO};
    for (int i = 0; i < 6; ++i)
        texts[i] = text(channelIds[i]);
    const int displayIds[] = {StringTable::STR_CHANNELS_MONO, StringTable::STR_CHANNELS_MIXED_STEREO,
                              StringTable::STR_CHANNELS_LEFT, StringTable::STR_CHANNELS_RIGHT};
    const QString display = text(StringTable::STR_DISPLAY_N);
    for (int i = 0; i < 4; ++i)
        if (!display.isEmpty()) // no string table yet: the entries stay empty
            texts[6 + i] = display.arg(text(displayIds[i]));
    texts[13] = QCoreApplication::translate("RecordingSettingsBase", "Mono");
    texts[14] = QCoreApplication::translate("RecordingSettingsBase", "Stereo");
    texts[15] = text(StringTable::STR_BITS16);
    texts[16] = text(StringTable::STR_BITS24);
    texts[17] = text(StringTable::STR_BITS32_FLOAT);
}

QString RecordingSettingsBase::entry(int n) const
{
    return n >= 0 && n < textCount ? texts[n] : QString();
}
