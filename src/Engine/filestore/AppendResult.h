#pragma once
// AppendResult: what one recording write did, filled by FileManager::appendRecordedData. It is
// the engine's RecordingWriteResult (six ints, frames): the document's end after the write, the
// frames written, a word the store leaves alone, the recording file's length after the write,
// before it, and after it again (the last two are the file range written).

#include "Engine/audio/RecordingWriteResult.h"

using AppendResult = RecordingWriteResult;
