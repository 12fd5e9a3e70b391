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
// when the state is dropped, also when an exception leaves the operation, unless a failed copy
// left the document reading it.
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

    /// Each answers false when the store could not make a temp file or a copy was not written in
    /// full. A copy that failed is never read: the document and every list still read the same
    /// audio (a document block already moved to the intermediate file stays there, and the lists
    /// that read the same stretch of the target follow it).
    bool evacuate();
    bool moveDocument();
    /// Whether a copy was not written in full (a full disk).
    bool hasFailedWrite() const { return writeFailed; }

private:
    /// A stretch of a source file copied into the target, with the offset (file position minus
    /// document frame) of the document block that read it.
    struct CopiedRange
    {
        FrameRange fileRange;
        int32_t offset = 0;
    };

    bool copyDocumentIntoTarget();
    void repointCommandLists();

    DataManager& data;
    FileManagerBase& store;
    const int target;
    int intermediate = -1;
    bool intermediateInUse = false; ///< a failed move left blocks reading it: not emptied
    bool writeFailed = false;
    CopyProgress* progress;
    FrameRangeList documentRanges;                   ///< target ranges the document reads
    FrameRangeList commandInside;                    ///< target ranges of the command lists inside them
    FrameRangeList commandOutside;                   ///< ... and outside them (only commands read them)
    std::map<int, std::vector<CopiedRange>> copied;  ///< per source file, what went into the target
    std::vector<BlockRemap> evacuated;               ///< copied-out target ranges and their temp files
    std::vector<BlockRemap> toIntermediate;          ///< displaced target ranges and their place there
};
