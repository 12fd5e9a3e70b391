#include "Engine/filestore/AudioFileCommandBase.h"

#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/FileManager.h"

namespace FileManagerCommands {

AudioFileCommandBase::AudioFileCommandBase(AudioEditDocument* doc, int id) : document(doc), textId(id) {}

AudioFileCommandBase::~AudioFileCommandBase() = default;

DataManager* AudioFileCommandBase::mainDataOf(AudioEditDocument* doc)
{
    return doc && doc->editTrack() ? doc->editTrack()->getDataManager() : nullptr;
}

int AudioFileCommandBase::newTempFileOf(AudioEditDocument* doc)
{
    return doc && doc->editTrack() ? doc->editTrack()->createTempFile() : -1;
}

std::string AudioFileCommandBase::formatText(FrameRange range) const
{
    return document ? document->commandText(textId, range) : std::string();
}

void AudioFileCommandBase::performSubCommands()
{
    for (auto& command : subCommands)
        command->perform();
}

void AudioFileCommandBase::undoSubCommands()
{
    for (auto it = subCommands.rbegin(); it != subCommands.rend(); ++it)
        (*it)->undo();
}

} // namespace FileManagerCommands
