#include "engine/base/SettingsStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"

namespace engine
{

namespace
{

// Stored in the "kind" column; never renumber.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;
constexpr int kSchemaVersion = 1;

struct StatementDeleter
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Faults that mean the file's content cannot be used, as opposed to the file being busy or the disk failing.
bool IsDamage(int code, bool fileExisted)
{
    switch (code & 0xff)
    {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return fileExisted;
        default:
            return false;
    }
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// Renames the store (and its write-ahead log, so the copy stays openable) out of the way; empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string& error)
{
    const std::string stamp = DateTime::UtcNow().Format("yyyyMMdd'-'HHmmss");
    std::filesystem::path target = WithSuffix(path, ".corrupt-" + stamp);
    for (int n = 2; std::filesystem::exists(target); ++n)
    {
        target = WithSuffix(path, ".corrupt-" + stamp + "-" + std::to_string(n));
    }
    std::error_code code;
    std::filesystem::rename(path, target, code);
    if (code)
    {
        error = code.message();
        return {};
    }
    if (std::filesystem::exists(WithSuffix(path, "-wal"), code))
    {
        std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(target, "-wal"), code);
    }
    std::filesystem::remove(WithSuffix(path, "-shm"), code);
    return target;
}

// The integrity report can run to one line per page; the log gets the start of it on one line.
std::string OneLine(std::string_view text)
{
    constexpr std::size_t kMaxLength = 200;
    std::string line;
    for (const char c : text.substr(0, kMaxLength))
    {
        if (c == '\n')
        {
            line += "; ";
        }
        else
        {
            line += c;
        }
    }
    if (text.size() > kMaxLength)
    {
        line += "...";
    }
    return line;
}

struct CurrentSlot
{
    std::mutex mutex;
    std::unique_ptr<SettingsStore> owned;
    std::atomic<SettingsStore*> store{nullptr};
};

CurrentSlot& Slot()
{
    static CurrentSlot slot;
    return slot;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& path)
{
    std::unique_ptr<SettingsStore> store(new SettingsStore());
    store->path = path;
    std::error_code code;
    if (path.has_parent_path())
    {
        // A failure here shows up as a failed open below.
        std::filesystem::create_directories(path.parent_path(), code);
    }

    std::string error;
    OpenResult result = store->OpenDatabase(error);
    if (result == OpenResult::Corrupt)
    {
        store->CloseDatabase();
        std::string moveError;
        const auto aside = MoveAside(path, moveError);
        if (aside.empty())
        {
            Log::Error(
                "Settings store {0} is unreadable ({1}) and could not be moved aside ({2}); settings are "
                "kept in memory only",
                path.string(), error, moveError);
            store->values.clear();
            store->path.clear();
            return store;
        }
        Log::Error("Settings store {0} is unreadable ({1}); moved it to {2} and started a fresh store",
                   path.string(), error, aside.string());
        result = store->OpenDatabase(error);
    }
    if (result != OpenResult::Ok)
    {
        store->CloseDatabase();
        Log::Error("Settings store {0} could not be opened ({1}); settings are kept in memory only",
                   path.string(), error);
        store->values.clear();
        store->path.clear();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory()
{
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

SettingsStore& SettingsStore::Current()
{
    CurrentSlot& slot = Slot();
    if (SettingsStore* store = slot.store.load(std::memory_order_acquire))
    {
        return *store;
    }
    SettingsStore* store = nullptr;
    bool madeNow = false;
    {
        std::lock_guard lock(slot.mutex);
        if (!slot.owned)
        {
            slot.owned = OpenInMemory();
            slot.store.store(slot.owned.get(), std::memory_order_release);
            madeNow = true;
        }
        store = slot.owned.get();
    }
    if (madeNow)  // logged outside the lock, so a log sink may itself read settings
    {
        Log::Warning("Settings store used before one was opened; settings are kept in memory only");
    }
    return *store;
}

std::unique_ptr<SettingsStore> SettingsStore::Install(std::unique_ptr<SettingsStore> store)
{
    CurrentSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    std::swap(slot.owned, store);
    slot.store.store(slot.owned.get(), std::memory_order_release);
    return store;
}

SettingsStore::~SettingsStore()
{
    CloseDatabase();
}

SettingsStore::OpenResult SettingsStore::OpenDatabase(std::string& error)
{
    std::error_code code;
    const bool existed = std::filesystem::exists(path, code);
    values.clear();
    auto fail = [&](int rc)
    {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return IsDamage(rc, existed) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        return fail(rc);
    }
    sqlite3_busy_timeout(db, 1000);

    // Everything up to the schema check only reads, so a file that is moved aside stays as it was.
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw);
    if (rc != SQLITE_OK)
    {
        return fail(rc);
    }
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
    {
        return fail(rc);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok")
    {
        error = "integrity check failed: " + OneLine(verdict != nullptr ? verdict : "no answer");
        return OpenResult::Corrupt;
    }
    check.reset();

    if (OpenResult schema = CreateOrCheckSchema(error); schema != OpenResult::Ok)
    {
        return schema;
    }
    // WAL with synchronous=NORMAL: a commit is one append to the log, and a killed process loses nothing
    // committed; only a power cut can drop the last commits, never corrupt the file.
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
    Statement journal(raw);
    if (rc != SQLITE_OK)
    {
        return fail(rc);
    }
    rc = sqlite3_step(journal.get());
    if (rc != SQLITE_ROW)
    {
        return fail(rc);
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal")
    {
        error = "cannot switch to write-ahead logging";
        return OpenResult::Unavailable;
    }
    journal.reset();
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
    {
        return fail(rc);
    }

    if (OpenResult load = LoadValues(error); load != OpenResult::Ok)
    {
        return load;
    }
    return PrepareStatements(error) ? OpenResult::Ok : OpenResult::Unavailable;
}

SettingsStore::OpenResult SettingsStore::CreateOrCheckSchema(std::string& error)
{
    std::error_code code;
    const bool existed = std::filesystem::exists(path, code);
    auto query = [&](const char* sql, std::int64_t& out)
    {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        Statement statement(raw);
        if (rc == SQLITE_OK)
        {
            rc = sqlite3_step(statement.get());
        }
        if (rc == SQLITE_ROW)
        {
            out = sqlite3_column_int64(statement.get(), 0);
            return SQLITE_OK;
        }
        return rc;
    };
    auto fail = [&](int rc)
    {
        error = sqlite3_errmsg(db);
        return IsDamage(rc, existed) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };

    std::int64_t objects = 0;
    if (int rc = query("SELECT count(*) FROM sqlite_master", objects); rc != SQLITE_OK)
    {
        return fail(rc);
    }
    if (objects == 0)
    {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT "
            "ROWID;"
            "PRAGMA user_version = " +
            std::to_string(kSchemaVersion) + ";COMMIT;";
        if (int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        {
            OpenResult result = fail(rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
        return OpenResult::Ok;
    }

    std::int64_t version = 0;
    if (int rc = query("PRAGMA user_version", version); rc != SQLITE_OK)
    {
        return fail(rc);
    }
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &raw, nullptr);
    Statement probe(raw);
    if (rc != SQLITE_OK && IsDamage(rc, existed))
    {
        return fail(rc);
    }
    if (version != kSchemaVersion || rc != SQLITE_OK)
    {
        error = "not a settings store (schema version " + std::to_string(version) + ")";
        return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::LoadValues(std::string& error)
{
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &raw, nullptr);
    Statement select(raw);
    int skipped = 0;
    while (rc == SQLITE_OK && (rc = sqlite3_step(select.get())) == SQLITE_ROW)
    {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        const int kind = sqlite3_column_int(select.get(), 1);
        const int type = sqlite3_column_type(select.get(), 2);
        if (kind == kKindInt && type == SQLITE_INTEGER)
        {
            const std::int64_t value = sqlite3_column_int64(select.get(), 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            {
                values.emplace(std::move(key), static_cast<int>(value));
                rc = SQLITE_OK;
                continue;
            }
        }
        else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL))
        {
            // SQLite stores NaN as NULL.
            const float value = type == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(select.get(), 2));
            values.emplace(std::move(key), value);
            rc = SQLITE_OK;
            continue;
        }
        else if (kind == kKindString && type == SQLITE_TEXT)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 2));
            values.emplace(
                std::move(key),
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 2))));
            rc = SQLITE_OK;
            continue;
        }
        ++skipped;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE)
    {
        std::error_code code;
        error = sqlite3_errmsg(db);
        return IsDamage(rc, std::filesystem::exists(path, code)) ? OpenResult::Corrupt
                                                                 : OpenResult::Unavailable;
    }
    if (skipped > 0)
    {
        Log::Warning("Settings store {0}: skipped {1} unreadable entries", path.string(), skipped);
    }
    return OpenResult::Ok;
}

bool SettingsStore::PrepareStatements(std::string& error)
{
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&beginStatement, "BEGIN IMMEDIATE"},
        {&commitStatement, "COMMIT"},
        {&rollbackStatement, "ROLLBACK"},
        {&upsertStatement, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&deleteStatement, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAllStatement, "DELETE FROM settings"},
    };
    for (const auto& [slot, sql] : statements)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK)
        {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

void SettingsStore::CloseDatabase()
{
    for (sqlite3_stmt** statement : {&beginStatement, &commitStatement, &rollbackStatement, &upsertStatement,
                                     &deleteStatement, &deleteAllStatement})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db != nullptr)
    {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

template <typename T>
const T* SettingsStore::Find(std::string_view key) const
{
    const auto it = values.find(key);
    return it != values.end() ? std::get_if<T>(&it->second) : nullptr;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const
{
    std::lock_guard lock(mutex);
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const
{
    std::lock_guard lock(mutex);
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::lock_guard lock(mutex);
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void SettingsStore::Set(std::string_view key, Value value)
{
    std::lock_guard lock(mutex);
    auto it = values.find(key);
    if (it == values.end())
    {
        values.emplace(std::string(key), std::move(value));
    }
    else if (it->second == value)
    {
        return;  // unchanged: nothing to write
    }
    else
    {
        it->second = std::move(value);
    }
    if (!dirtyKeys.contains(key))
    {
        dirtyKeys.emplace(key);
    }
}

void SettingsStore::SetInt(std::string_view key, int value)
{
    Set(key, Value(value));
}

void SettingsStore::SetFloat(std::string_view key, float value)
{
    Set(key, Value(value));
}

void SettingsStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, Value(std::in_place_type<std::string>, value));
}

bool SettingsStore::HasKey(std::string_view key) const
{
    std::lock_guard lock(mutex);
    return values.contains(key);
}

void SettingsStore::DeleteKey(std::string_view key)
{
    std::lock_guard lock(mutex);
    const auto it = values.find(key);
    if (it == values.end())
    {
        return;
    }
    values.erase(it);
    if (!dirtyKeys.contains(key))
    {
        dirtyKeys.emplace(key);
    }
}

void SettingsStore::DeleteAll()
{
    std::lock_guard lock(mutex);
    values.clear();
    dirtyKeys.clear();
    clearAll = true;
}

bool SettingsStore::IsDirty() const
{
    std::lock_guard lock(mutex);
    return clearAll || !dirtyKeys.empty();
}

bool SettingsStore::StepStatement(sqlite3_stmt* statement, std::string& error)
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
    {
        error = sqlite3_errmsg(db);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SettingsStore::WriteDirty(std::string& error)
{
    if (clearAll && !StepStatement(deleteAllStatement, error))
    {
        return false;
    }
    for (const std::string& key : dirtyKeys)
    {
        const auto it = values.find(key);
        if (it == values.end())
        {
            if (clearAll)
            {
                continue;  // already gone with the rest
            }
            sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!StepStatement(deleteStatement, error))
            {
                return false;
            }
            continue;
        }
        sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&it->second))
        {
            sqlite3_bind_int(upsertStatement, 2, kKindInt);
            sqlite3_bind_int64(upsertStatement, 3, *number);
        }
        else if (const float* real = std::get_if<float>(&it->second))
        {
            sqlite3_bind_int(upsertStatement, 2, kKindFloat);
            sqlite3_bind_double(upsertStatement, 3, static_cast<double>(*real));
        }
        else
        {
            const auto& text = std::get<std::string>(it->second);
            sqlite3_bind_int(upsertStatement, 2, kKindString);
            sqlite3_bind_text(upsertStatement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (!StepStatement(upsertStatement, error))
        {
            return false;
        }
    }
    return true;
}

bool SettingsStore::Save()
{
    std::lock_guard lock(mutex);
    if (!clearAll && dirtyKeys.empty())
    {
        return true;
    }
    if (db == nullptr)
    {
        dirtyKeys.clear();
        clearAll = false;
        return true;
    }
    std::string error;
    if (!StepStatement(beginStatement, error))
    {
        Log::Error("Settings store {0}: save failed ({1}); changes are kept for the next save", path.string(),
                   error);
        return false;
    }
    if (!WriteDirty(error) || !StepStatement(commitStatement, error))
    {
        std::string ignored;
        if (sqlite3_get_autocommit(db) == 0)
        {
            StepStatement(rollbackStatement, ignored);
        }
        Log::Error("Settings store {0}: save failed ({1}); changes are kept for the next save", path.string(),
                   error);
        return false;
    }
    dirtyKeys.clear();
    clearAll = false;
    return true;
}

bool SettingsStore::SaveIfDirty()
{
    return IsDirty() ? Save() : true;
}

}  // namespace engine
