#include "Engine/filestore/FindLastRecordCommand.h"

#include "Engine/filestore/AudioFileRecordCommand.h"

namespace FileManagerCommands {

bool FindLastRecordCommand::visit(const Command& command)
{
    found = dynamic_cast<const AudioFileRecordCommand*>(&command);
    return found == nullptr;
}

} // namespace FileManagerCommands
