#include "Engine/filestore/DataManager.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/CopyProgress.h"
#include "Engine/filestore/CountTransferFileManager.h"
#include "Engine/filestore/DataCommand.h"
#include "Engine/filestore/FileConsolidation.h"
#include "Engine/filestore/FileManagerBase.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "core/FrameRangeList.h"
#include "core/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

DataManager::DataManager(FileManagerBase* s) : store(s) {}

DataManager::~DataManager()
{
    for (auto& [id, command] : registered)
        if (command)
            command->setStoreGone();
}

DataManager& DataManager::operator=(const DataManager& other)
{
    touch();
    // The store stays: a copy may work over another store (the save's dry run copies onto a
    // simulated one) and must never reach the original's files. The registered commands belong
    // to the object they registered with.
    if (this != &other) {
        document = other.document;
        leadIn = other.leadIn;
        lists = other.lists;
        gaps = other.gaps;
        nextCommandId = other.nextCommandId;
        releaseSuspended = other.releaseSuspended;
    }
    return *this;
}

void DataManager::clear()
{
    touch();
    document = BlockList();
    lists.clear();
    gaps.clear();
    leadIn = 0;
    nextCommandId = 0;
    releaseSuspended = false;
}

void DataManager::reset(int file, int32_t frames)
{
    touch();
    clear();
    document.blocks.push_back(Block{0, file, 0});
    document.endFrame = frames;
}

void DataManager::append(int file, int32_t frames)
{
    const int32_t size = store ? store->fileSize(file) : 0;
    const int32_t offset = size - (document.endFrame + frames);
    if (document.blocks.empty() || !document.blocks.back().readsOnFrom(Block{0, file, offset}))
        document.blocks.push_back(Block{document.endFrame, file, offset});
    document.endFrame += frames;
}

FrameRange DataManager::toListRange(FrameRange range) const
{
    return FrameRange(std::max(range.start - leadIn, 0), std::max(range.end - leadIn, 0));
}

int32_t DataManager::deleteRange(FrameRange range, BlockList* removed, bool merge)
{
    touch();
    const FrameRange r = toListRange(range);
    if (r.start < r.end)
        document.erase(r, removed, merge);
    const int32_t inLeadIn = std::max(std::min(range.end, leadIn) - range.start, 0);
    leadIn -= inLeadIn;
    return -inLeadIn;
}

bool DataManager::prependSilence(int32_t frames)
{
    if (!store)
        return false;
    const int silence = store->createTempFile();
    if (silence < 0)
        return false;
    store->setFileSize(silence, frames); // a new file grows by silent frames
    BlockList list;
    list.blocks.push_back(Block{0, silence, 0});
    list.endFrame = frames;
    document.insert(list, FrameRange(0, frames), true);
    return true;
}

int32_t DataManager::insertRange(const BlockList& src, FrameRange range, bool merge)
{
    touch();
    if (range.start < leadIn) {
        const int32_t length = range.length();
        const int32_t moved = leadIn - range.start;
        // Audio pasted into the lead-in must not turn into silence: the lead-in ends where the
        // audio goes, and the rest of it follows the audio as silence read from a file.
        if (!src.empty() && length > 0 && prependSilence(moved)) {
            leadIn = range.start;
            BlockList placed = src;
            placed.rebaseTo(0);
            placed.endFrame = length;
            document.insert(placed, FrameRange(0, length), merge);
            return -moved;
        }
        leadIn += length;
        return length;
    }
    document.insert(src, FrameRange(range.start - leadIn, std::max(range.end - leadIn, 0)), merge);
    return 0;
}

void DataManager::undoDelete(const BlockList& removed, FrameRange range, int32_t result)
{
    touch();
    leadIn -= result;
    const FrameRange r = toListRange(range);
    if (r.start < r.end)
        document.insert(removed, r, true);
}

void DataManager::undoInsert(FrameRange range, int32_t result)
{
    touch();
    const FrameRange r = toListRange(range);
    if (r.start < r.end)
        document.erase(r, nullptr, true);
    if (result < 0) {
        // The silence that insertRange put behind the audio goes back into the lead-in.
        BlockList silence;
        document.erase(FrameRange(0, -result), &silence, true);
        std::vector<int> files;
        silence.referencedFiles(files);
        for (int file : files)
            releaseFile(file);
    }
    leadIn -= result;
}

void DataManager::replaceRange(int file, FrameRange range, BlockList* replaced)
{
    touch();
    const FrameRange r = toListRange(range);
    BlockList src;
    src.blocks.push_back(Block{r.start, file, -r.start});
    src.endFrame = r.end;
    document.replace(src, r, replaced);
}

void DataManager::restoreRange(const BlockList& saved, FrameRange range)
{
    touch();
    document.replace(saved, toListRange(range), nullptr);
}

void DataManager::copyRange(FrameRange range, BlockList& out) const
{
    const FrameRange r = toListRange(range);
    document.extract(r, out);
    out.endFrame = r.end;
}

bool DataManager::eraseBlockList(int commandId, std::vector<int>& files)
{
    auto entry = lists.find(commandId);
    if (entry == lists.end())
        return false;
    entry->second.referencedFiles(files);
    lists.erase(entry);
    return true;
}

void DataManager::collectFileUses(int file, std::vector<FileUse>& uses, bool skipDocument)
{
    auto gather = [&](BlockList& list) {
        for (std::size_t i = 0; i < list.blocks.size(); ++i)
            if (list.blocks[i].file == file)
                uses.push_back(FileUse{&list.blocks[i], list.blockEnd(i)});
    };
    if (!skipDocument)
        gather(document);
    for (auto& [id, list] : lists)
        gather(list);
    std::stable_sort(uses.begin(), uses.end(), [](const FileUse& a, const FileUse& b) {
        return a.fileStart() != b.fileStart() ? a.fileStart() < b.fileStart() : a.fileEnd() < b.fileEnd();
    });
}

void DataManager::compactFile(int file, const std::vector<FileUse>& uses)
{
    if (!store)
        return;
    if (uses.empty()) {
        store->setFileSize(file, 0);
        return;
    }
    FrameRangeList cut;         // gaps in the positions of the uncut file
    int32_t removed = 0;        // frames cut before the current extent
    int32_t newEnd = 0;         // end of the previous extent once cut
    std::size_t i = 0;
    while (i < uses.size()) {
        // An extent: uses that overlap or touch, read as one stretch.
        const int32_t start = uses[i].fileStart();
        int32_t end = uses[i].fileEnd();
        std::size_t j = i + 1;
        for (; j < uses.size() && uses[j].fileStart() <= end; ++j)
            end = std::max(end, uses[j].fileEnd());
        if (newEnd < start - removed) {
            cut.push_back(FrameRange(newEnd + removed, start));
            gaps[file].push_back(FrameRange(newEnd, start - removed));
            removed = start - newEnd;
        }
        if (removed != 0)
            for (std::size_t k = i; k < j; ++k)
                uses[k].block->offset -= removed;
        newEnd = end - removed;
        i = j;
    }
    if (!cut.empty())
        store->removeRanges(file, cut);
    store->setFileSize(file, newEnd);
}

void DataManager::releaseFile(int file)
{
    touch();
    if (!store || file < 0)
        return;
    if (store->isKeptFile(file)) {
        if (store->canDropKeptFile(file) && !isFileReferenced(file))
            store->dropKeptFile(file);
        return;
    }
    std::vector<FileUse> uses;
    collectFileUses(file, uses, false);
    compactFile(file, uses);
}

bool DataManager::isFileReferenced(int file)
{
    std::vector<FileUse> uses;
    collectFileUses(file, uses, false);
    return !uses.empty();
}

void DataManager::replayFileGaps(int file, int32_t size)
{
    touch();
    std::vector<FrameRange>& recorded = gaps[file];
    if (recorded.empty())
        return;

    // Stretches of the compacted file and where they lie in the rewritten one. Re-inserting the
    // gaps newest first undoes the cuts in the order they were made.
    struct Stretch
    {
        int32_t start;  // compacted position
        int32_t end;
        int32_t mapped; // position of start in the rewritten file
    };
    std::vector<Stretch> stretches{{0, std::max(size, 0), 0}};
    for (auto gap = recorded.rbegin(); gap != recorded.rend(); ++gap) {
        const int32_t at = gap->start;
        const int32_t length = gap->length();
        std::vector<Stretch> next;
        next.reserve(stretches.size() + 1);
        for (const Stretch& s : stretches) {
            const int32_t mappedEnd = s.mapped + (s.end - s.start);
            if (s.mapped >= at) {
                next.push_back(Stretch{s.start, s.end, s.mapped + length});
            } else if (mappedEnd <= at) {
                next.push_back(s);
            } else {
                const int32_t split = s.start + (at - s.mapped);
                next.push_back(Stretch{s.start, split, s.mapped});
                next.push_back(Stretch{split, s.end, at + length});
            }
        }
        stretches = std::move(next);
    }
    recorded.clear();

    // Blocks reading behind the last stretch move with it.
    stretches.back().end = std::numeric_limits<int32_t>::max();
    std::vector<BlockRemap> remaps;
    for (const Stretch& s : stretches)
        if (s.mapped != s.start && s.start < s.end)
            remaps.push_back(BlockRemap{FrameRange(s.start, s.end), file, s.mapped - s.start});
    document.remapFile(file, remaps);
    for (auto& [id, list] : lists)
        list.remapFile(file, remaps);
}

bool DataManager::evacuateFile(int file)
{
    touch();
    if (!store)
        return false;
    FileConsolidation consolidation(*this, file, nullptr);
    return consolidation.evacuate();
}

bool DataManager::consolidateInto(int file, WaveViewLoadListener* listener, bool* writeFailed)
{
    touch();
    if (writeFailed)
        *writeFailed = false;
    if (!store)
        return false;
    int64_t total = 0;
    if (listener) {
        // Dry run on a copy over a simulated store: it counts the frames the real run copies.
        CountTransferFileManager simulator(store);
        DataManager copy(&simulator);
        copy = *this;
        {
            FileConsolidation dryRun(copy, file, nullptr);
            if (dryRun.evacuate())
                dryRun.moveDocument();
        }
        total = simulator.transferredFrames;
    }
    store->keepFile(file, true);
    std::optional<CopyProgress> progress;
    if (listener) {
        progress.emplace(listener, total);
        listener->onLoadStartedId(71);
    }
    FileConsolidation consolidation(*this, file, progress ? &*progress : nullptr);
    const bool done = consolidation.evacuate() && consolidation.moveDocument();
    if (writeFailed)
        *writeFailed = consolidation.hasFailedWrite();
    return done;
}

void DataManager::rescale(double ratio)
{
    touch();
    for (Block& b : document.blocks) {
        b.start = static_cast<int32_t>(std::lround(b.start * ratio));
        b.offset = static_cast<int32_t>(std::lround(b.offset * ratio));
    }
    document.endFrame = static_cast<int32_t>(document.endFrame * ratio + 0.5);
}

std::string DataManager::getElementName() const
{
    return "Data";
}

std::string DataManager::whyInvalid(const BlockList& list) const
{
    if (list.blocks.empty())
        return list.endFrame == 0 ? std::string() : "end frame without blocks";
    if (list.blocks.front().start != 0)
        return "first block does not start at 0";
    std::map<int, int> sizes;
    int nextFile = 0;
    const bool filesKnown = store && store->fileSizes(sizes, nextFile);
    for (std::size_t i = 0; i < list.blocks.size(); ++i) {
        const Block& b = list.blocks[i];
        if (i > 0 && b.start <= list.blocks[i - 1].start)
            return "block starts do not increase";
        if (b.file < 0)
            return "negative file";
        if (static_cast<long long>(b.start) + b.offset < 0)
            return "negative file position";
        if (filesKnown && sizes.find(b.file) == sizes.end())
            return "unknown file " + std::to_string(b.file);
    }
    if (list.endFrame <= list.blocks.back().start)
        return "end frame not beyond the last block";
    return {};
}

void DataManager::readXML(const XmlElement& element)
{
    touch();
    BlockList restored;
    if (XmlElement main = element.findChild("Main"))
        restored.readXML(main, "Block");
    // Session data comes from disk after a crash: a damaged list must not reach the readers.
    const std::string why = whyInvalid(restored);
    if (!why.empty()) {
        logWarning("Ignoring invalid block data of a restored session: " + why);
        return;
    }
    document = std::move(restored);
}

void DataManager::writeXML(XmlElement element)
{
    document.writeXML(element.getOrCreateChild("Main"), "Block");

    XmlElement commandsElement = element.appendChild("Commands");
    for (const auto& [id, list] : lists) {
        XmlElement command = commandsElement.appendChild("Command");
        auto it = registered.find(id);
        if (it != registered.end() && it->second)
            setXmlString(command, "ptr", CommandHistory::commandName(*it->second));
        list.writeXML(command, "Block");
    }

    std::string text = "\n";
    std::map<int, int> sizes;
    int nextFile = 0;
    if (store && store->fileSizes(sizes, nextFile))
        for (const auto& [file, size] : sizes) {
            char line[80];
            std::snprintf(line, sizeof line, "File: %i  size: %i\n", file, size);
            text += line;
        }
    element.appendChild("Files").setText(text);
}
