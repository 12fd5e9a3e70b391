// FileSession: the edits the document's commands run, forwarded to the document with this
// window's view data, and the replay of the last take.
#include "Engine/session/FileSession.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/filestore/AudioFileRecordCommand.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FindLastRecordCommand.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"

CommandHistory& FileSession::getCommandHistory()
{
    return implementation->getCommandHistory();
}

void FileSession::undo()
{
    implementation->undo();
}

void FileSession::redo()
{
    implementation->redo();
}

void FileSession::deleteAll()
{
    implementation->deleteAll(*viewData);
}

void FileSession::cropToSelection()
{
    implementation->cropToSelection(*viewData);
}

void FileSession::cutSelection()
{
    implementation->cutSelection(*viewData);
}

void FileSession::replaceSelectionWithSilence()
{
    implementation->replaceSelectionWithSilence(*viewData);
}

void FileSession::reverse()
{
    implementation->reverse(*viewData);
}

void FileSession::fadeInOut(int fadeKind)
{
    implementation->fadeInOut(*viewData, fadeKind == 1);
}

void FileSession::normalize(bool perChannel, double levelDb)
{
    implementation->normalize(*viewData, perChannel, levelDb);
}

void FileSession::insertSilence(double seconds)
{
    implementation->insertSilence(*viewData, seconds);
}

void FileSession::insertGeneratedSound()
{
    implementation->insertGeneratedSound(*viewData);
}

void FileSession::playLastTake()
{
    engine->stopAll(0, true);
    FileManagerCommands::FindLastRecordCommand finder;
    implementation->getCommandHistory().visitUndoable(finder);
    if (finder.found == nullptr)
        return;
    const FrameRange take = finder.found->getRange();
    // The engine's selection, cursor and playback act on the current session: this one.
    if (engine->getCurrentFileSession() != this)
        engine->setCurrentFileSession(this);
    engine->setSelection(take.start, take.end, true);
    engine->setCursorFrame(take.start, false, true, false);
    engine->getImplementation()->startPlayback(0);
}
