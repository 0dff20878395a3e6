// DBMgr: the game tables, the string table and the three lists beside the content files, for the whole
// run. The tables are read once (IsReadTable); a failed read leaves every table as it was and keeps
// the message in LastError() for the login scene to show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "content/db_tables.h"
#include "content/list_files.h"
#include "engine/core/result.h"

namespace content {

class DBMgr : public DBTables {
public:
    // Created on first use; Release() drops it (the next use makes a new one). Unlike the managers
    // built on engine::SingleInstance, this one always exists: the tables are plain data that the
    // scenes, the popups and the game state read from their first frame, before any root could set
    // one, and a reference saves every reader a null check. Tests start from a fresh one with Release().
    static DBMgr& Ins();
    static void Release();
    // Set by the first ReadTable (or the login scene) and never cleared during a run.
    static bool IsReadTable;

    bool ReadTable();
    // The tables, the string table of the language and the three lists from the data folder, with
    // nothing missing: the error names the file and the place. Marks the tables read when it succeeds.
    engine::Status ReadFromDataFolder();
    // Loads "db_db" from the data folder and reads its text asset "db".
    void BinaryDeserializes();
    // Deciphers the bytes and reads the ten tables; all or nothing.
    engine::Status ReadDB(std::span<const std::uint8_t> bytes, const std::string& sourceName = "db_db/db");
    // Loads "<code>_db" from the data folder and reads its text asset "<code>".
    void StringBinaryDeserializes();
    engine::Status ReadString(std::span<const std::uint8_t> bytes, const std::string& sourceName);
    // The built-in "preload_<code>" table of the app package; false when the package has none.
    bool ReadPreload(const std::string& code);

    std::string GetString(const std::string& key) const;
    // Level and exp within it for a total; both are left as passed when the total is past the curve.
    void GetLevelExp(std::int32_t totalExp, std::int32_t& level, std::int32_t& exp) const;

    void SetExceptionFileList();
    void SetPatchFileList();
    void SetMyUnlockSongDownloadList();
    bool ContainsMyUnlockSongDownLoadList(const std::string& songIndex) const;
    // Records the song's downloaded revision and rewrites the list file atomically.
    void AddMyUnlockSongDownLoadList(const std::string& songIndex);

    // The string tables' code for the current language; the game state sets it (default "en").
    const std::string& languageCode() const { return languageCode_; }
    void set_languageCode(std::string code) { languageCode_ = std::move(code); }
    const std::string& LastError() const { return lastError_; }

    StringTable mStringTable;
    FileList ExceptionFileList;
    FileList PatchFileList;
    SongRevisionList MyUnlockSongDownLoadList;

    ~DBMgr();

private:
    DBMgr() = default;
    std::filesystem::path DataPath(const std::string& file) const;

    std::string languageCode_ = "en";
    std::string lastError_;
};

}  // namespace content
