#include "app/AppMetaTypes.h"

#include "core/FrameRange.h"
#include "core/TimeRange.h"
#include "Engine/generator/TonePlayer.h"
#include "Engine/generator/ToneSelectionOwner.h"
#include "Engine/session/FileMarker.h"
#include "rhi/RhiViewport.h"

#include <QMetaType>

#include <cstdint>

void registerAppMetaTypes()
{
    qRegisterMetaType<TonePlayer::ToneGroup>("TonePlayer::ToneGroup");
    qRegisterMetaType<ToneSelectionOwner>("ToneSelectionOwner");
    qRegisterMetaType<ToneSelectionOwner*>("ToneSelectionOwner*");
    qRegisterMetaType<FrameRange>("FrameRange");
    qRegisterMetaType<FileMarker>("FileMarker");
    qRegisterMetaType<TimeRange>("TimeRange");
    qRegisterMetaType<qint64>("int64");
    RhiViewport::registerQmlType();
}
