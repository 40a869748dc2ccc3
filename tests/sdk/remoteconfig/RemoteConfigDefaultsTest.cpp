// The defaults asset's design-time check: missing pairs appended from the remote data classes' fields,
// duplicated keys reported, the asset saved only outside the running game.
#include "sdk/remoteconfig/RemoteConfigDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/scene/AssetStore.h"
#include "sdk/remoteconfig/FilterData.h"
#include "tests/sdk/remoteconfig/support/RemoteConfigFakes.h"
#include "tests/support/TestPaths.h"

namespace rctest
{

// Every kind of field the check meets: bound kinds, a static, a key override, a property, a kind remote
// values never fill.
class TrackTuning : public tarvel::AbstractRemoteData<TrackTuning>
{
public:
    static constexpr bool kIsPermanent = false;
    // Registered first in Reflect, so its pair is the first one the check appends.
    static inline int32_t Shared = 7;
    std::string Title = "Fast lane";
    int32_t Laps = 3;
    // Above 2147483647, so a 32-bit conversion on the way to the text would show.
    int64_t Seed = 5000000000;
    bool Night = true;
    float Ratio = 0.25f;
    double Precise = 0.1;
    std::string Filter = R"({"BlockedEvents":[]})";
    std::vector<int32_t> Checkpoints{1, 2};

    int32_t Level() const { return level_; }
    void SetLevel(int32_t level) { level_ = level; }

    static void Reflect(engine::TypeBuilder<TrackTuning>& t)
    {
        t.Name("rctest::TrackTuning").Base<tarvel::AbstractRemoteData<TrackTuning>>();
        t.StaticField("Shared", &TrackTuning::Shared);
        t.Field("Title", &TrackTuning::Title);
        t.Field("Laps", &TrackTuning::Laps);
        t.Field("Seed", &TrackTuning::Seed);
        t.Field("Night", &TrackTuning::Night);
        t.Field("Ratio", &TrackTuning::Ratio);
        t.Field("Precise", &TrackTuning::Precise);
        // The pair is looked up and written under TuningFilter; the field's own name never appears
        // in the asset.
        t.Field("Filter", &TrackTuning::Filter).RemoteKey("TuningFilter");
        // This list and the Level property below are registered but must produce no pair.
        t.Field("Checkpoints", &TrackTuning::Checkpoints);
        t.Property("Level", &TrackTuning::Level, &TrackTuning::SetLevel);
    }

private:
    int32_t level_ = 2;
};

// Its registration does not name its remote data base, as a class listed by mistake would not.
class Detached : public tarvel::AbstractRemoteData<Detached>
{
public:
    static constexpr bool kIsPermanent = false;
    int32_t Laps = 1;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

class RemoteConfigDefaultsTest : public RemoteConfigFixture
{
protected:
    // The content root is shared by the whole process, so the old one is remembered here and put
    // back in TearDown. In between, everything is loaded from and saved to a temporary directory.
    void SetUp() override
    {
        RemoteConfigFixture::SetUp();
        engine::TypeRegistry::Register<tarvel::RemoteConfigDefaults>();
        previousRoot_ = engine::AssetStore::ContentRoot();
        root_ = testsupport::MakeTempDir("remotedefaults");
        std::filesystem::create_directories(root_ / "resources");
        engine::AssetStore::SetContentRoot(root_);
    }
    void TearDown() override
    {
        engine::AssetStore::SetContentRoot(previousRoot_);
        RemoteConfigFixture::TearDown();
    }

    // Writes the asset file and loads it from there, so that saving has a file to write.
    std::shared_ptr<tarvel::RemoteConfigDefaults> Author(const Pairs& pairs)
    {
        tarvel::RemoteConfigDefaults authored;
        for (const auto& [key, value] : pairs)
            authored._pairs.push_back({key, value});
        // The stream is a temporary that closes at the end of this statement, so the text is
        // complete on disk before the load below reads it.
        std::ofstream(File()) << engine::AssetStore::Serialize(authored);
        // Setting the root again before loading makes the returned object come from the file just
        // written and not from an earlier load.
        engine::AssetStore::SetContentRoot(root_);
        // Drops earlier messages, so a test's log checks cover only what happens from the load
        // onwards.
        capture.Clear();
        return engine::AssetStore::Load<tarvel::RemoteConfigDefaults>(kPath);
    }
    // What the file holds now.
    Pairs Saved()
    {
        engine::AssetStore::SetContentRoot(root_);
        auto loaded = engine::AssetStore::Load<tarvel::RemoteConfigDefaults>(kPath);
        Pairs pairs;
        // An asset that cannot be loaded gives an empty list, which the callers' comparisons with
        // expected pairs then reject.
        if (loaded)
            for (const tarvel::KeyValue& pair : loaded->_pairs)
                pairs.emplace_back(pair.Key, pair.Value);
        return pairs;
    }
    std::filesystem::path File() const { return root_ / "resources/RemoteConfigDefaults.json"; }

    static constexpr const char* kPath = "resources/RemoteConfigDefaults";
    std::filesystem::path previousRoot_;
    std::filesystem::path root_;
};

TEST_F(RemoteConfigDefaultsTest, AppendsExactlyTheMissingKeysWithTheirValuesAndSaves)
{
    engine::Runtime::SetPlaying(false);
    // Laps is 9 here against 3 in the class, and TuningFilter differs from the class's text too,
    // so an overwritten pair would be noticed. Other belongs to no class and has to survive.
    auto defaults = Author({{"Laps", "9"}, {"TuningFilter", "kept"}, {"Other", "x"}});
    ASSERT_TRUE(defaults);
    // The order matters: missing pairs are appended class by class, and within a class in the
    // order of registration.
    const std::vector<tarvel::RemoteDataTypes::Type> types = {
        tarvel::RemoteDataTypes::Of<TrackTuning>(), tarvel::RemoteDataTypes::Of<tarvel::FilterData>()};
    defaults->Validate(types);

    const std::string defaultFilter(tarvel::FilterData::DefaultValue);
    // Three pairs existed. TrackTuning adds six, as Laps and TuningFilter are already there, and
    // FilterData adds its four filters, which makes 13. Numbers are written in short form, 0.25
    // and 0.1, and booleans in lower case.
    const Pairs expected = {
        {"Laps", "9"},  // existing pairs keep their place and value
        {"TuningFilter", "kept"},
        {"Other", "x"},
        {"Shared", "7"},
        {"Title", "Fast lane"},
        {"Seed", "5000000000"},
        {"Night", "true"},
        {"Ratio", "0.25"},
        {"Precise", "0.1"},
        {"AMEventsFilter", defaultFilter},
        {"AFEventsFilter", defaultFilter},
        {"FBSEventsFilter", defaultFilter},
        {"OrvEventsFilter", std::string(tarvel::FilterData::OrvDefaultFilter)},
    };
    EXPECT_EQ(Saved(), expected);
    EXPECT_FALSE(capture.Contains("There are keys duplicate in default remotes!"));

    // A second run finds nothing missing.
    defaults = engine::AssetStore::Load<tarvel::RemoteConfigDefaults>(kPath);
    defaults->Validate(types);
    EXPECT_EQ(Saved(), expected);
}

TEST_F(RemoteConfigDefaultsTest, ReportsDuplicatedKeysAndStillSaves)
{
    engine::Runtime::SetPlaying(false);
    // Both pairs stay where they are with their own values; the duplicate is reported, not merged,
    // and the missing keys still follow from the third place on.
    auto defaults = Author({{"Laps", "1"}, {"Laps", "2"}});
    defaults->Validate({tarvel::RemoteDataTypes::Of<TrackTuning>()});
    EXPECT_TRUE(capture.Contains("There are keys duplicate in default remotes!"));
    const Pairs saved = Saved();
    // Fatal, because the next two checks read the second and third pair.
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved[1], (std::pair<std::string, std::string>{"Laps", "2"}));
    EXPECT_EQ(saved[2].first, "Shared");
}

TEST_F(RemoteConfigDefaultsTest, TheRunningGameOnlyLogsThatItMayNotSave)
{
    auto defaults = Author({{"Laps", "9"}});
    // Switched on only after the asset has been written and loaded, so the refusal concerns
    // Validate's own save. The single pair in the file proves that nothing was written.
    engine::Runtime::SetPlaying(true);
    defaults->Validate({tarvel::RemoteDataTypes::Of<TrackTuning>()});
    EXPECT_TRUE(capture.Contains("Saving assets at build runtime is not allowed."));
    EXPECT_EQ(Saved(), (Pairs{{"Laps", "9"}}));
}

TEST_F(RemoteConfigDefaultsTest, AClassWithoutTheRemoteDataBaseStopsTheCheckBeforeAnyChange)
{
    engine::Runtime::SetPlaying(false);
    auto defaults = Author({{"Laps", "9"}});
    try
    {
        // The class without a base comes first, so the failure has to stop the run before
        // TrackTuning, which would otherwise append several pairs to the object and the file.
        defaults->Validate(
            {tarvel::RemoteDataTypes::Of<Detached>(), tarvel::RemoteDataTypes::Of<TrackTuning>()});
        FAIL() << "no failure";
    }
    catch (const std::runtime_error& failure)
    {
        // The whole message is compared, because it names the class that has to be corrected in
        // the list.
        EXPECT_EQ(std::string(failure.what()), "rctest::Detached is not a subclass of AbstractRemoteData<T>");
    }
    EXPECT_EQ(defaults->_pairs.size(), 1u);
    EXPECT_EQ(Saved(), (Pairs{{"Laps", "9"}}));
}

TEST_F(RemoteConfigDefaultsTest, TheShippedDefaultsHoldEveryKeyOfTheListedClasses)
{
    engine::Runtime::SetPlaying(false);
    // The shipped files are copied into the temporary root, so a save by the check can never alter
    // the originals.
    const std::filesystem::path shipped = testsupport::SourceDir() / "content/resources";
    std::filesystem::copy_file(shipped / "RemoteConfigDefaults.json", File());
    // Validate is called without types below and takes its classes from this list, so the list
    // must lie beside the asset.
    std::filesystem::copy_file(shipped / "RemoteDataTypes.txt", root_ / "resources/RemoteDataTypes.txt");
    engine::AssetStore::SetContentRoot(root_);
    const Pairs before = Saved();
    engine::AssetStore::Load<tarvel::RemoteConfigDefaults>(kPath)->Validate();
    // Any difference means a listed class has a key that the shipped defaults lack, which the
    // check then appended to the copy.
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(capture.Contains("There are keys duplicate in default remotes!"));
}

}  // namespace rctest
