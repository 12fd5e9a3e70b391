#include "Engine/filestore/FileConsolidation.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"

#include <algorithm>
#include <limits>

namespace FileConsolidationDetail {

// Appends the file ranges of the blocks of list that read file.
void appendFileRanges(const BlockList& list, int file, std::vector<FrameRange>& out)
{
    for (std::size_t i = 0; i < list.blocks.size(); ++i) {
        const Block& b = list.blocks[i];
        if (b.file == file)
            out.push_back(FrameRange(b.start + b.offset, list.blockEnd(i) + b.offset));
    }
}

} // namespace FileConsolidationDetail

FileConsolidation::FileConsolidation(DataManager& d, int t, CopyProgress* p)
    : data(d), store(*d.store), target(t), progress(p)
{
}

FileConsolidation::~FileConsolidation()
{
    if (intermediate >= 0 && !intermediateInUse)
        store.setFileSize(intermediate, 0);
}

bool FileConsolidation::evacuate()
{
    using FileConsolidationDetail::appendFileRanges;
    documentRanges.clear();
    appendFileRanges(data.document, target, documentRanges);
    FrameRangeList::normalize(documentRanges);

    FrameRangeList commandRanges;
    for (const auto& [id, list] : data.lists)
        appendFileRanges(list, target, commandRanges);
    FrameRangeList::normalize(commandRanges);
    commandInside.clear();
    commandOutside.clear();
    FrameRangeList::split(documentRanges, commandRanges, commandInside, commandOutside, true);

    // What only the command lists read goes to a temp file of its own; the target may then be
    // overwritten and cut to the document.
    bool complete = true;
    for (const FrameRange& r : commandOutside) {
        const int file = store.createTempFile();
        if (file < 0) {
            complete = false;
            break;
        }
        if (!store.copyFrames(target, r.start, file, 0, r.length(), progress)) {
            // The lists keep reading the target; the incomplete copy is emptied.
            store.setFileSize(file, 0);
            writeFailed = true;
            complete = false;
            break;
        }
        evacuated.push_back(BlockRemap{r, file, -r.start});
    }
    for (auto& [id, list] : data.lists)
        list.remapFile(target, evacuated);
    return complete;
}

bool FileConsolidation::moveDocument()
{
    using FileConsolidationDetail::appendFileRanges;
    BlockList& document = data.document;

    // Target blocks out of place move to the intermediate file first, so that copying the other
    // blocks into the target cannot overwrite frames still to be read.
    FrameRangeList displaced;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        const Block& b = document.blocks[i];
        if (b.file == target && b.offset != 0)
            displaced.push_back(FrameRange(b.start + b.offset, document.blockEnd(i) + b.offset));
    }
    FrameRangeList::normalize(displaced);
    if (!displaced.empty()) {
        intermediate = store.createTempFile();
        if (intermediate < 0) {
            intermediate = -1;
            return false;
        }
        std::vector<int32_t> placedAt;
        int32_t position = 0;
        for (const FrameRange& r : displaced) {
            if (!store.copyFrames(target, r.start, intermediate, position, r.length(), progress)) {
                writeFailed = true;
                return false; // nothing points at the intermediate file yet
            }
            placedAt.push_back(position);
            toIntermediate.push_back(BlockRemap{r, intermediate, position - r.start});
            position += r.length();
        }
        for (std::size_t i = 0; i < document.blocks.size(); ++i) {
            Block& b = document.blocks[i];
            if (b.file != target || b.offset == 0)
                continue;
            const FrameRange fileRange(b.start + b.offset, document.blockEnd(i) + b.offset);
            if (fileRange.isEmpty())
                continue;
            auto it = std::upper_bound(displaced.begin(), displaced.end(), fileRange.start,
                                       [](int32_t f, const FrameRange& r) { return f < r.start; });
            const std::size_t k = static_cast<std::size_t>(it - displaced.begin()) - 1;
            copied[target].push_back(CopiedRange{fileRange, b.offset});
            b.file = intermediate;
            b.offset += placedAt[k] - displaced[k].start;
        }
    }

    if (!copyDocumentIntoTarget()) {
        writeFailed = true;
        // The copies may have overwritten the target's stretches that were moved out of place:
        // the document already reads them from the intermediate file, and the lists that read
        // them follow it there. Everything else the document and the lists read is untouched.
        if (!toIntermediate.empty()) {
            for (auto& [id, list] : data.lists)
                list.remapFile(target, toIntermediate);
            intermediateInUse = true;
        }
        return false;
    }
    repointCommandLists();
    return true;
}

bool FileConsolidation::copyDocumentIntoTarget()
{
    BlockList& document = data.document;
    for (std::size_t i = 0; i < document.blocks.size(); ++i) {
        const Block& b = document.blocks[i];
        const int32_t end = document.blockEnd(i);
        if (b.file == target || end <= b.start)
            continue;
        if (!store.copyFrames(b.file, b.start + b.offset, target, b.start, end - b.start, progress))
            return false; // the document is left as it was: it reads none of what was written
        copied[b.file].push_back(CopiedRange{FrameRange(b.start + b.offset, end + b.offset), b.offset});
    }
    store.setFileSize(target, document.endFrame);
    document.blocks.clear();
    if (document.endFrame > 0)
        document.blocks.push_back(Block{0, target, 0});
    return true;
}

void FileConsolidation::repointCommandLists()
{
    // Per source file: where each stretch the document read from it lies in the target now. A
    // stretch the document read twice (at two places) counts once, with the first place; either
    // holds the same audio. The target's own remaps go first: the lists' blocks that the other
    // files' remaps point at the target must not be moved a second time.
    auto remapsOf = [](std::vector<CopiedRange> records, int into) {
        std::sort(records.begin(), records.end(), [](const CopiedRange& a, const CopiedRange& b) {
            return a.fileRange.start < b.fileRange.start;
        });
        std::vector<BlockRemap> remaps;
        int32_t reached = std::numeric_limits<int32_t>::min();
        for (const CopiedRange& r : records) {
            const int32_t start = std::max(r.fileRange.start, reached);
            if (start >= r.fileRange.end)
                continue;
            if (!remaps.empty() && remaps.back().fileRange.end == start && remaps.back().offsetDelta == -r.offset)
                remaps.back().fileRange.end = r.fileRange.end;
            else
                remaps.push_back(BlockRemap{FrameRange(start, r.fileRange.end), into, -r.offset});
            reached = r.fileRange.end;
        }
        return remaps;
    };
    std::vector<int> order;
    if (copied.count(target))
        order.push_back(target);
    for (const auto& [file, records] : copied)
        if (file != target)
            order.push_back(file);
    for (int file : order) {
        const std::vector<BlockRemap> remaps = remapsOf(copied[file], target);
        for (auto& [id, list] : data.lists)
            list.remapFile(file, remaps);
    }
    for (int file : order)
        if (file != target)
            data.releaseFile(file);
}
