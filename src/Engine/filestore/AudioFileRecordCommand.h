#pragma once
// FileManagerCommands::AudioFileRecordCommand: the undoable command of one recorded take, placed
// into the document at the end of the take. Only its type is declared so far: the history's
// search for the newest take (FindLastRecordCommand) recognises it by its dynamic class.

#include "Engine/filestore/Command.h"

namespace FileManagerCommands {

class AudioFileRecordCommand : public Command
{
};

} // namespace FileManagerCommands
