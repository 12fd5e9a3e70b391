#pragma once
// The meta types that queued signals across threads carry, registered by name at start-up:
// "TonePlayer::ToneGroup", "ToneSelectionOwner", "ToneSelectionOwner*", "FrameRange",
// "FileMarker", "TimeRange", "int64", and the QML type "RhiViewport" 1.0.
// Threads: main thread, once, before any thread emits such a signal.
void registerAppMetaTypes();
