#pragma once
// DataManager: the block-structured audio data of one file store -- the document's block list,
// the lead-in, the block lists the undoable data commands keep, and the per-file gap records of
// compaction. It reaches the files only through FileManagerBase.
//
// Ranges given to the range operations are timeline ranges [from, to); the lead-in (frames of
// silence before document frame 0) is taken off them, clamping at 0. The part of a deletion that
// lies in the lead-in only shortens it; audio inserted into it is kept (see insertRange). All
// lengths are sample frames.
//
// File housekeeping: when a data command is dropped, each file it read is compacted (the
// stretches no list reads any more are cut out and recorded as gaps) unless the store keeps it;
// a transform that rewrote its output file replays those gaps; a save consolidates the document
// into one file, copying only what is out of place, after moving elsewhere what only the command
// lists still read.
//
// XML: element "Data" holding "Main" (the document), and, for inspection only, "Commands" (the
// command lists) and "Files" (file sizes). Only "Main" is read back; a "Main" whose blocks are
// not a valid document (starts from 0 strictly increasing, nothing negative, files the store
// knows, end beyond the last start) is refused with a warning and the document stays as it was.
//
// Threads: no lock of its own; every caller holds the store's recursive mutex.

#include "Engine/filestore/BlockList.h"
#include "Engine/settings/LoadableFromXML.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class FileManagerBase;
class WaveViewLoadListener;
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
    /// Copies document, lead-in, command lists, file gaps, next command id and releaseSuspended;
    /// the store and the registered commands stay (a copy over another store, such as the save's
    /// simulated one, keeps working on that store).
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
    /// Inserts src at the timeline range and answers the change of the lead-in (0 behind it).
    /// Inside the lead-in the audio is kept: the lead-in ends at the range's start, src follows,
    /// then the rest of the former lead-in as silence read from a new temp file, then the former
    /// document; the answer is minus the frames of lead-in that became that silence. Only when src
    /// has no blocks, or the store cannot make the silence file, does the lead-in simply grow by
    /// the range's length (answered as a positive number).
    int32_t insertRange(const BlockList& src, FrameRange range, bool merge = true);
    /// Reverts deleteRange given its removed blocks and result.
    void undoDelete(const BlockList& removed, FrameRange range, int32_t result);
    /// Reverts insertRange given its result (a negative result also takes the silence it put
    /// behind the inserted audio back into the lead-in).
    void undoInsert(FrameRange range, int32_t result);
    /// The range is read from file (from position 0 at the range's start); replaced receives the
    /// old blocks.
    void replaceRange(int file, FrameRange range, BlockList* replaced);
    /// Puts the blocks saved by replaceRange back.
    void restoreRange(const BlockList& saved, FrameRange range);
    /// out = the blocks of the range, endFrame the range's end (block-list frames).
    void copyRange(FrameRange range, BlockList& out) const;

    // ---- file housekeeping ----
    /// A destroyed data command read file: a kept file stays (it is dropped only when the store
    /// allows it and nothing reads it); any other file is compacted with all its uses.
    void releaseFile(int file);
    /// True when the document or a command list reads file.
    bool isFileReferenced(int file);
    /// file was just rewritten from position 0 (size frames now) by the command that writes it:
    /// the blocks that read it at compacted positions are moved back to the rewritten ones, and
    /// its gap record is emptied.
    void replayFileGaps(int file, int32_t size);
    /// Makes file hold exactly the document (frame f at position f) and the document the single
    /// block {0, file, 0}; command lists keep reading the same audio (stretches of file that only
    /// they read are first copied to new temp files). With progress, a dry run first counts the
    /// frames to copy and the listener gets the title text 71 and the percentage of each copy.
    /// The file becomes kept. False when the store could not make a temp file that the move
    /// needs, or when a write did not complete (a full disk; writeFailed, when given, tells which);
    /// the document and the lists then still read the same audio, none of it from what was
    /// written into the file.
    bool consolidateInto(int file, WaveViewLoadListener* progress, bool* writeFailed = nullptr);
    /// Copies the stretches of file that only command lists read into new temp files and points
    /// those lists there, so that file can be closed. False when a temp file could not be made
    /// (the lists that could not be moved still read file).
    bool evacuateFile(int file);

    /// Multiplies starts and offsets by ratio (rounded half away from zero) and the end frame
    /// (rounded half up).
    void rescale(double ratio);

    // ---- data-command registration ----
    int takeCommandId() { return nextCommandId++; }
    std::map<int, BlockList>& commandLists() { return lists; }
    /// Removes the command list of commandId, appending the files it read to files (then sorted,
    /// without duplicates); false when there was none.
    bool eraseBlockList(int commandId, std::vector<int>& files);
    std::map<int, FileManagerCommands::DataCommand*>& commands() { return registered; }
    std::map<int, std::vector<FrameRange>>& fileGaps() { return gaps; }

    const BlockList& getDocument() const { return document; }
    FileManagerBase* getStore() const { return store; }
    int32_t getLeadIn() const { return leadIn; }
    void setLeadIn(int32_t frames)
    {
        touch();
        leadIn = frames;
    }
    /// Counts the changes that can alter audio already in the timeline (every mutation except
    /// append, which only adds frames behind the end). The playback feed compares it to refresh
    /// what it read ahead. Any thread.
    uint64_t getRevision() const { return revision.load(std::memory_order_acquire); }
    bool releaseSuspended = false; ///< while set, destroyed data commands release no file

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// A block of the document or of a command list that reads some file, with its end frame.
    /// Valid while the lists are not edited.
    struct FileUse
    {
        Block* block = nullptr;
        int32_t end = 0;
        int32_t fileStart() const { return block->start + block->offset; }
        int32_t fileEnd() const { return end + block->offset; }
    };

private:
    friend class FileConsolidation;

    /// Gathers the uses of file in the document (unless skipDocument) and the command lists
    /// (ascending id), sorted by file start, then file end.
    void collectFileUses(int file, std::vector<FileUse>& uses, bool skipDocument);
    /// Cuts the stretches of file that no use reads (uses sorted as collectFileUses gives them),
    /// records the cuts in fileGaps and moves the uses' offsets down; drops the tail behind the
    /// last use. Without any use the file is truncated to 0.
    void compactFile(int file, const std::vector<FileUse>& uses);
    /// Lets the list read the silence that was lead-in: a new temp file of frames silent frames
    /// is put in front of the document. Answers false when the store cannot make one.
    bool prependSilence(int32_t frames);

    FrameRange toListRange(FrameRange range) const;
    /// Empty when list is a usable document, else why not.
    std::string whyInvalid(const BlockList& list) const;

    void touch() { revision.fetch_add(1, std::memory_order_acq_rel); }

    FileManagerBase* store; // not owned
    std::atomic<uint64_t> revision{0};
    BlockList document;
    int32_t leadIn = 0;
    std::map<int, BlockList> lists;
    std::map<int, FileManagerCommands::DataCommand*> registered;
    std::map<int, std::vector<FrameRange>> gaps;
    int nextCommandId = 0;
};
