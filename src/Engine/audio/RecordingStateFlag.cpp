#include "Engine/audio/RecordingStateFlag.h"

std::atomic<bool> recordingStateFlag{false};
