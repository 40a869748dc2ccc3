#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RecordJson.h"

namespace engine
{
namespace
{

struct MissionProgress
{
    std::string MissionId;
    std::int64_t Progress = 0;
    bool Completed = false;
    bool Collected = false;

    template <class V>
    void Visit(V& v)
    {
        v("MissionId", MissionId);
        v("Progress", Progress);
        v("Completed", Completed);
        v("Collected", Collected);
    }
};

struct MissionType
{
    std::string TypeId;
    std::int64_t PeriodStartTicksUtc = 0;
    std::vector<MissionProgress> Missions;

    template <class V>
    void Visit(V& v)
    {
        v("TypeId", TypeId);
        v("PeriodStartTicksUtc", PeriodStartTicksUtc);
        v("Missions", Missions);
    }
};

struct MissionsState
{
    std::vector<MissionType> Types;
    int Version = 3;
    float Scale = 1.5f;
    std::vector<int> Counts;

    template <class V>
    void Visit(V& v)
    {
        v("Types", Types);
        v("Version", Version);
        v("Scale", Scale);
        v("Counts", Counts);
    }
};

struct StringList
{
    std::vector<std::string> Data;

    template <class V>
    void Visit(V& v)
    {
        v("Data", Data);
    }
};

MissionsState SampleState()
{
    MissionsState state;
    state.Types.push_back(
        {"Daily", (std::int64_t{1} << 62) - 7, {{"Drive1km", 750, false, false}, {"Login", 1, true, true}}});
    state.Types.push_back({"Weekly", -638'535'743'990'000'000, {}});
    state.Version = -2;
    state.Scale = 0.1f;
    state.Counts = {0, -1, 2'147'483'647};
    return state;
}

TEST(RecordJsonTest, WritesMembersInFieldOrderCompactly)
{
    EXPECT_EQ(RecordJson::ToJson(StringList{{"a", "b"}}), R"({"Data":["a","b"]})");
    EXPECT_EQ(RecordJson::ToJson(StringList{}), R"({"Data":[]})");
    EXPECT_EQ(RecordJson::ToJson(SampleState()),
              R"({"Types":[{"TypeId":"Daily","PeriodStartTicksUtc":4611686018427387897,"Missions":[)"
              R"({"MissionId":"Drive1km","Progress":750,"Completed":false,"Collected":false},)"
              R"({"MissionId":"Login","Progress":1,"Completed":true,"Collected":true}]},)"
              R"({"TypeId":"Weekly","PeriodStartTicksUtc":-638535743990000000,"Missions":[]}],)"
              R"("Version":-2,"Scale":0.1,"Counts":[0,-1,2147483647]})");
}

TEST(RecordJsonTest, NestedRecordRoundTripsExactly)
{
    const MissionsState original = SampleState();
    const MissionsState copy = RecordJson::FromJson<MissionsState>(RecordJson::ToJson(original));
    ASSERT_EQ(copy.Types.size(), 2u);
    EXPECT_EQ(copy.Types[0].TypeId, "Daily");
    EXPECT_EQ(copy.Types[0].PeriodStartTicksUtc, (std::int64_t{1} << 62) - 7)
        << "64-bit value must not pass a double";
    ASSERT_EQ(copy.Types[0].Missions.size(), 2u);
    EXPECT_EQ(copy.Types[0].Missions[0].MissionId, "Drive1km");
    EXPECT_EQ(copy.Types[0].Missions[0].Progress, 750);
    EXPECT_TRUE(copy.Types[0].Missions[1].Completed);
    EXPECT_TRUE(copy.Types[0].Missions[1].Collected);
    EXPECT_EQ(copy.Types[1].PeriodStartTicksUtc, -638'535'743'990'000'000);
    EXPECT_TRUE(copy.Types[1].Missions.empty());
    EXPECT_EQ(copy.Version, -2);
    EXPECT_EQ(copy.Scale, 0.1f);
    EXPECT_EQ(copy.Counts, original.Counts);
    EXPECT_EQ(RecordJson::ToJson(copy), RecordJson::ToJson(original));
}

TEST(RecordJsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    const auto state = RecordJson::FromJson<MissionsState>(
        R"({"Legacy":{"x":[1,2]},"Types":[{"TypeId":"Daily","Missions":[{"MissionId":"m","Extra":null}]}]})");
    EXPECT_EQ(state.Version, 3);
    EXPECT_EQ(state.Scale, 1.5f);
    EXPECT_TRUE(state.Counts.empty());
    ASSERT_EQ(state.Types.size(), 1u);
    EXPECT_EQ(state.Types[0].PeriodStartTicksUtc, 0);
    ASSERT_EQ(state.Types[0].Missions.size(), 1u);
    EXPECT_EQ(state.Types[0].Missions[0].MissionId, "m");
    EXPECT_EQ(state.Types[0].Missions[0].Progress, 0);
    EXPECT_FALSE(state.Types[0].Missions[0].Completed);

    EXPECT_EQ(RecordJson::FromJson<StringList>("{}").Data.size(), 0u);
}

TEST(RecordJsonTest, BadTextAndWrongTypesAreReportedNotThrownPastTheCaller)
{
    struct Case
    {
        const char* text;
        const char* messagePart;  // the error names where it went wrong
    };
    const Case cases[] = {
        {"", ""},
        {"{\"Types\":[", ""},
        {"{} trailing", ""},
        {"[1,2]", "$"},
        {"null", "$"},
        {R"({"Version":"3"})", "$.Version"},
        {R"({"Version":2.5})", "$.Version"},
        {R"({"Version":2147483648})", "$.Version"},
        {R"({"Types":{}})", "$.Types"},
        {R"({"Types":[{"Missions":[{"Completed":1}]}]})", "$.Types[0].Missions[0].Completed"},
        {R"({"Types":[{"PeriodStartTicksUtc":9223372036854775808}]})", "$.Types[0].PeriodStartTicksUtc"},
        {R"({"Counts":[1,"2"]})", "$.Counts[1]"},
        {R"({"Scale":true})", "$.Scale"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        MissionsState state = SampleState();
        std::string error;
        EXPECT_FALSE(RecordJson::TryFromJson(c.text, state, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_EQ(state.Version, -2) << "a failed read leaves the record untouched";
        EXPECT_THROW(RecordJson::FromJson<MissionsState>(c.text), RecordJsonError);
    }
}

}  // namespace
}  // namespace engine
