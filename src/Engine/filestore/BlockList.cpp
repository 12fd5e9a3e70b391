#include "Engine/filestore/BlockList.h"

#include "core/FrameRangeList.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlValues.h"

#include <algorithm>

int32_t BlockList::blockEnd(std::size_t index) const
{
    return index + 1 < blocks.size() ? blocks[index + 1].start : endFrame;
}

int BlockList::indexAt(int32_t frame) const
{
    auto it = std::upper_bound(blocks.begin(), blocks.end(), frame,
                               [](int32_t f, const Block& b) { return f < b.start; });
    return static_cast<int>(it - blocks.begin()) - 1;
}

void BlockList::splitAt(int32_t frame)
{
    const int i = indexAt(frame);
    if (i < 0 || blocks[i].start == frame || frame >= blockEnd(i))
        return;
    Block tail = blocks[i];
    tail.start = frame;
    blocks.insert(blocks.begin() + i + 1, tail);
}

BlockSpan BlockList::spanOf(std::size_t index) const
{
    const Block& b = blocks[index];
    return BlockSpan{FrameRange(b.start, blockEnd(index)), b.file, b.offset};
}

void BlockList::merge()
{
    if (blocks.empty())
        return;
    std::size_t kept = 1;
    for (std::size_t i = 1; i < blocks.size(); ++i)
        if (!blocks[i].readsOnFrom(blocks[kept - 1]))
            blocks[kept++] = blocks[i];
    blocks.resize(kept);
}

void BlockList::extract(FrameRange range, BlockList& out) const
{
    out.blocks.clear();
    out.endFrame = 0;
    const int32_t x = range.start;
    const int32_t y = std::min(range.end, endFrame);
    if (blocks.empty() || x >= y)
        return;
    int first = std::max(indexAt(x), 0);
    for (std::size_t i = static_cast<std::size_t>(first); i < blocks.size() && blocks[i].start < y; ++i)
        out.blocks.push_back(blocks[i]);
    if (out.blocks.empty())
        return;
    out.blocks.front().start = x;
    out.endFrame = y;
}

void BlockList::erase(FrameRange range, BlockList* removed, bool merging)
{
    const int32_t x = range.start;
    const int32_t y = std::min(range.end, endFrame);
    if (removed)
        extract(FrameRange(x, y), *removed);
    if (x >= y)
        return;
    const int32_t d = y - x;
    splitAt(y);
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                [x, y](const Block& b) { return b.start >= x && b.start < y; }),
                 blocks.end());
    for (Block& b : blocks)
        if (b.start >= x) {
            b.start -= d;
            b.offset += d;
        }
    endFrame -= d;
    if (merging)
        merge();
}

void BlockList::insert(const BlockList& src, FrameRange range, bool merging)
{
    if (endFrame == 0) {
        *this = src;
        return;
    }
    const int32_t x = range.start;
    const int32_t d = range.end - range.start;
    splitAt(x);
    endFrame += d;
    auto pos = std::find_if(blocks.begin(), blocks.end(), [x](const Block& b) { return b.start >= x; });
    for (auto it = pos; it != blocks.end(); ++it) {
        it->start += d;
        it->offset -= d;
    }
    blocks.insert(pos, src.blocks.begin(), src.blocks.end());
    if (merging)
        merge();
}

void BlockList::replace(const BlockList& src, FrameRange range, BlockList* replaced)
{
    const int32_t x = range.start;
    const int32_t y = std::min(range.end, endFrame);
    if (replaced) {
        BlockList old;
        extract(FrameRange(x, y), old);
        replaced->blocks = std::move(old.blocks);
    }
    if (x >= y)
        return;
    // A neighbour that reads on from src's first or last block joins the replaced stretch through
    // the merge at the end.
    splitAt(y);
    auto first = std::find_if(blocks.begin(), blocks.end(), [x](const Block& b) { return b.start >= x; });
    auto last = std::find_if(first, blocks.end(), [y](const Block& b) { return b.start >= y; });
    auto pos = blocks.erase(first, last);
    blocks.insert(pos, src.blocks.begin(), src.blocks.end());
    merge();
}

int32_t BlockList::rebaseTo(int32_t frame)
{
    if (blocks.empty())
        return 0;
    const int32_t delta = frame - blocks.front().start;
    for (Block& b : blocks) {
        b.start += delta;
        b.offset -= delta;
    }
    endFrame += delta;
    return delta;
}

BlockList BlockList::fromRanges(const Block& pattern, const FrameRangeList& fileRanges, int32_t endFrame)
{
    BlockList list;
    for (const FrameRange& r : fileRanges) {
        Block b = pattern;
        b.start = r.start - pattern.offset;
        list.blocks.push_back(b);
    }
    list.endFrame = endFrame;
    return list;
}

void BlockList::referencedFiles(std::vector<int>& files) const
{
    for (const Block& b : blocks)
        files.push_back(b.file);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
}

void BlockList::blocksOfFile(int file, std::vector<std::pair<Block, int32_t>>& out) const
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].file == file)
            out.emplace_back(blocks[i], blockEnd(i));
}

void BlockList::readXML(const XmlElement& element, std::string_view childName)
{
    blocks.clear();
    endFrame = 0;
    for (const XmlElement& child : element.childElements(childName)) {
        Block b;
        getXmlInt(b.start, child, "start");
        getXmlInt(b.file, child, "filen");
        getXmlInt(b.offset, child, "offst");
        blocks.push_back(b);
    }
    getXmlInt(endFrame, element, "endFrame");
}

void BlockList::writeXML(XmlElement element, std::string_view childName) const
{
    for (const Block& b : blocks) {
        XmlElement child = element.appendChild(childName);
        setXmlInt(child, "start", b.start);
        setXmlInt(child, "filen", b.file);
        setXmlInt(child, "offst", b.offset);
    }
    setXmlInt(element, "endFrame", endFrame);
}

bool BlockList::blockAt(int32_t frame, BlockSpan& span) const
{
    if (blocks.empty() || frame >= endFrame)
        return false;
    span = spanOf(static_cast<std::size_t>(std::max(indexAt(frame), 0)));
    return true;
}

bool BlockList::lastBlock(BlockSpan& span) const
{
    if (blocks.empty())
        return false;
    span = spanOf(blocks.size() - 1);
    return true;
}

bool BlockList::blockAndNext(int32_t frame, BlockSpan& current, BlockSpan& next) const
{
    if (blocks.empty() || frame >= endFrame)
        return false;
    const std::size_t i = static_cast<std::size_t>(std::max(indexAt(frame), 0));
    current = spanOf(i);
    next = i + 1 < blocks.size() ? spanOf(i + 1) : BlockSpan{};
    return true;
}

bool BlockList::remapFile(int file, const std::vector<BlockRemap>& remaps)
{
    if (remaps.empty())
        return false;
    bool changed = false;
    std::vector<Block> out;
    out.reserve(blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        const int32_t fileStart = b.start + b.offset;
        const int32_t fileEnd = blockEnd(i) + b.offset;
        if (b.file != file || fileStart >= fileEnd) {
            out.push_back(b);
            continue;
        }
        auto it = std::partition_point(remaps.begin(), remaps.end(),
                                       [fileStart](const BlockRemap& r) { return r.fileRange.end <= fileStart; });
        int32_t pos = fileStart; // file position up to which pieces were emitted
        for (; it != remaps.end() && it->fileRange.start < fileEnd; ++it) {
            const int32_t a = std::max(it->fileRange.start, fileStart);
            const int32_t e = std::min(it->fileRange.end, fileEnd);
            if (a >= e)
                continue;
            if (pos < a)
                out.push_back(Block{pos - b.offset, b.file, b.offset});
            out.push_back(Block{a - b.offset, it->file, b.offset + it->offsetDelta});
            pos = e;
            changed = true;
        }
        if (pos < fileEnd)
            out.push_back(Block{pos - b.offset, b.file, b.offset});
    }
    if (changed) {
        blocks = std::move(out);
        merge();
    }
    return changed;
}
