/*
 * Keeps int, float and string settings in a map in memory and writes the changed ones to an SQLite
 * file, one transaction per save. Opening loads the whole file, compares its save count with that
 * of a backup copy and falls back to the backup, an empty store, a read-only load or memory alone
 * when the file is damaged or cannot be written. Setters only change the map and mark the key
 * dirty; Save later turns the dirty keys into upserts and deletes. Once a store is open, one mutex
 * guards the map, the dirty keys and the connection. A background thread copies the file through
 * connections of its own.
 */
#include "engine/base/SettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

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
// 2 added store_info; a version 1 file is upgraded in place.
constexpr int kSchemaVersion = 2;

// Gives a prepared statement an owner, so the early returns below release it. A statement left
// alive would keep its connection from really closing.
struct StatementDeleter
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Faults that mean the file's content cannot be used, as opposed to the file being busy, read-only or the
// disk failing.
bool IsDamage(int code)
{
    // Extended result codes carry the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT, so the detailed variants count as damage as well.
    switch (code & 0xff)
    {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

// Appends to the whole name and leaves the extension alone: "a.db" with "-wal" gives "a.db-wal",
// which is the name SQLite itself uses for the log.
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
    // The stamp only resolves to a second, and rename would overwrite an existing file. A second
    // store moved within the same second therefore gets "-2", the next one "-3".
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
    // The store itself has moved by now, so a failure from here on no longer changes the result.
    // The log must take the target's new name to be found with it, and must not stay beside
    // whatever file is made at the old path next.
    if (std::filesystem::exists(WithSuffix(path, "-wal"), code))
    {
        std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(target, "-wal"), code);
    }
    // The -shm file is only an index of the log, which SQLite rebuilds, so dropping it loses no
    // data.
    std::filesystem::remove(WithSuffix(path, "-shm"), code);
    return target;
}

// The integrity report can run to one line per page; the log gets the start of it on one line.
std::string OneLine(std::string_view text)
{
    // The limit counts bytes of the input. Since each newline grows into two characters, the
    // returned line can be somewhat longer than 200.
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

// Commits recorded in a store file; 0 for a file from before the count was kept.
std::int64_t ReadSaves(sqlite3* db)
{
    // A version 1 file has no store_info table, so the prepare fails, the step is not tried and
    // the count stays 0. Finalizing the null statement is then a no-op.
    sqlite3_stmt* raw = nullptr;
    std::int64_t saves = 0;
    if (sqlite3_prepare_v2(db, "SELECT saves FROM store_info", -1, &raw, nullptr) == SQLITE_OK &&
        sqlite3_step(raw) == SQLITE_ROW)
    {
        saves = sqlite3_column_int64(raw, 0);
    }
    sqlite3_finalize(raw);
    return saves;
}

// -1 when there is no readable backup.
std::int64_t BackupSaves(const std::filesystem::path& backup)
{
    std::error_code code;
    if (!std::filesystem::is_regular_file(backup, code))
    {
        return -1;
    }
    sqlite3* db = nullptr;
    // -1 is below any real count, so the comparison in Open fails even for a store with 0 saves,
    // and an unreadable backup cannot displace it.
    std::int64_t saves = -1;
    if (sqlite3_open_v2(backup.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* raw = nullptr;
        // quick_check answers with the single row "ok" for a sound file and with a list of
        // problems otherwise. The count is only believed after that, so a damaged backup is not
        // preferred for its high number.
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr) == SQLITE_OK &&
            sqlite3_step(raw) == SQLITE_ROW && sqlite3_column_text(raw, 0) != nullptr &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))) == "ok")
        {
            saves = ReadSaves(db);
        }
        sqlite3_finalize(raw);
    }
    // SQLite usually hands out a connection even when the open fails, so it is closed on both
    // paths; null is accepted.
    sqlite3_close_v2(db);
    return saves;
}

// A read-only descriptor is enough, because the flush covers the file's data whichever descriptor
// wrote it. False means the data may not have reached the disk.
bool SyncFile(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

// Online backup into a new file, renamed over the old copy only once complete, so a crash during the
// copy keeps the previous backup.
bool WriteBackup(const std::filesystem::path& source, const std::filesystem::path& target, std::string& error)
{
    const std::filesystem::path partial = WithSuffix(target, "-new");
    std::error_code code;
    // A leftover from an interrupted copy would otherwise be opened as an existing database
    // instead of a new one.
    std::filesystem::remove(partial, code);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
    {
        sqlite3_busy_timeout(from, 1000);
        rc = sqlite3_open_v2(partial.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    if (rc == SQLITE_OK)
    {
        // A partial copy is thrown away whole, so it needs no journal; one sync before the rename below
        // makes the copy durable instead of the four that a journalled write costs.
        rc = sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
    {
        sqlite3_backup* copy = sqlite3_backup_init(to, "main", from, "main");
        if (copy == nullptr)
        {
            rc = sqlite3_errcode(to);
        }
        else
        {
            // -1 copies all pages in a single step. A completed step returns SQLITE_DONE, not
            // SQLITE_OK, so the result of finish then decides; any other step code is kept as the
            // failure. Finish is called either way, since it releases the copy.
            rc = sqlite3_backup_step(copy, -1);
            const int finished = sqlite3_backup_finish(copy);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc != SQLITE_OK)
    {
        // The text has to be fetched before the connections close, as they own it. The target is
        // asked first, then the source, and the bare code serves when neither connection exists.
        error = to != nullptr && sqlite3_errcode(to) != SQLITE_OK ? sqlite3_errmsg(to)
                : from != nullptr                                 ? sqlite3_errmsg(from)
                                                                  : sqlite3_errstr(rc);
    }
    // Both connections are closed before the flush and the rename, so nothing still has the
    // partial file open when it takes the backup's name.
    sqlite3_close_v2(to);
    sqlite3_close_v2(from);
    if (rc == SQLITE_OK && !SyncFile(partial))
    {
        error = "cannot flush " + partial.string() + " to the disk";
        rc = SQLITE_IOERR;
    }
    if (rc == SQLITE_OK)
    {
        std::filesystem::rename(partial, target, code);
        if (code)
        {
            error = code.message();
            rc = SQLITE_IOERR;
        }
    }
    if (rc != SQLITE_OK)
    {
        std::filesystem::remove(partial, code);
    }
    return rc == SQLITE_OK;
}

// Both pointers refer to the same store: owned keeps it alive, and store lets readers reach it
// without the lock. They are changed together under the mutex.
struct CurrentSlot
{
    std::mutex mutex;
    std::unique_ptr<SettingsStore> owned;
    std::atomic<SettingsStore*> store{nullptr};
};

CurrentSlot& Slot()
{
    // A local static is built on first use, and the language makes that initialisation
    // thread-safe, so the slot is ready even for a caller running during start-up.
    static CurrentSlot slot;
    return slot;
}

}  // namespace

// The result is not null. Trouble is reported through the log and NotSavedReason, and a store with
// an empty path and no connection is one that lives in memory only.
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
    if (result == OpenResult::Ok)
    {
        // A store behind its own backup lost commits (its write-ahead log, or it was replaced by an
        // older copy): the backup holds more of the player's progress.
        const std::int64_t backupSaves = BackupSaves(BackupPath(path));
        // Example: the store was deleted and its backup records 12 saves. OpenDatabase has just
        // made a file with 0 saves, and 12 > 0, so the new files are removed and the restore below
        // finds nothing to move aside. The connection is closed first because it holds those files
        // open.
        if (backupSaves > store->saves && store->fresh)
        {
            // Only just created by this open: nothing of the player's to keep aside.
            store->CloseDatabase();
            for (const char* suffix : {"", "-wal", "-shm"})
            {
                std::filesystem::remove(WithSuffix(path, suffix), code);
            }
        }
        // Reporting the store as Corrupt sends it down the same move-aside and restore path as a
        // damaged file. Equal counts keep the store.
        if (backupSaves > store->saves)
        {
            error = store->fresh ? "it is missing"
                                 : "it is older than its backup (" + std::to_string(store->saves) +
                                       " saves against " + std::to_string(backupSaves) + ")";
            result = OpenResult::Corrupt;
        }
    }
    if (result == OpenResult::Corrupt)
    {
        // Copied now, because the later calls to OpenDatabase write their own failures into error.
        const std::string reason = error;
        store->CloseDatabase();
        std::string moveError;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // present and is moved out of the way.
        const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, code));
        const auto aside = present ? MoveAside(path, moveError) : std::filesystem::path();
        if (present && aside.empty())
        {
            // The restore would replace the file that could not be moved, so it is not tried. The
            // session starts without values, and the empty path keeps Save away from the file.
            store->values.clear();
            store->notSaved = "the store " + path.string() + " is unreadable (" + reason +
                              ") and could not be moved aside (" + moveError + ")";
            Log::Error("Settings store {0}: progress will not be saved: {1}", path.string(), store->notSaved);
            store->path.clear();
            return store;
        }
        const std::string movedText =
            present ? "moved it to " + aside.string() : std::string("nothing to move aside");
        std::string restoreError;
        const auto restored = store->RestoreBackup(restoreError);
        // The restored copy goes through the same checks as any other store, and this open also
        // loads its values.
        if (!restored.empty() && (result = store->OpenDatabase(error)) == OpenResult::Ok)
        {
            Log::Error("Settings store {0} is unusable ({1}); {2} and restored the backup {3} ({4} settings)",
                       path.string(), reason, movedText, restored.string(), store->values.size());
        }
        else
        {
            if (!restored.empty())
            {
                restoreError = "the backup is unusable too (" + error + ")";
                store->CloseDatabase();
                std::string ignored;
                MoveAside(path, ignored);
            }
            // RestoreBackup returns an empty path both when there is no backup and when copying
            // failed; only the second sets an error text, which tells the two apart here.
            const std::string why = restoreError.empty() ? "no backup to restore" : restoreError;
            result = store->OpenDatabase(error);
            if (result == OpenResult::Ok)
            {
                Log::Error("Settings store {0} is unusable ({1}); {2}; {3}, so progress was reset",
                           path.string(), reason, movedText, why);
            }
        }
    }
    // Unavailable means the file could not be opened or read in the normal way, with no sign of
    // damage. If a plain read still yields the values, the case becomes Unwritable and the values
    // are kept.
    if (result == OpenResult::Unavailable && store->ReadWithoutWriting())
    {
        error = "cannot write it (" + error + ")";
        result = OpenResult::Unwritable;
    }
    if (result == OpenResult::Unwritable)
    {
        // What the file holds is still the player's progress: play on with it, say it will not last.
        store->CloseDatabase();
        store->notSaved = error;
        Log::Error("Settings store {0}: progress will not be saved: {1}", path.string(), error);
        // With no path and no connection, Save takes its memory-only branch. The messages above
        // needed the path, so it is cleared last.
        store->path.clear();
    }
    else if (result != OpenResult::Ok)
    {
        store->CloseDatabase();
        store->notSaved = "cannot open it (" + error + ")";
        Log::Error("Settings store {0}: progress will not be saved: {1}; settings are kept in memory only",
                   path.string(), store->notSaved);
        store->values.clear();
        store->path.clear();
    }
    return store;
}

std::filesystem::path SettingsStore::BackupPath(const std::filesystem::path& storePath)
{
    return WithSuffix(storePath, ".backup");
}

// A store in WAL mode cannot even be read where its side files cannot be made (a read-only folder); read
// as unchanging it still gives the player's progress for the session.
bool SettingsStore::ReadWithoutWriting()
{
    // The failed open may have left a connection behind, and the open below would overwrite its
    // pointer.
    CloseDatabase();
    values.clear();
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code))
    {
        return false;
    }
    std::string uri = "file:";
    for (const char c : path.string())
    {
        // These three characters have a meaning of their own in a URI. '#' is 0x23, so "a#1.db"
        // becomes "a%231.db"; unescaped, the name would end at the '#'.
        if (c == '%' || c == '?' || c == '#')
        {
            constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(c >> 4) & 0xf];
            uri += kHex[c & 0xf];
        }
        else
        {
            uri += c;
        }
    }
    // immutable=1 promises SQLite that the file will not change, so it takes no locks and makes no
    // side files.
    uri += "?immutable=1";
    std::string error;
    // The chain stops at the first failure. A database without tables (fresh) counts as one too,
    // since it has no values to offer. The connection is closed in either case; on success only
    // the loaded values remain.
    bool ok = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK &&
              CreateOrCheckSchema(error) == OpenResult::Ok && !fresh && LoadValues(error) == OpenResult::Ok;
    if (!ok)
    {
        values.clear();
    }
    CloseDatabase();
    return ok;
}

// Copied beside the store first and renamed into place, so the store path never holds half a copy.
std::filesystem::path SettingsStore::RestoreBackup(std::string& error)
{
    // An empty result with no error text means there is no backup. The backup is copied and not
    // moved, so it outlives a restore that fails.
    const std::filesystem::path backupPath = BackupPath(path);
    std::error_code code;
    if (!std::filesystem::is_regular_file(backupPath, code))
    {
        return {};
    }
    const std::filesystem::path partial = WithSuffix(path, ".restoring");
    std::filesystem::copy_file(backupPath, partial, std::filesystem::copy_options::overwrite_existing, code);
    if (!code)
    {
        std::filesystem::rename(partial, path, code);
    }
    if (code)
    {
        // The message is built before the clean-up, because remove reuses code.
        error = "the backup could not be copied (" + code.message() + ")";
        std::filesystem::remove(partial, code);
        return {};
    }
    return backupPath;
}

// Without a path or a connection, values can be set and read as usual, and Save merely drops the
// dirty marks and reports success.
std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory()
{
    return std::unique_ptr<SettingsStore>(new SettingsStore());
}

// The reference stays good until the store is replaced through Install and the caller of Install
// destroys the old one.
SettingsStore& SettingsStore::Current()
{
    CurrentSlot& slot = Slot();
    // The usual path takes no lock. Acquire pairs with the release stores in this method and in
    // Install, so a thread that sees the pointer also sees the finished store behind it.
    if (SettingsStore* store = slot.store.load(std::memory_order_acquire))
    {
        return *store;
    }
    SettingsStore* store = nullptr;
    bool madeNow = false;
    {
        std::lock_guard lock(slot.mutex);
        // Checked again under the lock, because another thread may have filled the slot since the
        // load above. Of two threads racing here, one makes the store and logs the warning; the
        // other just uses it.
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

// Hands the previous store back to the caller, who decides when it is destroyed, outside this
// lock. Installing null empties the slot, and the next call to Current makes a store in memory.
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
    // The copy's connection must be gone first: SQLite folds the log into the file when the last
    // connection closes.
    WaitForBackup();
    CloseDatabase();
}

// Starts at most one backup per store object, because a shared future stays valid after its result
// has been read. Does nothing for a store without a connection.
void SettingsStore::StartBackup()
{
    std::lock_guard lock(mutex);
    // A store never saved holds nothing a backup could give back (an older backup with more saves
    // would have been restored at open), so the copy and its sync are spared.
    if (db == nullptr || backup.valid() || saves == 0)
    {
        return;
    }
    // Its own connections: a reader beside the writer in WAL mode, so saves go on during the copy.
    backup =
        std::async(std::launch::async,
                   [source = path, target = BackupPath(path)]
                   {
                       // Works on its own copies of the two paths and touches neither the store's
                       // members nor its mutex, so it cannot hold up a save.
                       std::string error;
                       if (!WriteBackup(source, target, error))
                       {
                           Log::Warning("Settings store {0}: the backup {1} was not written ({2})",
                                        source.string(), target.string(), error);
                           return false;
                       }
                       Log::Info("Settings store {0}: backed up to {1}", source.string(), target.string());
                       return true;
                   })
            .share();
}

// Copies the future under the lock and waits outside it, so settings can be read and saved during
// the copy. False means that no backup was started or that it failed.
bool SettingsStore::WaitForBackup()
{
    std::shared_future<bool> pending;
    {
        std::lock_guard lock(mutex);
        pending = backup;
    }
    return pending.valid() && pending.get();
}

// Returns a copy, since a save on another thread may rewrite the text. It is empty when no failure
// stands; a successful commit clears it.
std::string SettingsStore::NotSavedReason() const
{
    std::lock_guard lock(mutex);
    return notSaved;
}

// Expects no open connection. After a failure the connection may still be open, and the caller has
// to call CloseDatabase. Values are loaded before the file is first written, so an Unwritable
// result still leaves them in memory for Open to use.
SettingsStore::OpenResult SettingsStore::OpenDatabase(std::string& error)
{
    values.clear();
    saves = 0;
    fresh = false;
    std::error_code code;
    const auto status = std::filesystem::status(path, code);
    if (std::filesystem::exists(status))
    {
        // SQLite would take an empty file for a new store, and the player's progress would reset unseen.
        if (status.type() == std::filesystem::file_type::directory)
        {
            error = "a folder is in its place";
            return OpenResult::Corrupt;
        }
        if (status.type() != std::filesystem::file_type::regular)
        {
            error = "it is not a regular file";
            return OpenResult::Corrupt;
        }
        if (std::filesystem::file_size(path, code) == 0 && !code)
        {
            error = "the file is empty";
            return OpenResult::Corrupt;
        }
    }
    auto fail = [&](int rc)
    {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };

    // NOMUTEX turns off SQLite's own locking of the connection, so each use of db after opening
    // has to happen under the store's mutex.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        return fail(rc);
    }
    sqlite3_busy_timeout(db, 1000);

    // Everything up to PrepareForWriting only reads, so a file that is moved aside stays as it was.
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
    // A statement that has not run to its end keeps its read transaction open, and the journal
    // mode cannot be changed during one.
    check.reset();

    if (OpenResult schema = CreateOrCheckSchema(error); schema != OpenResult::Ok)
    {
        return schema;
    }
    if (!fresh)
    {
        if (OpenResult load = LoadValues(error); load != OpenResult::Ok)
        {
            return load;
        }
        saves = ReadSaves(db);
    }
    if (OpenResult write = PrepareForWriting(error); write != OpenResult::Ok)
    {
        return write;
    }
    // Must come after PrepareForWriting: a statement cannot be prepared against a table that does
    // not exist yet.
    return PrepareStatements(error) ? OpenResult::Ok : OpenResult::Unavailable;
}

// Switches to the write-ahead log, creates or upgrades the tables and commits once, so that a store
// which cannot be written is known now and not at the first save.
SettingsStore::OpenResult SettingsStore::PrepareForWriting(std::string& error)
{
    // Unlike the reading steps, a fault here that is not damage gives Unwritable, which tells Open
    // that the values are already loaded and worth keeping.
    auto fail = [&](int rc)
    {
        error = sqlite3_errmsg(db);
        return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unwritable;
    };
    if (sqlite3_db_readonly(db, "main") == 1)
    {
        error = "the file is read-only";
        return OpenResult::Unwritable;
    }
    // WAL with synchronous=NORMAL: a commit is one append to the log, and a killed process loses nothing
    // committed; only a power cut can drop the last commits, never corrupt the file.
    // A store just created holds nothing of the player's yet: setting it up need not wait for the disk.
    if (fresh)
    {
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr);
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
        return OpenResult::Unwritable;
    }
    journal.reset();
    auto normalSync = [&]
    {
        return sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    };
    // An existing store gets its sync level before the commit below. A fresh one gets it only
    // afterwards, so that its set-up commit skips the disk sync.
    if (!fresh && (rc = normalSync()) != SQLITE_OK)
    {
        return fail(rc);
    }
    // One script serves a new file and a version 1 file, as each step does nothing where its
    // result already exists. The INSERT adds the single count row only to an empty table. Setting
    // saves to itself keeps the count but forces a real write. The value column has no declared
    // type, so integers, reals and text are stored as bound.
    const std::string prepare =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
        "WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS store_info (saves INTEGER NOT NULL);"
        "INSERT INTO store_info (saves) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM store_info);"
        "UPDATE store_info SET saves = saves;"
        "PRAGMA user_version = " +
        std::to_string(kSchemaVersion) + ";COMMIT;";
    rc = sqlite3_exec(db, prepare.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
    {
        // The message is taken before the rollback can replace it. SQLite ends the transaction by
        // itself on some errors; autocommit is 0 only while one is still open.
        const OpenResult result = fail(rc);
        if (sqlite3_get_autocommit(db) == 0)
        {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return result;
    }
    if (fresh && (rc = normalSync()) != SQLITE_OK)
    {
        return fail(rc);
    }
    return OpenResult::Ok;
}

SettingsStore::OpenResult SettingsStore::CreateOrCheckSchema(std::string& error)
{
    // Reads one integer from the first row. SQLITE_OK means out was set; a query without a row
    // returns SQLITE_DONE, which the callers treat as a failure.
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
        return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    };

    std::int64_t objects = 0;
    if (int rc = query("SELECT count(*) FROM sqlite_master", objects); rc != SQLITE_OK)
    {
        return fail(rc);
    }
    // A database without tables, such as a file SQLite has just created, is reported as fresh and
    // is not checked for a version.
    if (objects == 0)
    {
        fresh = true;  // the tables are made with the first commit
        return OpenResult::Ok;
    }

    std::int64_t version = 0;
    if (int rc = query("PRAGMA user_version", version); rc != SQLITE_OK)
    {
        return fail(rc);
    }
    sqlite3_stmt* raw = nullptr;
    // Preparing without stepping is enough to learn whether the table and its three columns exist.
    const int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &raw, nullptr);
    Statement probe(raw);
    if (rc != SQLITE_OK && IsDamage(rc))
    {
        return fail(rc);
    }
    // SQLite reports version 0 for a file that never set one, as another program's database may.
    // With kSchemaVersion at 2, versions 1 and 2 pass and 3 is refused, so a layout this code does
    // not know is not written to.
    if (version < 1 || version > kSchemaVersion || rc != SQLITE_OK)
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
    // rc drives the loop: each handled row sets it back to SQLITE_OK so that the next step runs.
    // The loop leaves with SQLITE_DONE at the end of the table or with the error that stopped it.
    while (rc == SQLITE_OK && (rc = sqlite3_step(select.get())) == SQLITE_ROW)
    {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        // The byte count is asked for after the text, so it is the length in UTF-8, and a key with
        // a zero byte inside is kept whole.
        std::string key(keyText != nullptr ? keyText : "",
                        static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        const int kind = sqlite3_column_int(select.get(), 1);
        const int type = sqlite3_column_type(select.get(), 2);
        if (kind == kKindInt && type == SQLITE_INTEGER)
        {
            const std::int64_t value = sqlite3_column_int64(select.get(), 2);
            // SQLite integers have 64 bits. A stored 3000000000 does not fit a 32-bit int, so the
            // row falls through to the skipped count and is not cut down to a wrong number.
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
        // Reached when the kind and the stored type disagree, the kind is unknown or the integer
        // is out of range. The row stays in the file, and a getter returns its default for that
        // key.
        ++skipped;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE)
    {
        error = sqlite3_errmsg(db);
        return IsDamage(rc) ? OpenResult::Corrupt : OpenResult::Unavailable;
    }
    if (skipped > 0)
    {
        Log::Warning("Settings store {0}: skipped {1} unreadable entries", path.string(), skipped);
    }
    return OpenResult::Ok;
}

bool SettingsStore::PrepareStatements(std::string& error)
{
    // Each statement goes into a member and is reused by every save. If one fails, those already
    // prepared stay in their members until CloseDatabase finalizes them.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&beginStatement, "BEGIN IMMEDIATE"},
        {&commitStatement, "COMMIT"},
        {&rollbackStatement, "ROLLBACK"},
        {&upsertStatement, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&deleteStatement, "DELETE FROM settings WHERE key = ?1"},
        {&deleteAllStatement, "DELETE FROM settings"},
        {&countSaveStatement, "UPDATE store_info SET saves = saves + 1"},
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

// Can be called again, or after an open that got only part of the way, since null statements and a
// null connection are skipped. Values, dirty marks, path and count are left alone, which
// RecreateIfRemoved depends on.
void SettingsStore::CloseDatabase()
{
    // Statements go first: sqlite3_close_v2 keeps a connection alive for as long as one of them
    // exists.
    for (sqlite3_stmt** statement : {&beginStatement, &commitStatement, &rollbackStatement, &upsertStatement,
                                     &deleteStatement, &deleteAllStatement, &countSaveStatement})
    {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db != nullptr)
    {
        // A store that has recorded no save holds only its empty tables: folding its log into the file at
        // close would cost three disk syncs for nothing of the player's. The log is read back at the next
        // open; should a power cut take it, the store is simply made again. Any save counts in the same
        // commit, so a log holding the player's progress is always folded in.
        if (saves == 0)
        {
            sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

// Call with the mutex held, and do not use the pointer after releasing it. Null means that the key
// is absent or holds another type; nothing is converted, so GetInt on a key stored as a float
// returns the default.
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

// Changes memory and marks the key; the file is untouched until Save. The comparison includes the
// type, so setting the float 1.0 over the int 1 is a change and replaces the type as well. NaN
// equals nothing, itself included, so setting it marks the key each time.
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
    // Looking up first avoids building a string for a key that is already marked.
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

// The key leaves values but enters dirtyKeys, and that combination is how WriteDirty knows to
// delete the row. Deleting an unknown key changes nothing.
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

// Earlier dirty marks can go, because the flag stands for deleting every row. Keys set afterwards
// are marked again: DeleteAll and then SetInt("a", 1) saves a table with just "a".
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
    // The flag counts by itself, as DeleteAll leaves dirtyKeys empty.
    return clearAll || !dirtyKeys.empty();
}

// Runs a prepared statement once and makes it ready for the next use, whether or not it succeeded.
bool SettingsStore::StepStatement(sqlite3_stmt* statement, std::string& error)
{
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
    {
        // Read before the reset below, which may change the connection's message.
        error = sqlite3_errmsg(db);
    }
    sqlite3_reset(statement);
    // Text is bound without a copy, so the bindings are dropped here before the strings they point
    // to can change.
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

// Has to run inside the transaction that Save opens. It leaves the dirty marks as they are, so
// after a failure and rollback the next save writes the same changes again.
bool SettingsStore::WriteDirty(std::string& error)
{
    // The count rises in the same commit as the settings, so it cannot get ahead of them or fall
    // behind. Open relies on that when it compares the store with its backup.
    if (!StepStatement(countSaveStatement, error))
    {
        return false;
    }
    // Has to come before the upserts, or it would wipe the rows they write.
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
            // SQLITE_STATIC makes SQLite use the key's own bytes. They stay put, because dirtyKeys
            // is not changed during the loop.
            sqlite3_bind_text(deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (!StepStatement(deleteStatement, error))
            {
                return false;
            }
            continue;
        }
        sqlite3_bind_text(upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        // The kind is stored beside the value so that loading can restore the exact type, even for
        // a NaN float, which arrives in the table as NULL.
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

// True means that nothing is left to write, which includes a store without a file. On failure the
// dirty marks stay, so calling again retries the same changes.
bool SettingsStore::Save()
{
    std::lock_guard lock(mutex);
    if (!clearAll && dirtyKeys.empty())
    {
        return true;
    }
    // An empty path marks a memory-only store. The values remain readable and notSaved keeps its
    // reason; only the marks are dropped.
    if (db == nullptr && path.empty())
    {
        dirtyKeys.clear();
        clearAll = false;
        return true;
    }
    // Comes before the transaction, because it may replace the connection with all its statements
    // and mark every key dirty.
    if (!RecreateIfRemoved())
    {
        return false;
    }
    std::string error;
    // BEGIN IMMEDIATE takes the write lock at once, waiting up to the 1000 ms busy timeout. If it
    // fails, no transaction is open and there is nothing to roll back.
    if (!StepStatement(beginStatement, error))
    {
        Log::Error("Settings store {0}: save failed ({1}); changes are kept for the next save", path.string(),
                   error);
        notSaved = "the last save failed (" + error + ")";
        return false;
    }
    if (!WriteDirty(error) || !StepStatement(commitStatement, error))
    {
        std::string ignored;
        // A commit that fails, for instance on a busy file, can leave the transaction open, and
        // the next BEGIN would then be refused. The rollback's own error goes to ignored so that
        // the log names the first cause.
        if (sqlite3_get_autocommit(db) == 0)
        {
            StepStatement(rollbackStatement, ignored);
        }
        Log::Error("Settings store {0}: save failed ({1}); changes are kept for the next save", path.string(),
                   error);
        notSaved = "the last save failed (" + error + ")";
        return false;
    }
    // Follows the count just committed in store_info. The marks are cleared only now, after the
    // commit has succeeded.
    ++saves;
    dirtyKeys.clear();
    clearAll = false;
    notSaved.clear();
    return true;
}

// A removed file (or data folder) would take the commits into an unlinked inode, lost at exit: start a new
// file there and write everything held in memory into it.
bool SettingsStore::RecreateIfRemoved()
{
    std::error_code code;
    // If the check itself fails, say for lack of permission, the file is taken to be there still.
    // A null connection means that an earlier attempt to make the store again failed, so each save
    // tries once more.
    if (db != nullptr && (std::filesystem::exists(path, code) || code))
    {
        return true;
    }
    CloseDatabase();
    // OpenDatabase clears values, so they are held aside and put back whatever its result.
    // Anything it loaded from a file that has since appeared at the path is discarded.
    auto held = std::move(values);
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path(), code);
    }
    std::string error;
    const OpenResult result = OpenDatabase(error);
    values = std::move(held);
    if (result != OpenResult::Ok)
    {
        // The path and the dirty marks are kept, unlike after a failed Open, so the next save can
        // try again.
        CloseDatabase();
        notSaved = "the store was removed and could not be made again (" + error + ")";
        Log::Error("Settings store {0}: progress will not be saved: {1}", path.string(), notSaved);
        return false;
    }
    // Deleting all rows and then writing every held key makes the file match memory exactly.
    // Pending deletes need no marks of their own, since their rows go with the rest.
    clearAll = true;
    dirtyKeys.clear();
    for (const auto& entry : values)
    {
        dirtyKeys.insert(entry.first);
    }
    Log::Warning(
        "Settings store {0} was removed while the game ran; writing the {1} settings held in memory "
        "to a new store",
        path.string(), values.size());
    return true;
}

bool SettingsStore::SaveIfDirty()
{
    // The lock is released between the two calls, but Save looks at the marks again under its own.
    return IsDirty() ? Save() : true;
}

}  // namespace engine
