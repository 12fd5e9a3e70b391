// MarkerDB: the stored markers of registered files and the temporary tables of the files open in
// this run (their markers and paths, private to the connection).
#include "Engine/session/MarkerDB.h"

#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerDBFiles.h"
#include "core/Logger.h"
#include "core/NMException.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/sqlite/SqliteTransaction.h"

#include <sqlite3.h>

#include <QString>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace MarkerDBMarkers {

constexpr const char* markerColumns =
    "SELECT f.file_id, f.fullpath, f.filename, m.marker_id, m.startFrame, m.endFrame, md.description, m.color, "
    "f.samplingrate, f.numframes ";

std::string trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace MarkerDBMarkers

void MarkerDB::updateFileInfo(int64_t& fileId, const char* path, int32_t samplingRate, int64_t numFrames,
                              const std::string& xml, FileMarkerData& markers)
{
    if (!connection)
        return;
    try {
        SqliteTransaction transaction(*connection);
        int64_t id = fileId;
        storeFileInfo(id, path, samplingRate, numFrames, xml);
        saveMarkers(id, markers, false);
        transaction.commit();
        fileId = id;
        markers.matchesDatabase = true;
    } catch (const std::exception& e) {
        logErrorf("Error updating fileinfo: %s", e.what());
    }
}

void MarkerDB::followMovedFile(int64_t fileId, const std::string& path)
{
    std::string storedPath;
    int64_t storedSize = 0;
    int64_t storedChange = 0;
    {
        SqliteStatement find(*connection, "SELECT fullpath, size, lastchange FROM files WHERE file_id=?");
        find.bindInt64(1, fileId);
        if (!find.step())
            return;
        storedPath = find.getText(0);
        storedSize = find.getInt64(1);
        storedChange = find.getInt64(2);
    }
    if (storedPath == path)
        return;
    // A copy saved under a new name leaves the original where it was, unchanged: the record stays
    // with the original. Only a file that left its old path (or was replaced there by another)
    // takes its record along.
    int64_t size = 0;
    int64_t lastChange = 0;
    if (getFileStamp(storedPath, size, lastChange) && size == storedSize && lastChange == storedChange)
        return;
    std::string fileName;
    normalizedFilePath(path, &fileName);
    if (!moveFileRecord(fileId, path, fileName))
        return;
    // The open-file path entry is remade from the moved record by activateFile.
    SqliteStatement removeTempPath(*connection, "DELETE FROM temp.tmp_file_desc WHERE rowid=?");
    removeTempPath.bindInt64(1, fileId);
    removeTempPath.execute();
}

void MarkerDB::storeFileInfo(int64_t& fileId, const char* path, int32_t samplingRate, int64_t numFrames,
                             const std::string& xml)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    if (fileId > 0)
        followMovedFile(fileId, normalizedFilePath(path));
    const int64_t id = registerFileAtPath(path, samplingRate, numFrames, nullptr, true);
    if (id <= 0)
        throw IOException("Error updating file info");
    if (id != fileId) {
        removeActiveFileEntries(fileId);
        fileId = id;
    }
    activateFile(fileId);
    SqliteStatement update(*connection, "UPDATE files SET numframes=?, xml=?  WHERE file_id=?");
    update.bindInt64(1, numFrames);
    update.bindText(2, xml);
    update.bindInt64(3, fileId);
    update.execute();
}

void MarkerDB::saveMarkers(int64_t fileId, FileMarkerData& markers, bool temporary)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    deleteRemovedMarkers(fileId, markers, temporary);
    SqliteStatement owner(*connection, temporary ? "SELECT file_id FROM temp.tmp_markers WHERE marker_id=?"
                                                 : "SELECT file_id FROM          markers WHERE marker_id=?");
    for (FileMarker& marker : markers.markers) {
        if (temporary) {
            saveTempMarker(fileId, marker);
            continue;
        }
        if (marker.markerId >= 0) {
            owner.bindInt64(1, marker.markerId);
            const bool found = owner.step();
            const int64_t ownerId = found ? owner.getInt64(0) : fileId;
            owner.reset();
            if (ownerId != fileId)
                markers.setMarkerIds(marker, markers.tempIds->nextTempId(), fileId); // copied from another file
            else if (found) {
                updateMarker(marker);
                continue;
            }
            // A stored id with no row (deleted meanwhile) is stored anew as well.
        }
        insertMarker(fileId, markers, marker);
    }
}

void MarkerDB::deleteRemovedMarkers(int64_t fileId, FileMarkerData& markers, bool temporary)
{
    std::vector<int64_t> stored;
    {
        SqliteStatement query(*connection, temporary
                                               ? "SELECT marker_id FROM temp.tmp_markers m WHERE m.file_id=? ORDER BY marker_id"
                                               : "SELECT marker_id FROM          markers m WHERE m.file_id=? ORDER BY marker_id");
        query.bindInt64(1, fileId);
        while (query.step())
            stored.push_back(query.getInt64(0));
    }
    std::vector<int64_t> kept;
    kept.reserve(markers.markers.size());
    for (const FileMarker& m : markers.markers)
        kept.push_back(m.markerId);
    std::sort(kept.begin(), kept.end());
    SqliteStatement removeDesc(*connection, temporary ? "DELETE FROM temp.tmp_marker_desc WHERE rowid=?"
                                                      : "DELETE FROM          marker_desc WHERE rowid=?");
    SqliteStatement removeMarker(*connection, temporary ? "DELETE FROM temp.tmp_markers WHERE rowid=?"
                                                        : "DELETE FROM          markers WHERE rowid=?");
    for (const int64_t id : stored) {
        if (std::binary_search(kept.begin(), kept.end(), id))
            continue;
        removeDesc.bindInt64(1, id);
        removeDesc.execute();
        removeMarker.bindInt64(1, id);
        removeMarker.execute();
    }
}

void MarkerDB::insertMarker(int64_t fileId, FileMarkerData& markers, FileMarker& marker)
{
    SqliteStatement insert(*connection, "INSERT INTO markers (file_id, startFrame, endFrame, color) VALUES (?,?,?,?);");
    insert.bindInt64(1, fileId);
    insert.bindInt(2, marker.range.start);
    insert.bindInt(3, marker.range.end);
    insert.bindInt(4, marker.color);
    insert.execute();
    SqliteStatement desc(*connection, "INSERT INTO marker_desc (rowid, description) VALUES ( last_insert_rowid(), ? );");
    desc.bindText(1, marker.text);
    desc.execute();
    const int64_t newId = connection->executeInt64("SELECT last_insert_rowid();");
    markers.setTranslatedId(marker.markerId, newId);
    markers.setMarkerIds(marker, newId, fileId);
}

void MarkerDB::updateMarker(const FileMarker& marker)
{
    SqliteStatement update(*connection, "UPDATE markers SET startFrame=?, endFrame=?, color=? WHERE rowid=?");
    update.bindInt(1, marker.range.start);
    update.bindInt(2, marker.range.end);
    update.bindInt(3, marker.color);
    update.bindInt64(4, marker.markerId);
    update.execute();
    SqliteStatement find(*connection, "SELECT rowid FROM marker_desc m WHERE m.rowid=?");
    find.bindInt64(1, marker.markerId);
    const bool hasDesc = find.step();
    find.reset();
    SqliteStatement write(*connection, hasDesc ? "UPDATE marker_desc SET description=? WHERE rowid=?"
                                               : "INSERT INTO marker_desc (description, rowid) VALUES (?,?)");
    write.bindText(1, marker.text);
    write.bindInt64(2, marker.markerId);
    write.execute();
}

void MarkerDB::saveTempMarker(int64_t fileId, const FileMarker& marker)
{
    SqliteStatement replace(*connection, "REPLACE INTO temp.tmp_markers (file_id, marker_id, startFrame, endFrame) "
                                         "VALUES (?,?,?,?);");
    replace.bindInt64(1, fileId);
    replace.bindInt64(2, marker.markerId);
    replace.bindInt(3, marker.range.start);
    replace.bindInt(4, marker.range.end);
    replace.execute();
    SqliteStatement remove(*connection, "DELETE FROM temp.tmp_marker_desc WHERE rowid=?; ");
    remove.bindInt64(1, marker.markerId);
    remove.execute();
    SqliteStatement insert(*connection, "INSERT INTO temp.tmp_marker_desc (rowid, description) VALUES ( ?, ? );");
    insert.bindInt64(1, marker.markerId);
    insert.bindText(2, marker.text);
    insert.execute();
}

void MarkerDB::saveTempMarkers(int64_t fileId, FileMarkerData& markers)
{
    if (!connection)
        return;
    try {
        SqliteTransaction transaction(*connection);
        saveMarkers(fileId, markers, true);
        transaction.commit();
    } catch (const std::exception& e) {
        logErrorf("Error saving temp markers: %s", e.what());
    }
}

int MarkerDB::getMarkers(int64_t fileId, FileMarkerData& markers)
{
    if (!connection)
        return 0;
    try {
        markers.clear();
        const std::string sql = std::string(MarkerDBMarkers::markerColumns) +
                                "FROM files f, markers m, marker_desc md WHERE f.file_id=? AND f.file_id=m.file_id "
                                "AND m.marker_id=md.rowid ORDER BY m.startFrame, m.endFrame DESC, m.marker_id LIMIT 250";
        readMarkerRows(sql.c_str(), markers, nullptr, false, fileId);
        markers.matchesDatabase = true;
        return static_cast<int>(markers.markers.size());
    } catch (const std::exception& e) {
        logErrorf("Error getting markers: %s", e.what());
        return 0;
    }
}

int MarkerDB::getMarkersOfOtherFiles(FileMarkerData& markers, bool clearFirst)
{
    if (!connection)
        return 0;
    try {
        if (clearFirst)
            markers.clear();
        const std::string sql =
            std::string(MarkerDBMarkers::markerColumns) +
            "FROM files f, markers m, marker_desc md WHERE f.file_id NOT IN (SELECT file_id FROM "
            "temp.tmp_active_files) AND f.file_id=m.file_id AND m.marker_id=md.rowid ORDER BY f.lastaccess DESC, "
            "m.startFrame, m.endFrame DESC, m.marker_id LIMIT 250";
        readMarkerRows(sql.c_str(), markers, nullptr, false, -1);
        return static_cast<int>(markers.markers.size());
    } catch (const std::exception& e) {
        logErrorf("Error getting markers: %s", e.what());
        return 0;
    }
}

void MarkerDB::readMarkerRows(const char* statement, FileMarkerData& markers, const char* searchText,
                              bool bindTwice, int64_t fileId)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    SqliteStatement query(*connection, statement);
    if (fileId != -1) {
        query.bindInt64(1, fileId);
    } else if (searchText) {
        query.bindText(1, searchText);
        if (bindTwice)
            query.bindText(2, searchText);
    }
    while (query.step()) {
        const int64_t id = query.getInt64(0);
        const int32_t rate = query.getInt(8);
        const double secondsPerFrame = rate == 0 ? 0.0 : 1.0 / rate;
        markers.fileInfo[id] = MarkerFileInfo(query.getText(2), query.getText(1), query.getInt(9), 0, secondsPerFrame);
        markers.addMarkerFromDatabase(id, query.getInt64(3), FrameRange(query.getInt(4), query.getInt(5)),
                                      query.getText(6), query.getInt(7));
    }
}

bool MarkerDB::deleteMarker(int64_t markerId)
{
    if (!connection)
        return false;
    try {
        SqliteTransaction transaction(*connection);
        for (const char* sql : {"DELETE FROM marker_desc WHERE rowid=?", "DELETE FROM markers WHERE rowid=?"}) {
            SqliteStatement remove(*connection, sql);
            remove.bindInt64(1, markerId);
            remove.execute();
        }
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        logErrorf("Error deleting marker: %s", e.what());
        return false;
    }
}

void MarkerDB::activateFile(int64_t fileId)
{
    if (!connection || fileId == 0)
        return;
    try {
        SqliteStatement activate(*connection, "REPLACE INTO temp.tmp_active_files VALUES (?,julianday('now'));");
        activate.bindInt64(1, fileId);
        activate.execute();
        SqliteStatement find(*connection, "SELECT rowid FROM temp.tmp_file_desc fd WHERE fd.rowid=?");
        find.bindInt64(1, fileId);
        const bool hasPath = find.step();
        find.reset();
        if (!hasPath) {
            SqliteStatement copy(*connection, "INSERT INTO temp.tmp_file_desc (rowid, fullpath) SELECT fd.rowid, "
                                              "fd.fullpath FROM file_desc fd WHERE fd.rowid = ?");
            copy.bindInt64(1, fileId);
            copy.execute();
        }
    } catch (const std::exception& e) {
        logErrorf("Error activating file: %s", e.what());
    }
}

void MarkerDB::removeActiveFileEntries(int64_t fileId)
{
    if (!connection)
        throw SqliteError("database is not open", SQLITE_MISUSE);
    for (const char* sql : {"DELETE FROM temp.tmp_file_desc WHERE rowid=?",
                            "DELETE FROM temp.tmp_marker_desc WHERE rowid IN (SELECT marker_id FROM temp.tmp_markers "
                            "WHERE file_id=?)",
                            "DELETE FROM temp.tmp_active_files WHERE rowid=?"}) {
        SqliteStatement remove(*connection, sql);
        remove.bindInt64(1, fileId);
        remove.execute();
    }
}

void MarkerDB::deactivateFile(int64_t fileId)
{
    if (!connection)
        return;
    try {
        SqliteTransaction transaction(*connection);
        removeActiveFileEntries(fileId);
        transaction.commit();
    } catch (const std::exception& e) {
        logErrorf("Error deactivating file: %s", e.what());
    }
}

void MarkerDB::updatePathForTempFile(int64_t fileId, const char* path)
{
    if (!connection)
        return;
    try {
        SqliteStatement remove(*connection, "DELETE FROM temp.tmp_file_desc WHERE rowid=?; ");
        remove.bindInt64(1, fileId);
        remove.execute();
        SqliteStatement insert(*connection, "INSERT INTO temp.tmp_file_desc (rowid, fullpath) VALUES ( ?, ? );");
        insert.bindInt64(1, fileId);
        insert.bindText(2, path ? path : "");
        insert.execute();
    } catch (const std::exception& e) {
        logErrorf("Error updating path for temp file: %s", e.what());
    }
}

std::string MarkerDB::listActiveFiles(bool echo)
{
    if (!connection)
        return {};
    std::string text;
    try {
        if (echo)
            std::printf("Active Files: ");
        SqliteStatement query(*connection, "SELECT file_id FROM temp.tmp_active_files ORDER BY lastaccess DESC");
        while (query.step()) {
            const std::string id = std::to_string(query.getInt64(0));
            text += id + ' ';
            if (echo)
                std::printf("%s ", id.c_str());
        }
        if (echo)
            std::printf("\n");
    } catch (const std::exception& e) {
        logErrorf("Error listing active files: %s", e.what());
    }
    return MarkerDBMarkers::trimmed(text);
}

std::string MarkerDB::listRecentFiles(bool echo)
{
    if (!connection)
        return {};
    std::string text;
    try {
        const std::pair<const char*, const char*> groups[] = {
            {"Recent Files: ", "SELECT file_id, lastaccess FROM files ORDER BY lastaccess DESC"},
            {"Temp Files: ", "SELECT file_id, lastaccess FROM temp.tmp_active_files ORDER BY lastaccess DESC"}};
        for (const auto& [title, sql] : groups) {
            if (echo)
                std::printf("%s", title);
            SqliteStatement query(*connection, sql);
            while (query.step()) {
                const std::string id = std::to_string(query.getInt64(0));
                text += id + ' ';
                if (echo)
                    std::printf("%s %s |  ", id.c_str(), query.getText(1).c_str());
            }
        }
        if (echo)
            std::printf("\n");
    } catch (const std::exception& e) {
        logErrorf("Error listing active files: %s", e.what());
    }
    return MarkerDBMarkers::trimmed(text);
}
