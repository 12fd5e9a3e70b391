#include "Engine/filestore/DataManager.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/DataCommand.h"
#include "Engine/filestore/FileManagerBase.h"
#include "app/core/Logger.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

DataManager::DataManager(FileManagerBase* s) : store(s) {}

DataManager::~DataManager()
{
    for (auto& [id, command] : registered)
        if (command)
            command->setStoreGone();
}

DataManager& DataManager::operator=(const DataManager& other)
{
    if (this != &other) {
        document = other.document;
        lists = other.lists;
        gaps = other.gaps;
        nextCommandId = other.nextCommandId;
        releaseSuspended = other.releaseSuspended;
    }
    return *this;
}

void DataManager::clear()
{
    document = BlockList();
    lists.clear();
    gaps.clear();
    leadIn = 0;
    nextCommandId = 0;
    releaseSuspended = false;
}

void DataManager::reset(int file, int32_t frames)
{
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
    const FrameRange r = toListRange(range);
    if (r.start < r.end)
        document.erase(r, removed, merge);
    const int32_t inLeadIn = std::max(std::min(range.end, leadIn) - range.start, 0);
    leadIn -= inLeadIn;
    return -inLeadIn;
}

int32_t DataManager::insertRange(const BlockList& src, FrameRange range, bool merge)
{
    if (range.start < leadIn) {
        leadIn += range.length();
        return range.length();
    }
    document.insert(src, FrameRange(range.start - leadIn, std::max(range.end - leadIn, 0)), merge);
    return 0;
}

void DataManager::undoDelete(const BlockList& removed, FrameRange range, int32_t result)
{
    leadIn -= result;
    const FrameRange r = toListRange(range);
    if (r.start < r.end)
        document.insert(removed, r, true);
}

void DataManager::undoInsert(FrameRange range, int32_t result)
{
    const FrameRange r = toListRange(range);
    if (r.start < r.end)
        document.erase(r, nullptr, true);
    leadIn -= result;
}

void DataManager::replaceRange(int file, FrameRange range, BlockList* replaced)
{
    const FrameRange r = toListRange(range);
    BlockList src;
    src.blocks.push_back(Block{r.start, file, -r.start});
    src.endFrame = r.end;
    document.replace(src, r, replaced);
}

void DataManager::restoreRange(const BlockList& saved, FrameRange range)
{
    document.replace(saved, toListRange(range), nullptr);
}

void DataManager::copyRange(FrameRange range, BlockList& out) const
{
    const FrameRange r = toListRange(range);
    document.extract(r, out);
    out.endFrame = r.end;
}

void DataManager::rescale(double ratio)
{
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
