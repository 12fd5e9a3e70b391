#pragma once
// TrackEntry: one entry of a document's track list (FileSessionImplementation::getTracks): the
// track's role (1 primary, 2 reference), its data manager (block list, length, start on the common
// time line) and its file store.
//
// A plain value built on demand, never stored; main thread.

class DataManager;
class FileManager;

struct TrackEntry
{
    int role = 0;
    DataManager* data = nullptr; ///< not owned
    FileManager* store = nullptr; ///< not owned
};
