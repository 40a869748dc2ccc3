/*
 * Checks the form in which SettingsStoreDataSaver keeps bools, dates and records, and when
 * DefaultDataServiceMigrator moves data from one saver to another. The fixture makes an in-memory
 * store the current one; a test writes through the saver and looks at the raw entry through
 * Store(), or plants a raw entry and reads it through the saver. The savers here all work on that
 * one current store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/DefaultDataServiceMigrator.h"
#include "sdk/core/utils/SettingsStoreDataSaver.h"

namespace tarvel
{
namespace
{

struct ChestRecord
{
    std::string Id;
    int Opened = 0;
    bool Ready = false;
    // The same function serves writing and reading: it hands each field to the visitor with its
    // JSON name. The order of the calls is the order of the members in the stored text.
    template <class V>
    void Visit(V& v)
    {
        v("Id", Id);
        v("Opened", Opened);
        v("Ready", Ready);
    }
    bool operator==(const ChestRecord&) const = default;
};

class SaveDataSaverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install hands back the store it replaces; the fixture owns that store until TearDown
        // installs it again.
        previous = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        Tarvel::Logger();
    }
    void TearDown() override
    {
        Tarvel::Reset();
        engine::SettingsStore::Install(std::move(previous));
    }
    engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }

    std::unique_ptr<engine::SettingsStore> previous;
    SettingsStoreDataSaver saver;
};

TEST_F(SaveDataSaverTest, BoolsAreStoredIntegers)
{
    EXPECT_TRUE(saver.GetBool("Sound", true));
    saver.SetBool("Sound", false);
    EXPECT_EQ(Store().GetInt("Sound", -1), 0);
    EXPECT_FALSE(saver.GetBool("Sound", true));
    // Any stored number other than 0 reads as true, not just 1.
    Store().SetInt("Sound", 7);
    EXPECT_TRUE(saver.GetBool("Sound", false));
}

TEST_F(SaveDataSaverTest, DatesRoundTripAndDamagedTextReadsAsAbsent)
{
    const engine::DateTime fallback(2020, 1, 1);
    const engine::DateTime when(2024, 3, 9, 17, 45, 12, 250, engine::DateTimeKind::Utc);
    saver.SetDate("ChestTime", when);
    // A date is kept as the decimal text of its 64-bit binary form, which carries the kind as well
    // as the time.
    EXPECT_EQ(Store().GetString("ChestTime"), std::to_string(when.ToBinary()));
    const engine::DateTime read = saver.GetDate("ChestTime", fallback);
    EXPECT_EQ(read, when);
    EXPECT_EQ(read.Kind(), engine::DateTimeKind::Utc);

    // "12x" must not pass as 12, so the whole text has to be a number. The fourth text fits 64
    // bits but gives no valid date, and the last one does not fit at all.
    for (const char* damaged : {"", "abc", "12x", "9223372036854775807", "99999999999999999999"})
    {
        Store().SetString("ChestTime", damaged);
        EXPECT_EQ(saver.GetDate("ChestTime", fallback), fallback) << damaged;
    }
    EXPECT_EQ(saver.GetDate("Missing", fallback), fallback);
}

TEST_F(SaveDataSaverTest, RecordsMapToJsonAndBadTextLogsTheKey)
{
    const ChestRecord fallback{"none", 0, false};
    EXPECT_EQ(saver.Get<ChestRecord>("Chest", fallback), fallback);

    saver.SetObject("Chest", ChestRecord{"gold", 3, true});
    EXPECT_EQ(Store().GetString("Chest"), R"({"Id":"gold","Opened":3,"Ready":true})");
    EXPECT_EQ(saver.Get<ChestRecord>("Chest", fallback), (ChestRecord{"gold", 3, true}));

    // The last text is well-formed JSON with a wrong field type. It gives the whole fallback, not
    // a record filled in part.
    for (const char* bad : {"", "{not json", R"({"Opened":"three"})"})
    {
        Store().SetString("Chest", bad);
        // Made anew for each text, so the count of exactly one error belongs to that text alone.
        engine::LogCapture capture;
        EXPECT_EQ(saver.Get<ChestRecord>("Chest", fallback), fallback) << bad;
        ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u) << bad;
        EXPECT_TRUE(capture.Contains("\"Chest\"")) << bad;
    }
}

TEST_F(SaveDataSaverTest, ForceSaveCommitsAtOnce)
{
    saver.SetInt("Coins", 10);
    EXPECT_TRUE(Store().IsDirty());
    // The third argument commits the store as a whole, so the pending "Coins" goes out with
    // "Name".
    saver.SetString("Name", "x", true);
    EXPECT_FALSE(Store().IsDirty());
}

// A saver of another class, as a future storage backend would be.
class OtherSaver : public SettingsStoreDataSaver
{
};

TEST_F(SaveDataSaverTest, MigrationIsDueOncePerVersionBetweenDifferentSavers)
{
    auto current = std::make_shared<SettingsStoreDataSaver>();
    DefaultDataServiceMigrator sameClass(current);
    // Two objects of one class: the migrator compares the classes of the savers, not their
    // identity.
    sameClass.SetPreviousDataSaver(std::make_shared<SettingsStoreDataSaver>());
    EXPECT_FALSE(sameClass.ShouldMigrateData("1"));

    DefaultDataServiceMigrator migrator(current);
    migrator.SetPreviousDataSaver(std::make_shared<OtherSaver>());
    EXPECT_TRUE(migrator.ShouldMigrateData("1"));
    // Finishing records the version in the store. Migration is then due only for a version that
    // differs from the recorded one, as "2" does.
    migrator.FinishedDataMigration("1");
    EXPECT_EQ(Store().GetString("LastDataMigrationVersion"), "1");
    EXPECT_FALSE(migrator.ShouldMigrateData("1"));
    EXPECT_TRUE(migrator.ShouldMigrateData("2"));
}

TEST_F(SaveDataSaverTest, MigrateCopiesOnlyPresentKeys)
{
    // Both savers share the one store here, so copy into a recording saver to see the writes.
    struct RecordingSaver : SettingsStoreDataSaver
    {
        std::vector<std::string> writes;
        // Records the write and passes nothing on to the store, so the list holds exactly what the
        // migrator asked for.
        void SetInt(std::string_view key, int value, bool) override
        {
            writes.push_back(std::string(key) + "=" + std::to_string(value));
        }
    };
    auto current = std::make_shared<RecordingSaver>();
    DefaultDataServiceMigrator migrator(current);
    migrator.SetPreviousDataSaver(std::make_shared<SettingsStoreDataSaver>());
    Store().SetInt("Coins", 250);
    migrator.MigrateInt("Coins");
    // "Gems" was never stored, so nothing is written for it, not even a default of 0.
    migrator.MigrateInt("Gems");
    EXPECT_EQ(current->writes, (std::vector<std::string>{"Coins=250"}));
}

}  // namespace
}  // namespace tarvel
