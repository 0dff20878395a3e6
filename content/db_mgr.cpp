// The tables come out of bundles in the data folder, enciphered with the content key.
#include "content/db_mgr.h"

#include "content/asset_bundle.h"
#include "content/asset_bundle_mgr.h"
#include "content/builtin_strings.h"
#include "engine/core/log.h"
#include "engine/io/content_cipher.h"

namespace content {
namespace {

// Holds the single DBMgr and fills it from the data folder by one of two routes. ReadTable makes
// one attempt, logs what fails and carries on; ReadFromDataFolder stops at the first error and
// returns it. Both pass the bytes through ReadDB and ReadString, which decipher and parse before
// replacing anything, and then load the three lists. The unlocked-song methods compare those lists
// with each other and with the files on disk.
std::unique_ptr<DBMgr>& Instance() {
    static std::unique_ptr<DBMgr> instance;
    return instance;
}

}  // namespace

// Belongs to the class, not the instance, so Release() leaves it set.
bool DBMgr::IsReadTable = false;

DBMgr& DBMgr::Ins() {
    auto& instance = Instance();
    if (!instance) instance.reset(new DBMgr());
    return *instance;
}

// References obtained from Ins() earlier are no longer valid after this.
void DBMgr::Release() { Instance().reset(); }

DBMgr::~DBMgr() { engine::LogInfo("DBMgr Destroy!!"); }

std::filesystem::path DBMgr::DataPath(const std::string& file) const {
    return std::filesystem::path(AssetBundleMgr::GetDatasPath()) / file;
}

bool DBMgr::ReadTable() {
    if (IsReadTable) return false;
    // Set before reading, so true from this method means that the attempt was made, not that it
    // succeeded; a second call does nothing even after a failure.
    IsReadTable = true;
    // The game tables go first because a successful ReadDB clears lastError_. In the other order
    // it would wipe out an error left by ReadString, which does not clear the message itself.
    BinaryDeserializes();
    StringBinaryDeserializes();
    SetExceptionFileList();
    SetPatchFileList();
    SetMyUnlockSongDownloadList();
    return true;
}

engine::Status DBMgr::ReadFromDataFolder() {
    auto tables = AssetBundle::Open(DataPath("db_db"), "db_db");
    if (!tables) return engine::Error{tables.error().message};
    auto bytes = (*tables)->LoadBytes("db");
    if (!bytes) return engine::Error{bytes.error().message};
    if (auto read = ReadDB(*bytes, "db_db/db"); !read) return read;
    const std::string code = languageCode_;
    auto strings = AssetBundle::Open(DataPath(code + "_db"), code + "_db");
    if (!strings) return engine::Error{strings.error().message};
    auto text = (*strings)->LoadBytes(code);
    if (!text) return engine::Error{text.error().message};
    if (auto read = ReadString(*text, code + "_db/" + code); !read) return read;
    // Every text the player reads comes from it: an empty one would show keys.
    if (mStringTable.empty()) return engine::Error{code + "_db/" + code + ": the string table is empty"};
    SetExceptionFileList();
    SetPatchFileList();
    SetMyUnlockSongDownloadList();
    // Set last, so an error above leaves the flag as it was. The flag is not checked on entry, so
    // this method can be called again.
    IsReadTable = true;
    return {};
}

void DBMgr::BinaryDeserializes() {
    auto bundle = AssetBundle::Open(DataPath("db_db"), "db_db");
    if (!bundle) {
        lastError_ = bundle.error().message;
        engine::LogWarning("DBMgr: no tables: " + bundle.error().message);
        return;
    }
    auto bytes = (*bundle)->LoadBytes("db");
    if (!bytes) {
        lastError_ = bytes.error().message;
        engine::LogWarning("DBMgr: no tables: " + bytes.error().message);
        return;
    }
    // ReadDB has already kept the message in lastError_, so it is only logged here.
    if (auto r = ReadDB(*bytes, "db_db/db"); !r) engine::LogError("DBMgr: " + r.error().message);
}

engine::Status DBMgr::ReadDB(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
    auto plain = engine::DecipherContent(bytes, sourceName);
    if (!plain) {
        lastError_ = plain.error().message;
        return engine::Error{plain.error().message};
    }
    auto tables = ReadDBTables(*plain, sourceName);
    if (!tables) {
        lastError_ = tables.error().message;
        return engine::Error{tables.error().message};
    }
    // Assigns only the DBTables part of the object, in one step after everything has parsed; the
    // string table, the lists and the language code are untouched.
    static_cast<DBTables&>(*this) = std::move(*tables);
    lastError_.clear();
    return {};
}

void DBMgr::StringBinaryDeserializes() {
    const std::string bundleName = languageCode_ + "_db";
    auto bundle = AssetBundle::Open(DataPath(bundleName), bundleName);
    if (!bundle) {
        engine::LogWarning("DBMgr: no string table: " + bundle.error().message);
        // The string table in use stays, for example one that ReadPreload put there.
        return;
    }
    auto bytes = (*bundle)->LoadBytes(languageCode_);
    if (!bytes) {
        engine::LogWarning("DBMgr: no string table: " + bytes.error().message);
        return;
    }
    if (auto r = ReadString(*bytes, bundleName + "/" + languageCode_); !r) engine::LogError("DBMgr: " + r.error().message);
}

engine::Status DBMgr::ReadString(std::span<const std::uint8_t> bytes, const std::string& sourceName) {
    auto plain = engine::DecipherContent(bytes, sourceName);
    if (!plain) {
        lastError_ = plain.error().message;
        return engine::Error{plain.error().message};
    }
    auto table = ReadStringTable(*plain, sourceName);
    if (!table) {
        lastError_ = table.error().message;
        return engine::Error{table.error().message};
    }
    mStringTable = std::move(*table);
    return {};
}

// Goes through ReadString, so the built-in table is enciphered like the downloaded ones and
// replaces the whole current table. A table that cannot be read also gives false, but then
// lastError_ holds the reason.
bool DBMgr::ReadPreload(const std::string& code) {
    const auto bytes = BuiltinStringTable("preload_" + code);
    if (bytes.empty()) return false;
    return static_cast<bool>(ReadString(bytes, "preload_" + code));
}

std::string DBMgr::GetString(const std::string& key) const {
    const std::string* text = mStringTable.Find(key);
    // An unknown key comes back as its own text, so a missing entry shows on screen as the key.
    return text ? *text : key;
}

// Relies on rows in rising order of TotalExp, where a row's total is the point at which its level
// ends. With level 1 ending at 100 and level 2 at 250, a total of 99 gives level 1 with 99, 100
// gives level 2 with 0, and 120 gives level 2 with 20.
void DBMgr::GetLevelExp(std::int32_t totalExp, std::int32_t& level, std::int32_t& exp) const {
    std::int32_t previous = 0;
    for (const auto& row : ExpTable) {
        if (row.TotalExp > totalExp) {
            level = row.Level;
            exp = totalExp - previous;
            return;
        }
        previous = row.TotalExp;
    }
}

void DBMgr::SetExceptionFileList() { ExceptionFileList = ReadFileList(DataPath("exceptionfile.txt")); }
void DBMgr::SetPatchFileList() { PatchFileList = ReadFileList(DataPath("patchfile.txt")); }
void DBMgr::SetMyUnlockSongDownloadList() {
    MyUnlockSongDownLoadList = ReadSongRevisionList(DataPath("myunlocksongdownloadfile.txt"));
}

// True only if the song has a recorded revision, the exception list has its "_a" bundle, both
// revisions are equal and the file exists. The disk is asked last, after the lookups in memory.
bool DBMgr::ContainsMyUnlockSongDownLoadList(const std::string& songIndex) const {
    const std::string* revision = MyUnlockSongDownLoadList.Find(songIndex);
    if (!revision) {
        engine::LogInfo("!!! ContainsMyUnlockSongDownLoadList : Not Find MyUnlockSongDownLoadList = " + songIndex);
        return false;
    }
    const std::string bundle = songIndex + "_a";
    const PatchData* entry = ExceptionFileList.Find(bundle);
    if (!entry) {
        engine::LogInfo("!!! ContainsMyUnlockSongDownLoadList : Not Find ExceptionFileList = " + bundle);
        return false;
    }
    // Compared as text, so "07" and "7" count as different revisions.
    if (*revision != entry->index) {
        engine::LogInfo("!!! ContainsMyUnlockSongDownLoadList(" + songIndex + ") : Not Equal index = " + *revision +
                        " : " + entry->index);
        return false;
    }
    // With an error code, exists does not throw; a path that cannot be checked counts as missing.
    std::error_code ec;
    const auto path = DataPath(bundle);
    if (!std::filesystem::exists(path, ec)) {
        engine::LogInfo("!!! ContainsMyUnlockSongDownLoadList : Not Find File = " + path.string());
        return false;
    }
    return true;
}

void DBMgr::AddMyUnlockSongDownLoadList(const std::string& songIndex) {
    const PatchData* entry = ExceptionFileList.Find(songIndex + "_a");
    // Without an exception entry the song is recorded as "0", and ContainsMyUnlockSongDownLoadList
    // still answers false while that entry is missing. The list in memory changes before the file
    // is written, so a failed write is logged and the record lasts only in memory.
    MyUnlockSongDownLoadList.Set(songIndex, entry ? entry->index : "0");
    if (auto r = WriteSongRevisionList(DataPath("myunlocksongdownloadfile.txt"), MyUnlockSongDownLoadList); !r)
        engine::LogError("DBMgr: " + r.error().message);
}

}  // namespace content
