/*
 * Tests a typed key-value store kept in an SQLite file, with most tests ending in a reopen, since
 * only that shows what reached the disk. Sets are visible at once in memory, Save commits them,
 * and closing may fold SQLite's write-ahead log into the main file. Many tests damage, remove or
 * block the file and then expect Open to move it aside, restore the backup, start fresh or go on
 * in memory, with the outcome told in the log. Where a crash or missing permissions matter, a
 * forked child does the work and reports by exit code or pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "tests/support/TestPaths.h"

namespace engine
{
namespace
{

namespace fs = std::filesystem;

// Gives each test a folder of its own, which TearDown removes. Reopen opens the same path again
// without closing anything, so a test has to drop its previous store first if it wants to see the
// state after a close.
class SettingsStoreTest : public ::testing::Test
{
protected:
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<SettingsStore> Reopen() { return SettingsStore::Open(file); }

    // Files beside the store whose names start with "settings.db.corrupt-".
    std::vector<fs::path> AsideFiles() const
    {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
        {
            const std::string name = entry.path().filename().string();
            // A log moved along with its store has the same prefix and ends in "-wal"; leaving it
            // out makes one moved store count as one.
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal"))
            {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Must stay declared before file, because members are initialised in declaration order and
    // file is built from dir.
    fs::path dir = testsupport::MakeTempDir("settings-store");
    fs::path file = dir / "settings.db";
};

// Reads in binary so that the bytes can be compared exactly. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Works through a connection of its own, so the store under test does not know about the change.
// If the file does not exist, sqlite3_open creates it, which two of the damage cases use to build
// a foreign database.
void ExecSql(const fs::path& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, ValuesAndTheirTypesSurviveAReopen)
{
    {
        auto store = Reopen();
        ASSERT_TRUE(store->IsFileBacked());
        store->SetInt("Coins", -2'147'483'647 - 1);
        store->SetFloat("Volume", 0.1f);
        // SQLite stores a bound NaN as NULL, so this value checks that the store can still tell it
        // from a missing one.
        store->SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("Name", "Дорога → 1");
        store->SetString("Empty", "");
        // The length is given because construction from a plain C string would stop at the zero
        // byte and keep only "a".
        store->SetString("Zero", std::string("a\0b", 3));
        store->SetInt("Retyped", 5);
        // The second set changes the kind as well as the value; after the reopen the key must be
        // text only, and GetInt must fall back to its default.
        store->SetString("Retyped", "now text");
        EXPECT_TRUE(store->Save());
        EXPECT_FALSE(store->IsDirty());
    }
    auto store = Reopen();
    EXPECT_EQ(store->GetInt("Coins"), -2'147'483'647 - 1);
    EXPECT_EQ(store->GetFloat("Volume"), 0.1f);
    EXPECT_TRUE(std::isnan(store->GetFloat("Nan")));
    EXPECT_EQ(store->GetString("Name"), "Дорога → 1");
    EXPECT_TRUE(store->HasKey("Empty"));
    // A stored empty string counts as a value, so the default must not replace it.
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_EQ(store->GetString("Zero"), std::string("a\0b", 3));
    EXPECT_EQ(store->GetString("Retyped"), "now text");

    // A key read as another type gives the caller's default.
    EXPECT_EQ(store->GetFloat("Coins", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("Coins", "none"), "none");
    EXPECT_EQ(store->GetInt("Volume", 3), 3);
    EXPECT_EQ(store->GetInt("Retyped", -1), -1);
    EXPECT_EQ(store->GetInt("Missing", 42), 42);
    EXPECT_FALSE(store->HasKey("Missing"));
}

TEST_F(SettingsStoreTest, WritesAreVisibleAtOnceButOnlySaveMakesThemLast)
{
    {
        auto store = Reopen();
        store->SetInt("Saved", 1);
        ASSERT_TRUE(store->Save());
        store->SetInt("Saved", 2);
        store->SetString("Unsaved", "x");
        EXPECT_EQ(store->GetInt("Saved"), 2);
        EXPECT_EQ(store->GetString("Unsaved"), "x");
        EXPECT_TRUE(store->IsDirty());
    }  // dropped without Save, like a crash
    {
        // Had the destructor saved pending changes, this would read 2 and find the "Unsaved" key;
        // the last committed value is 1.
        auto store = Reopen();
        EXPECT_EQ(store->GetInt("Saved"), 1);
        EXPECT_FALSE(store->HasKey("Unsaved"));
        store->SetInt("Saved", 3);
        EXPECT_TRUE(store->SaveIfDirty());
        EXPECT_FALSE(store->IsDirty());
    }
    EXPECT_EQ(Reopen()->GetInt("Saved"), 3);
}

// Folding the log into the file costs the disk syncs of a close: a store that never recorded a save skips
// it and is read back from its log, while the player's saves always reach the file itself.
TEST_F(SettingsStoreTest, OnlyAStoreHoldingSavesFoldsItsLogIntoTheFileAtClose)
{
    // The returned store is destroyed at once, so this is a full open and close without a save.
    Reopen().reset();
    // SQLite by default checkpoints and deletes the log when the last connection closes, so a log
    // still present shows that the close skipped that step.
    EXPECT_TRUE(fs::exists(dir / "settings.db-wal"));
    Reopen().reset();  // opened again from its log, still without a save
    EXPECT_TRUE(fs::exists(dir / "settings.db-wal"));
    {
        auto store = Reopen();
        EXPECT_FALSE(store->HasKey("Coins"));
        store->SetInt("Coins", 5);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_FALSE(fs::exists(dir / "settings.db-wal"));
    // Copying only the main file proves that the value is in it, because the copy has no log to
    // read from.
    fs::copy_file(file, dir / "alone.db");  // the file without any side file
    EXPECT_EQ(SettingsStore::Open(dir / "alone.db")->GetInt("Coins"), 5);
    Reopen().reset();  // a store with saves, opened and closed without one, is folded in again
    EXPECT_FALSE(fs::exists(dir / "settings.db-wal"));
    EXPECT_EQ(Reopen()->GetInt("Coins"), 5);
}

TEST_F(SettingsStoreTest, DeletesPersist)
{
    {
        auto store = Reopen();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetString("c", "3");
        ASSERT_TRUE(store->Save());
        store->DeleteKey("a");
        // Deleting an unknown key must do no harm, and the save after it must still succeed.
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("a"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Reopen();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_EQ(store->GetString("c"), "3");
        // Order matters within one save: the wipe must come before "d" in the file too, or the new
        // key would be lost with the old ones.
        store->DeleteAll();
        store->SetInt("d", 4);  // written after the wipe, in the same save
        EXPECT_FALSE(store->HasKey("b"));
        ASSERT_TRUE(store->Save());
    }
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("d"), 4);
}

TEST_F(SettingsStoreTest, SaveWritesOnlyTheChangedKeys)
{
    auto store = Reopen();
    store->SetInt("Untouched", 1);
    store->SetInt("Changed", 1);
    ASSERT_TRUE(store->Save());
    // Another writer changes a row behind the store's back; a save of other keys must not overwrite it.
    ExecSql(file, "UPDATE settings SET value = 99 WHERE key = 'Untouched'");
    store->SetInt("Changed", 2);
    // Were this to count as a change, the save would write 1 over the 99 that the other connection
    // put there.
    store->SetInt("Untouched", 1);  // same value: not a change
    ASSERT_TRUE(store->Save());
    // The store's own memory still holds 1 for "Untouched", so only a new store can show what the
    // file contains.
    store.reset();
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetInt("Untouched"), 99);
    EXPECT_EQ(reopened->GetInt("Changed"), 2);
}

TEST_F(SettingsStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts)
{
    // The damage functions are lambdas without captures, which convert to plain function pointers;
    // the path therefore comes in as an argument.
    struct Case
    {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
        {"an empty file",
         [](const fs::path& f)
         {
             WriteAll(f, "");
         }},
        {"garbage bytes",
         [](const fs::path& f)
         {
             WriteAll(f, std::string(5000, '\x5a') + "not a database at all");
         }},
        {"another program's database",
         [](const fs::path& f)
         {
             ExecSql(f, "CREATE TABLE scores (name TEXT, points INTEGER)");
         }},
        {"a newer schema version",
         [](const fs::path& f)
         {
             // Builds the expected table but with a higher user_version, so only the version can
             // be the reason for refusing the file.
             ExecSql(f,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                     "WITHOUT ROWID; PRAGMA user_version = 7");
         }},
        {"damaged pages",
         [](const fs::path& f)
         {
             {
                 auto store = SettingsStore::Open(f);
                 for (int i = 0; i < 2000; ++i)
                 {
                     store->SetString("key" + std::to_string(i), std::string(100, 'v'));
                 }
                 store->Save();
             }
             // Moves all rows into the main file. Pages left in the log would take precedence over
             // the bytes overwritten below.
             ExecSql(f, "PRAGMA wal_checkpoint(TRUNCATE)");
             std::string bytes = ReadAll(f);
             ASSERT_GT(bytes.size(), 20'000u);
             // With 4096-byte pages this overwrites the second and third page apart from the first
             // 8 bytes of the second. The file header on the first page stays whole, so the damage
             // is not visible from the header alone. The size check above keeps the range inside
             // the file.
             for (std::size_t i = 4096 + 8; i < 12'288; ++i)
             {
                 bytes[i] = static_cast<char>(i * 7);
             }
             WriteAll(f, bytes);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, as old files moved aside would upset the count of
        // one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(file);
        const std::string damagedBytes = ReadAll(file);

        // Capturing starts after the damage, because that step may open a store itself and only
        // the messages of the reopen are to be counted.
        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsFileBacked());
        // The whole recovery is reported as one error, which says both where the file went and
        // that nothing could be restored.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("moved it to")) << (log.Texts().empty() ? "" : log.Texts().front());
        EXPECT_TRUE(log.Contains("no backup to restore, so progress was reset"));
        EXPECT_FALSE(store->HasKey("key0"));

        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
        EXPECT_TRUE(ReadAll(aside[0]) == damagedBytes) << "the bad file is kept as it was";

        store->SetInt("Fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(Reopen()->GetInt("Fresh"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the fresh store opens cleanly";
    }
}

// Leaves a closed store and a finished backup with the same two values. The backup is started
// after the save and waited for, as it would otherwise be unclear what it contains. The ASSERTs
// only leave this function, not the calling test.
void MakeBackedUpStore(const fs::path& file)
{
    auto store = SettingsStore::Open(file);
    store->SetInt("PlayerCoins", 250);
    store->SetString("Name", "Ada");
    ASSERT_TRUE(store->Save());
    store->StartBackup();
    ASSERT_TRUE(store->WaitForBackup());
}

TEST_F(SettingsStoreTest, AnUnusableStoreIsReplacedByItsBackup)
{
    struct Case
    {
        const char* name;
        void (*damage)(const fs::path& file);
        // False only for the deleted file, where nothing is left to move.
        bool movedAside;
    };
    const Case cases[] = {
        {"an empty file", [](const fs::path& f) { WriteAll(f, ""); }, true},
        {"garbage bytes", [](const fs::path& f) { WriteAll(f, std::string(9000, '\x5a')); }, true},
        {"truncated",
         [](const fs::path& f)
         {
             const std::string bytes = ReadAll(f);
             WriteAll(f, bytes.substr(0, bytes.size() / 2));
         },
         true},
        {"a damaged header",
         [](const fs::path& f)
         {
             std::string bytes = ReadAll(f);
             for (std::size_t i = 0; i < 100; ++i)
             {
                 // The first 100 bytes are SQLite's database header, so the file is no longer
                 // recognised while its pages are untouched.
                 bytes[i] = static_cast<char>(0xA5 ^ i);
             }
             WriteAll(f, bytes);
         },
         true},
        {"a folder in its place",
         [](const fs::path& f)
         {
             // The folder has something in it, so a plain remove would fail; it has to be moved
             // aside like a bad file.
             fs::remove(f);
             fs::create_directories(f / "inside");
         },
         true},
        {"the file deleted", [](const fs::path& f) { fs::remove(f); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        MakeBackedUpStore(file);
        // A few settings beyond the first page, so truncation cuts into what the file holds.
        {
            auto store = Reopen();
            for (int i = 0; i < 300; ++i)
            {
                store->SetString("filler" + std::to_string(i), std::string(40, 'f'));
            }
            ASSERT_TRUE(store->Save());
            // The backup made by MakeBackedUpStore does not have the filler keys yet. This second
            // one does, and the check of "filler299" below tells that the newer backup is the one
            // restored.
            store->StartBackup();
            ASSERT_TRUE(store->WaitForBackup());
        }
        c.damage(file);

        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsFileBacked());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("restored the backup")) << (log.Texts().empty() ? "" : log.Texts().front());
        EXPECT_EQ(store->GetInt("PlayerCoins"), 250);
        EXPECT_EQ(store->GetString("Name"), "Ada");
        // The last key written shows that the backup came back whole and not just its first rows.
        EXPECT_EQ(store->GetString("filler299"), std::string(40, 'f'));
        EXPECT_EQ(AsideFiles().size(), c.movedAside ? 1u : 0u);

        store->SetInt("PlayerCoins", 300);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(Reopen()->GetInt("PlayerCoins"), 300);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the restored store opens cleanly";
    }
}

TEST_F(SettingsStoreTest, ADamagedBackupIsNotRestoredAndTheResetIsSaid)
{
    MakeBackedUpStore(file);
    WriteAll(file, "");
    // Both copies are now unusable, so the store must neither restore the damaged backup nor
    // refuse to open: it starts empty, and the one error explains both failures.
    WriteAll(SettingsStore::BackupPath(file), std::string(9000, '\x5a'));
    LogCapture log;
    auto store = Reopen();
    ASSERT_TRUE(store->IsFileBacked());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("(the file is empty)")) << (log.Texts().empty() ? "" : log.Texts().front());
    EXPECT_TRUE(log.Contains("the backup is unusable too"));
    EXPECT_TRUE(log.Contains("so progress was reset"));
    EXPECT_FALSE(store->HasKey("PlayerCoins"));
}

TEST_F(SettingsStoreTest, AStoreThatLostItsWriteAheadLogIsReplacedByANewerBackup)
{
    const fs::path crashed = dir / "crashed";
    fs::create_directories(crashed);
    {
        auto store = Reopen();
        store->SetInt("PlayerCoins", 10);
        ASSERT_TRUE(store->Save());
        // Later saves go to the log and leave the main file at 10, which sets up three different
        // states: 10 in the file, 20 in the backup and 30 only in the log.
        ExecSql(file, "PRAGMA wal_checkpoint(TRUNCATE)");  // the main file now holds 10
        store->SetInt("PlayerCoins", 20);
        ASSERT_TRUE(store->Save());
        store->StartBackup();
        ASSERT_TRUE(store->WaitForBackup());
        store->SetInt("PlayerCoins", 30);
        ASSERT_TRUE(store->Save());
        // The process dies and only the main file survives beside the backup.
        fs::copy_file(file, crashed / "settings.db");
        // Both copies must be made while the store is still open, because closing it would fold
        // the log into the main file and bring it up to 30.
        fs::copy_file(SettingsStore::BackupPath(file), SettingsStore::BackupPath(crashed / "settings.db"));
    }
    LogCapture log;
    auto store = SettingsStore::Open(crashed / "settings.db");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("older than its backup")) << (log.Texts().empty() ? "" : log.Texts().front());
    // The newest value, 30, existed only in the lost log, so the backup's 20 is the best that can
    // be recovered; 10 would mean the stale file was used.
    EXPECT_EQ(store->GetInt("PlayerCoins"), 20);
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsKnownAtOpenAndKeepsItsValues)
{
    MakeBackedUpStore(file);
    // Without a backup, finding 250 later can only come from reading the write-protected file
    // itself.
    fs::remove(SettingsStore::BackupPath(file));
    const std::string before = ReadAll(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The folder is closed to writing as well, so neither side files nor a replacement can be
    // created next to the store.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Permissions bind only a user without the right to override them, so the check runs as one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Root ignores file permissions, so a child running as root first switches to another user
        // id.
        if (geteuid() == 0 && setuid(65534) != 0)
        {
            // _exit ends the child without running destructors or the rest of the test program, so
            // it neither removes the folder nor reports results a second time. The parent sees
            // only the code.
            _exit(10);
        }
        LogCapture log;
        auto store = Reopen();
        if (store->IsFileBacked() || log.Count(LogLevel::Error) != 1 ||
            !log.Contains("progress will not be saved: "))
        {
            _exit(11);
        }
        if (store->GetInt("PlayerCoins") != 250 || store->NotSavedReason().empty())
        {
            _exit(12);
        }
        store->SetInt("PlayerCoins", 260);
        // Save is expected to return true here although nothing reaches the disk; NotSavedReason
        // is what tells a caller that progress is not kept.
        _exit(store->Save() && store->GetInt("PlayerCoins") == 260 ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Restored before any check that could end the test, since TearDown cannot delete files from a
    // folder that is closed to writing.
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to drop to, 11: not said at open, 12: values lost";
    EXPECT_TRUE(ReadAll(file) == before) << "the read-only store is left as it was";
}

TEST_F(SettingsStoreTest, AStoreWhoseFolderVanishesIsWrittenAnewWithEverythingInMemory)
{
    const fs::path nested = dir / "data" / "settings.db";
    auto store = SettingsStore::Open(nested);
    store->SetInt("PlayerCoins", 5);
    store->SetString("Name", "Ada");
    ASSERT_TRUE(store->Save());
    // The store is still open, so its connection now belongs to files that no longer have a name;
    // a save through it alone would leave nothing at the path.
    fs::remove_all(dir / "data");

    LogCapture log;
    // Only this key has changed since the last save. Writing just the changed keys into the new
    // file would lose "Name", which is checked after the reopen.
    store->SetInt("PlayerCoins", 6);
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("was removed while the game ran"));
    EXPECT_TRUE(store->NotSavedReason().empty());
    // Closed first, so the reopened store depends only on what was written at the path.
    store.reset();

    auto reopened = SettingsStore::Open(nested);
    EXPECT_EQ(reopened->GetInt("PlayerCoins"), 6);
    EXPECT_EQ(reopened->GetString("Name"), "Ada") << "settings saved before the folder went are kept too";
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedKeepsValuesInMemory)
{
    // A regular file cannot contain settings.db, so neither opening nor creating folders can
    // succeed, whatever the user's permissions.
    WriteAll(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    auto store = SettingsStore::Open(dir / "blocker" / "settings.db");
    EXPECT_FALSE(store->IsFileBacked());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("progress will not be saved: "));
    EXPECT_FALSE(store->NotSavedReason().empty());
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    // In memory a save succeeds and clears the dirty flag, so callers need no special handling;
    // IsFileBacked stays the way to tell the difference.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsDirty());
}

TEST_F(SettingsStoreTest, CurrentIsTheInstalledStore)
{
    // Install hands back the store that was current, and the test keeps it so that it can be put
    // back at the end.
    auto previous = SettingsStore::Install(SettingsStore::OpenInMemory());
    SettingsStore::Current().SetString("TarvelGDPR", "1");
    EXPECT_EQ(SettingsStore::Current().GetString("TarvelGDPR"), "1");

    // The returned store is the in-memory one with its value intact, while Current now refers to
    // the file, which has no such key.
    auto mine = SettingsStore::Install(Reopen());
    EXPECT_EQ(mine->GetString("TarvelGDPR"), "1");
    EXPECT_TRUE(SettingsStore::Current().IsFileBacked());
    EXPECT_FALSE(SettingsStore::Current().HasKey("TarvelGDPR"));

    // Puts the first store back. The file-backed one is returned and destroyed here, before
    // TearDown deletes its folder.
    SettingsStore::Install(std::move(previous));
}

// A read from a pipe may deliver fewer bytes than asked for, so the loop gathers them until the
// int is complete. End of input or an error gives false, and value may then be partly overwritten.
bool ReadInt(int fd, int& value)
{
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof(value))
    {
        const ssize_t n = read(fd, out + got, sizeof(value) - got);
        if (n <= 0)
        {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST_F(SettingsStoreTest, AProcessKilledDuringSavesLosesNothingCommitted)
{
    // Stops the writer after a short, a medium and a long run. The file is kept between rounds, so
    // the counter goes on from where the previous round ended.
    for (const int reportsBeforeKill : {20, 150, 600})
    {
        SCOPED_TRACE(reportsBeforeKill);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The child keeps only the writing end. It never leaves the loop below normally, so
            // none of the parent's test code runs in it.
            close(fds[0]);
            auto store = SettingsStore::Open(file);
            for (int value = store->GetInt("Counter") + 1;; ++value)
            {
                // Two keys per save: a torn transaction would show them disagreeing.
                store->SetInt("Counter", value);
                store->SetString("CounterText", std::to_string(value));
                if (!store->Save())
                {
                    _exit(2);
                }
                // Reports a value only after Save returned true, so whatever the parent reads has
                // been committed already.
                if (write(fds[1], &value, sizeof(value)) != static_cast<ssize_t>(sizeof(value)))
                {
                    _exit(3);
                }
            }
        }
        // The parent must give up its copy of the writing end, or the pipe would never reach its
        // end after the kill and the draining loop would wait forever.
        close(fds[1]);
        int lastCommitted = 0;
        int value = 0;
        for (int i = 0; i < reportsBeforeKill && ReadInt(fds[0], value); ++i)
        {
            lastCommitted = value;
        }
        // SIGKILL cannot be caught, so the child gets no chance to close the store or finish a
        // transaction.
        kill(child, SIGKILL);
        while (ReadInt(fds[0], value))  // reports already in the pipe were committed too
        {
            lastCommitted = value;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Exit codes 2 and 3 would mean that a save or a report failed; only death by signal shows
        // that the writer was still at work.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
        ASSERT_GT(lastCommitted, 0);

        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsFileBacked());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // The stored value may be ahead of the last report when the kill fell between Save and
        // write: with 150 reported, 151 may be in the file. Anything lower would be a lost commit.
        EXPECT_GE(store->GetInt("Counter"), lastCommitted);
        EXPECT_EQ(store->GetString("CounterText"), std::to_string(store->GetInt("Counter")));
    }
}

}  // namespace
}  // namespace engine
