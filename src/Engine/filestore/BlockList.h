#pragma once
// BlockList: the document (or a saved piece of it) as blocks over the files of a file store.
//
// blocks are ordered by strictly increasing start; block i covers the document frames
// [start(i), start(i+1)), the last one [start(last), endFrame). An empty vector is a document
// with no audio and then endFrame is 0. "Merging" removes every block that reads on from the
// block before it (same file and offset), keeping the earlier one.
//
// Edits only rewrite the vector (linear in the number of blocks); no audio is copied. Ranges are
// half-open [start, end) in document frames; a range end beyond endFrame is clamped to it.
//
// A plain value: the owner's lock (the file store's mutex) guards it.

#include "Engine/filestore/Block.h"

#include <string_view>
#include <utility>
#include <vector>

class FrameRangeList;
class XmlElement;

class BlockList
{
public:
    std::vector<Block> blocks;
    int32_t endFrame = 0; ///< end (exclusive) of the last block

    bool empty() const { return blocks.empty(); }
    friend bool operator==(const BlockList&, const BlockList&) = default;

    /// Cuts range out of the list. When removed is given it first receives the blocks covering
    /// the range (extract). Blocks behind the range move down by its length and keep reading the
    /// same file positions.
    void erase(FrameRange range, BlockList* removed, bool merge);
    /// Replaces out by the blocks covering range: the first one starts at range.start, offsets
    /// are kept, endFrame is range.end. An empty range, or one at or beyond endFrame, gives an
    /// empty list with endFrame 0. This list is unchanged.
    void extract(FrameRange range, BlockList& out) const;
    /// Opens a gap of range's length at range.start and puts src's blocks there as they are (src
    /// must already start at range.start). An empty list (endFrame 0) becomes a copy of src.
    void insert(const BlockList& src, FrameRange range, bool merge);
    /// Puts src's blocks in place of those covering range; the length stays. When replaced is
    /// given its blocks become the old blocks of the range (its endFrame is left alone). Merges.
    void replace(const BlockList& src, FrameRange range, BlockList* replaced);
    /// Moves the list so that it starts at frame, reading the same file positions; answers the
    /// shift (0 for an empty list, which stays unchanged).
    int32_t rebaseTo(int32_t frame);
    /// One copy of pattern per file range, starting at range start - pattern.offset.
    static BlockList fromRanges(const Block& pattern, const FrameRangeList& fileRanges, int32_t endFrame);

    /// Appends every block's file to files, then sorts files and removes duplicates.
    void referencedFiles(std::vector<int>& files) const;
    /// Appends (block, end frame of the block) for every block of file.
    void blocksOfFile(int file, std::vector<std::pair<Block, int32_t>>& out) const;

    /// Replaces the list by element's children named childName (decimal attributes "start",
    /// "filen", "offst", missing ones 0) and element's "endFrame" (0 when missing).
    void readXML(const XmlElement& element, std::string_view childName);
    /// Appends one child childName per block (attributes "start", "filen", "offst"), then sets
    /// element's "endFrame".
    void writeXML(XmlElement element, std::string_view childName) const;

    /// The block containing frame (frames before 0 give the first block); false when the list is
    /// empty or frame is at or beyond endFrame.
    bool blockAt(int32_t frame, BlockSpan& span) const;
    /// The last block; false when the list is empty.
    bool lastBlock(BlockSpan& span) const;
    /// The block containing frame and the one behind it (missing: (0, 0), file -1, offset 0);
    /// false as for blockAt.
    bool blockAndNext(int32_t frame, BlockSpan& current, BlockSpan& next) const;

    /// Removes every block that reads on from the one before it.
    void merge();

    /// Moves the frames that blocks of file read: every block of file whose file range meets a
    /// remap is cut at the remap's borders, and the pieces inside a remap read the remap's file
    /// with its offset delta; the pieces outside all remaps stay as they were. remaps are sorted
    /// by file range and do not overlap. The list is merged when anything changed; answers
    /// whether anything changed.
    bool remapFile(int file, const std::vector<BlockRemap>& remaps);

    /// End frame of block index (the next block's start, or endFrame for the last one).
    int32_t blockEnd(std::size_t index) const;

private:
    /// Index of the last block starting at or before frame, or -1.
    int indexAt(int32_t frame) const;
    /// Splits the block containing frame strictly inside it, so that a block starts at frame.
    void splitAt(int32_t frame);
    BlockSpan spanOf(std::size_t index) const;
};
