#pragma once
// Block: one entry of a block list. From document frame `start` on (up to the next block's start
// or the list's end frame) the document is read from file `file` of the file store, frame f at
// file position f + `offset`. All values are sample frames (file index for `file`).
//
// BlockSpan: a block resolved to the document frames it covers, as the block list's look-ups
// answer it. A missing block reads as range (0, 0), file -1, offset 0.
//
// BlockRemap: "the frames of a file range now live elsewhere": frames of fileRange (positions in
// the file the blocks name now) are read from file `file`, at positions moved by offsetDelta.
// Housekeeping uses it when it moves or cuts stretches of a file (BlockList::remapFile).
//
// Plain values; copy them freely.

#include "core/FrameRange.h"

#include <cstdint>

struct Block
{
    int32_t start = 0;  ///< first document frame the block covers
    int32_t file = 0;   ///< file key in the file store
    int32_t offset = 0; ///< file position minus document frame

    friend constexpr bool operator==(const Block&, const Block&) = default;

    /// True when both read the same contiguous stretch of one file.
    constexpr bool readsOnFrom(const Block& o) const { return file == o.file && offset == o.offset; }
};

struct BlockSpan
{
    FrameRange range;   ///< document frames the block covers
    int32_t file = -1;  ///< file key, -1 for no block
    int32_t offset = 0; ///< file position minus document frame
};

struct BlockRemap
{
    FrameRange fileRange;    ///< positions in the file the blocks read now
    int32_t file = 0;        ///< file that holds those frames afterwards
    int32_t offsetDelta = 0; ///< added to the offset of the blocks (pieces) reading them
};
