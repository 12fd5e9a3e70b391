#pragma once
// DataManager: the block-structured audio data of one file store -- the document's block list,
// the lead-in, the block lists the undoable data commands keep, and the per-file gap records of
// compaction. It reaches the files only through FileManagerBase.
//
// Ranges given to the range operations are timeline ranges [from, to); the lead-in (frames of
// silence before document frame 0) is taken off them, clamping at 0, and the part of an edit
// that lies in the lead-in only changes the lead-in. All lengths are sample frames.
//
// XML: element "Data" holding "Main" (the document), and, for inspection only, "Commands" (the
// command lists) and "Files" (file sizes). Only "Main" is read back; a "Main" whose blocks are
// not a valid document (starts from 0 strictly increasing, nothing negative, files the store
// knows, end beyond the last start) is refused with a warning and the document stays as it was.
//
// Threads: no lock of its own; every caller holds the store's recursive mutex.

#include "Engine/filestore/BlockList.h"
#include "Engine/settings/LoadableFromXML.h"

#include <map>
#include <string>
#include <vector>

class FileManagerBase;
namespace FileManagerCommands {
class DataCommand;
}

class DataManager : public LoadableFromXML
{
public:
    explicit DataManager(FileManagerBase* store);
    /// Marks every registered data command store-gone.
    ~DataManager() override;
    DataManager(const DataManager&) = delete;
    /// Copies document, command lists, file gaps, next command id and releaseSuspended; the
    /// store and the registered commands stay.
    DataManager& operator=(const DataManager& other);

    /// Empties document, command lists and file gaps; lead-in 0, next command id 0,
    /// releaseSuspended false. Registered commands stay registered.
    void clear();
    bool isEmpty() const { return document.empty(); }
    /// clear, then the document is file read from position 0 for frames frames.
    void reset(int file, int32_t frames);
    /// frames were just appended to file: the document grows by them.
    void append(int file, int32_t frames);

    /// Deletes the timeline range; removed receives the deleted blocks. Answers minus the frames
    /// taken off the lead-in.
    int32_t deleteRange(FrameRange range, BlockList* removed, bool merge = true);
    /// Inserts src at the timeline range; inside the lead-in only the lead-in grows (src unused)
    /// and that growth is answered, else 0.
    int32_t insertRange(const BlockList& src, FrameRange range, bool merge = true);
    /// Reverts deleteRange given its removed blocks and result.
    void undoDelete(const BlockList& removed, FrameRange range, int32_t result);
    /// Reverts insertRange given its result.
    void undoInsert(FrameRange range, int32_t result);
    /// The range is read from file (from position 0 at the range's start); replaced receives the
    /// old blocks.
    void replaceRange(int file, FrameRange range, BlockList* replaced);
    /// Puts the blocks saved by replaceRange back.
    void restoreRange(const BlockList& saved, FrameRange range);
    /// out = the blocks of the range, endFrame the range's end (block-list frames).
    void copyRange(FrameRange range, BlockList& out) const;
    /// Multiplies starts and offsets by ratio (rounded half away from zero) and the end frame
    /// (rounded half up).
    void rescale(double ratio);

    // ---- data-command registration ----
    int takeCommandId() { return nextCommandId++; }
    std::map<int, BlockList>& commandLists() { return lists; }
    std::map<int, FileManagerCommands::DataCommand*>& commands() { return registered; }
    std::map<int, std::vector<FrameRange>>& fileGaps() { return gaps; }

    const BlockList& getDocument() const { return document; }
    int32_t getLeadIn() const { return leadIn; }
    void setLeadIn(int32_t frames) { leadIn = frames; }
    bool releaseSuspended = false; ///< while set, destroyed data commands release no file

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

private:
    FrameRange toListRange(FrameRange range) const;
    /// Empty when list is a usable document, else why not.
    std::string whyInvalid(const BlockList& list) const;

    FileManagerBase* store; // not owned
    BlockList document;
    int32_t leadIn = 0;
    std::map<int, BlockList> lists;
    std::map<int, FileManagerCommands::DataCommand*> registered;
    std::map<int, std::vector<FrameRange>> gaps;
    int nextCommandId = 0;
};
