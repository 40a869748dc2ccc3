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
            if (name.starts_with("settings.db.corrupt-") && !name.ends_with("-wal"))
            {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir = testsupport::MakeTempDir("settings-store");
    fs::path file = dir / "settings.db";
};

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
        store->SetFloat("Nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("Name", "Дорога → 1");
        store->SetString("Empty", "");
        store->SetString("Zero", std::string("a\0b", 3));
        store->SetInt("Retyped", 5);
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
        auto store = Reopen();
        EXPECT_EQ(store->GetInt("Saved"), 1);
        EXPECT_FALSE(store->HasKey("Unsaved"));
        store->SetInt("Saved", 3);
        EXPECT_TRUE(store->SaveIfDirty());
        EXPECT_FALSE(store->IsDirty());
    }
    EXPECT_EQ(Reopen()->GetInt("Saved"), 3);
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
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("a"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = Reopen();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_EQ(store->GetString("c"), "3");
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
    store->SetInt("Untouched", 1);  // same value: not a change
    ASSERT_TRUE(store->Save());
    store.reset();
    auto reopened = Reopen();
    EXPECT_EQ(reopened->GetInt("Untouched"), 99);
    EXPECT_EQ(reopened->GetInt("Changed"), 2);
}

TEST_F(SettingsStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts)
{
    struct Case
    {
        const char* name;
        void (*damage)(const fs::path& file);
    };
    const Case cases[] = {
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
             ExecSql(f, "PRAGMA wal_checkpoint(TRUNCATE)");
             std::string bytes = ReadAll(f);
             ASSERT_GT(bytes.size(), 20'000u);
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
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(file);
        const std::string damagedBytes = ReadAll(file);

        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsFileBacked());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains("moved it to")) << (log.Texts().empty() ? "" : log.Texts().front());
        EXPECT_FALSE(store->HasKey("key0"));

        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadAll(aside[0]) == damagedBytes) << "the bad file is kept as it was";

        store->SetInt("Fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        EXPECT_EQ(Reopen()->GetInt("Fresh"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the fresh store opens cleanly";
    }
}

TEST_F(SettingsStoreTest, AStoreThatCannotBeCreatedKeepsValuesInMemory)
{
    WriteAll(dir / "blocker", "a file where a folder should be");
    LogCapture log;
    auto store = SettingsStore::Open(dir / "blocker" / "settings.db");
    EXPECT_FALSE(store->IsFileBacked());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsDirty());
}

TEST_F(SettingsStoreTest, CurrentIsTheInstalledStore)
{
    auto previous = SettingsStore::Install(SettingsStore::OpenInMemory());
    SettingsStore::Current().SetString("TarvelGDPR", "1");
    EXPECT_EQ(SettingsStore::Current().GetString("TarvelGDPR"), "1");

    auto mine = SettingsStore::Install(Reopen());
    EXPECT_EQ(mine->GetString("TarvelGDPR"), "1");
    EXPECT_TRUE(SettingsStore::Current().IsFileBacked());
    EXPECT_FALSE(SettingsStore::Current().HasKey("TarvelGDPR"));

    SettingsStore::Install(std::move(previous));
}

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
    for (const int reportsBeforeKill : {20, 150, 600})
    {
        SCOPED_TRACE(reportsBeforeKill);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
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
                if (write(fds[1], &value, sizeof(value)) != static_cast<ssize_t>(sizeof(value)))
                {
                    _exit(3);
                }
            }
        }
        close(fds[1]);
        int lastCommitted = 0;
        int value = 0;
        for (int i = 0; i < reportsBeforeKill && ReadInt(fds[0], value); ++i)
        {
            lastCommitted = value;
        }
        kill(child, SIGKILL);
        while (ReadInt(fds[0], value))  // reports already in the pipe were committed too
        {
            lastCommitted = value;
        }
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
        ASSERT_GT(lastCommitted, 0);

        LogCapture log;
        auto store = Reopen();
        ASSERT_TRUE(store->IsFileBacked());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_GE(store->GetInt("Counter"), lastCommitted);
        EXPECT_EQ(store->GetString("CounterText"), std::to_string(store->GetInt("Counter")));
    }
}

}  // namespace
}  // namespace engine
