// The game's key-value settings (int, float, string) over SQLite in WAL mode: reads see writes at once,
// Save() commits the changed keys in one transaction, and a damaged file never stops the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

// Thread-safe. The in-memory map is the truth; the file only catches up at Save().
class SettingsStore
{
public:
    // File-backed; creates the folder and file as needed. A file that is not a readable store (empty,
    // damaged, a folder), or one older than its backup, is moved to "<name>.corrupt-<timestamp>" and the
    // backup restored, or a fresh store started when there is none. A file that cannot be written keeps
    // what it holds in memory for the session. Every such case is one logged error.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path);
    static std::filesystem::path BackupPath(const std::filesystem::path& storePath);  // "<name>.backup"
    static std::unique_ptr<SettingsStore> OpenInMemory();  // Save() only clears the dirty state

    // The process-wide store. Until one is installed, an in-memory store (with a logged warning).
    static SettingsStore& Current();
    // Makes `store` current and hands back the previous one (null restores the lazy in-memory default).
    static std::unique_ptr<SettingsStore> Install(std::unique_ptr<SettingsStore> store);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();  // does not save: unsaved writes are dropped, as after a crash

    // A key has one type; reading it as another type gives the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Copies the store to BackupPath() on a background thread, at most once per store; nothing for a
    // store that is not written to a file or was never saved.
    void StartBackup();
    bool WaitForBackup();  // true when the copy was written

    // A store whose file vanished is written anew (with a warning) before the changes.
    bool Save();         // false (and logged) when the file could not be written; changes stay pending
    bool SaveIfDirty();  // for pause and quit
    bool IsDirty() const;
    bool IsFileBacked() const { return db != nullptr; }
    const std::filesystem::path& Path() const { return path; }  // empty for an in-memory store
    // Why this session's progress does not reach the file (it could not be opened for writing, or the
    // last save failed); empty while it does, and for a store meant to be in memory.
    std::string NotSavedReason() const;

private:
    using Value = std::variant<int, float, std::string>;
    enum class OpenResult
    {
        Ok,
        Corrupt,      // the file is there but is not a usable store: move it aside
        Unavailable,  // cannot be read now (locked, disk error): leave the file alone
        Unwritable,   // read, but cannot be written (read-only file or folder): values are in memory
    };

    SettingsStore() = default;
    OpenResult OpenDatabase(std::string& error);
    OpenResult CreateOrCheckSchema(std::string& error);
    OpenResult LoadValues(std::string& error);
    OpenResult PrepareForWriting(std::string& error);
    bool PrepareStatements(std::string& error);
    std::filesystem::path RestoreBackup(std::string& error);
    bool RecreateIfRemoved();
    bool ReadWithoutWriting();
    void CloseDatabase();
    bool StepStatement(sqlite3_stmt* statement, std::string& error);
    bool WriteDirty(std::string& error);
    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::filesystem::path path;
    sqlite3* db = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    sqlite3_stmt* rollbackStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    sqlite3_stmt* countSaveStatement = nullptr;
    bool fresh = false;      // the file held no tables when opened
    std::int64_t saves = 0;  // commits the file has recorded, to tell it from an older copy
    std::string notSaved;    // see NotSavedReason()
    std::shared_future<bool> backup;

    mutable std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirtyKeys;  // written at Save(), or deleted when no longer in values
    bool clearAll = false;                         // DeleteAll() since the last Save()
};

}  // namespace engine
