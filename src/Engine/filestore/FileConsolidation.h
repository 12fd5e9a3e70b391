#pragma once
// FileConsolidation: the working state of DataManager::consolidateInto and evacuateFile.
//
// Consolidation makes the target file hold exactly the document (frame f at position f):
//   evacuate()  copies the stretches of the target that only command lists read into new temp
//               files and points those lists there;
//   moveDocument() moves the document blocks of the target that are out of place into an
//               intermediate temp file, copies every document block that is not the target into
//               the target at its document position, truncates the target to the document,
//               makes the document the single block {0, target, 0}, points the command lists that
//               read copied stretches at their new place in the target and releases the sources.
// Command lists read the same audio before and after. The intermediate file is truncated to 0
// when the state is dropped, also when an exception leaves the operation.
//
// Threads: the caller holds the store's mutex throughout.

#include "Engine/filestore/Block.h"
#include "core/FrameRangeList.h"

#include <cstdint>
#include <map>
#include <vector>

class CopyProgress;
class DataManager;
class FileManagerBase;

class FileConsolidation
{
public:
    /// progress is not owned and may be null.
    FileConsolidation(DataManager& data, int target, CopyProgress* progress);
    ~FileConsolidation();
    FileConsolidation(const FileConsolidation&) = delete;
    FileConsolidation& operator=(const FileConsolidation&) = delete;

    /// Each answers false when the store could not make a temp file; nothing is then written to
    /// the target and every list still reads the same audio.
    bool evacuate();
    bool moveDocument();

private:
    /// A stretch of a source file copied into the target, with the offset (file position minus
    /// document frame) of the document block that read it.
    struct CopiedRange
    {
        FrameRange fileRange;
        int32_t offset = 0;
    };

    void copyDocumentIntoTarget();
    void repointCommandLists();

    DataManager& data;
    FileManagerBase& store;
    const int target;
    int intermediate = -1;
    CopyProgress* progress;
    FrameRangeList documentRanges;                   ///< target ranges the document reads
    FrameRangeList commandInside;                    ///< target ranges of the command lists inside them
    FrameRangeList commandOutside;                   ///< ... and outside them (only commands read them)
    std::map<int, std::vector<CopiedRange>> copied;  ///< per source file, what went into the target
    std::vector<BlockRemap> evacuated;               ///< copied-out target ranges and their temp files
};
