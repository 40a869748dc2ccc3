/*
 * Checks that plain structs are written to JSON and read back without loss, and that bad input is
 * refused with the path of the offending member. Each test record lists its members once in a
 * Visit template, and the same listing serves both writing and reading. Fixed samples pin the
 * exact text and error messages, and randomly filled records then cover the supported field kinds
 * together. The random part compares floating-point values by their bits, since plain equality
 * would reject NaN and confuse the two zeros.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/base/RecordJson.h"

namespace engine
{
namespace
{

// The strings given to Visit are the JSON keys, and the order of the calls is the order in the
// written text, so reordering them breaks the literal comparisons below. There is no constructor,
// which lets SampleState fill the members by braces in declaration order.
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

// A record holding a list of records, which takes error paths and round trips one level deeper.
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

// The defaults 3 and 1.5 differ from zero on purpose of the test for missing members: a reader
// that cleared absent fields would be noticed.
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

// The values sit where a careless conversion would show: integers too large for a double, a float
// without an exact decimal form, negative numbers, the largest int and an empty list. Several
// tests rely on Version being -2, which differs from its default of 3.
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
    // Scale is expected as 0.1, the shortest text that reads back to the same float, and not as
    // the longer digits of 0.1f widened to double.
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
    // Doubles just below 2^62 are 512 apart, so 2^62 - 7 would come back as 2^62 if it were read
    // through one.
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
    // Comparing the two texts also covers the members that are not checked one by one above.
    EXPECT_EQ(RecordJson::ToJson(copy), RecordJson::ToJson(original));
}

TEST(RecordJsonTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored)
{
    // Unknown members appear at the top level and inside a nested record, as an object and as
    // null, so skipping them must work at any depth tried here and for whole subtrees.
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
    // An empty messagePart is found in any string, so for broken syntax only a nonempty error is
    // required. The other cases are valid JSON of the wrong shape and must name the path, with
    // list positions counted from 0. The two long integers are one past the int and the 64-bit
    // limit, and must be refused rather than wrapped.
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
        // Starts from a filled record instead of a default one, so that a failed read which
        // cleared or half filled it would change Version from -2.
        MissionsState state = SampleState();
        std::string error;
        EXPECT_FALSE(RecordJson::TryFromJson(c.text, state, error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
        EXPECT_EQ(state.Version, -2) << "a failed read leaves the record untouched";
        // The throwing form must refuse the same texts as the form that returns an error.
        EXPECT_THROW(RecordJson::FromJson<MissionsState>(c.text), RecordJsonError);
    }
}

// Holds a float, a double and a list of floats, so that each can be tested with its own range and
// its own error path.
struct Numbers
{
    float F = 0.0f;
    double D = 0.0;
    std::vector<float> Fs;

    template <class V>
    void Visit(V& v)
    {
        v("F", F);
        v("D", D);
        v("Fs", Fs);
    }
};

TEST(RecordJsonTest, NonFiniteNumbersAreWrittenAsNamesAndReadBack)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Numbers numbers{std::numeric_limits<float>::quiet_NaN(),
                    -std::numeric_limits<double>::infinity(),
                    {kInf, -kInf, 1.0f}};
    const std::string text = RecordJson::ToJson(numbers);
    // JSON has no literal for NaN or infinity, so these are written as quoted names. A whole
    // number in a float field keeps its ".0".
    EXPECT_EQ(text, R"({"F":"NaN","D":"-Infinity","Fs":["Infinity","-Infinity",1.0]})");
    const Numbers copy = RecordJson::FromJson<Numbers>(text);
    // NaN is unequal to itself and needs isnan, whereas infinities compare normally, so the list
    // below can be compared as a whole.
    EXPECT_TRUE(std::isnan(copy.F));
    EXPECT_EQ(copy.D, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(copy.Fs, numbers.Fs);
}

TEST(RecordJsonTest, NumbersBeyondTheFieldsRangeAreRefusedWhereTheyStand)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // The largest float is about 3.4028235e38, and values up to half a step beyond it still round
    // down to it. 3.4028236e38 lies past that half step and would become infinity, so it is
    // refused. 1e400 does not fit a double either, and there the message only has to quote the
    // number. Names are case sensitive: "nan" is not "NaN".
    const Case cases[] = {
        {R"({"F":4.4e38})", "$.F: 4.4e+38 is out of range for a float"},
        {R"({"F":-3.4028236e38})", "$.F: -3.4028236e+38 is out of range for a float"},
        {R"({"Fs":[1,1e39]})", "$.Fs[1]: 1e+39 is out of range for a float"},
        {R"({"D":1e400})", "1e400"},
        {R"({"D":"nan"})", "$.D: expected a number, \"NaN\""},
    };
    for (const Case& c : cases)
    {
        Numbers numbers;
        std::string error;
        EXPECT_FALSE(RecordJson::TryFromJson(c.text, numbers, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    }
    // The float range ends exactly where rounding would reach infinity.
    Numbers edge;
    std::string error;
    ASSERT_TRUE(RecordJson::TryFromJson(R"({"F":3.4028235e38,"D":1.7976931348623157e308})", edge, error))
        << error;
    // 3.4028235e38 is slightly above the largest float but within half a step of it, so it is
    // accepted and rounds to exactly that value.
    EXPECT_EQ(edge.F, std::numeric_limits<float>::max());
    EXPECT_EQ(edge.D, std::numeric_limits<double>::max());
}

// Has one member for each field kind under test, including a record inside the record and lists of
// records, numbers, strings and bools. A kind added here must also be added to Visit, AnyRecord
// and the comparisons in the random test, or it goes unchecked.
struct EveryKind
{
    struct Inner
    {
        std::uint8_t Small = 0;
        std::vector<double> Ds;

        template <class V>
        void Visit(V& v)
        {
            v("Small", Small);
            v("Ds", Ds);
        }
    };

    bool B = false;
    std::int16_t I16 = 0;
    int I = 0;
    std::int64_t I64 = 0;
    std::uint32_t U32 = 0;
    std::uint64_t U64 = 0;
    float F = 0.0f;
    double D = 0.0;
    std::string S;
    Inner Nested;
    std::vector<Inner> List;
    std::vector<float> Fs;
    std::vector<std::string> Ss;
    // vector<bool> packs its elements and hands out proxies instead of bool references, so reading
    // and writing it takes a different path from the other lists.
    std::vector<bool> Bs;

    template <class V>
    void Visit(V& v)
    {
        v("B", B);
        v("I16", I16);
        v("I", I);
        v("I64", I64);
        v("U32", U32);
        v("U64", U64);
        v("F", F);
        v("D", D);
        v("S", S);
        v("Nested", Nested);
        v("List", List);
        v("Fs", Fs);
        v("Ss", Ss);
        v("Bs", Bs);
    }
};

// Any bit pattern: normal, subnormal, zero of either sign, infinite and NaN.
template <class T, class Bits>
T AnyFloat(std::mt19937_64& random)
{
    // Bits must be as wide as T for bit_cast to compile; the cast keeps the low bits of the 64-bit
    // draw.
    return std::bit_cast<T>(static_cast<Bits>(random()));
}

// Takes any NaN for any other, since the name written for it carries no payload, but compares
// everything else by bits, so that -0 coming back as +0 counts as a loss.
bool SameNumber(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameNumber(float a, float b)
{
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string AnyText(std::mt19937_64& random)
{
    // Mixes characters that need escaping in JSON, characters that look like its structure, and
    // UTF-8 sequences of two, three and four bytes. Each sequence is one whole piece, so the
    // joined text is valid UTF-8 whatever the order.
    static const std::string pieces[] = {"a",  "Z",  " ",    "\"",       "\\",           "/",
                                         "\n", "\t", "\x7f", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80",
                                         "{",  "]"};
    std::string text;
    const auto length = random() % 12;
    // Pieces 4 and 9 are a zero byte. It is built with an explicit length because a C string "\0"
    // would count as empty and add nothing.
    for (std::uint64_t i = 0; i < length; ++i)
        text += i % 5 == 4 ? std::string(1, '\0') : pieces[random() % std::size(pieces)];
    return text;
}

EveryKind::Inner AnyInner(std::mt19937_64& random)
{
    EveryKind::Inner inner;
    inner.Small = static_cast<std::uint8_t>(random());
    // Gives 0 to 2 elements, so empty lists come up often.
    inner.Ds.resize(random() % 3);
    for (double& d : inner.Ds)
        d = AnyFloat<double, std::uint64_t>(random);
    return inner;
}

// Draws the members in a fixed order, so the seed determines the whole series of records; adding
// or moving a draw changes all that follow. The integer casts keep the low bits and so reach the
// full range of each type.
EveryKind AnyRecord(std::mt19937_64& random)
{
    EveryKind r;
    r.B = random() % 2 == 1;
    r.I16 = static_cast<std::int16_t>(random());
    r.I = static_cast<int>(random());
    r.I64 = static_cast<std::int64_t>(random());
    r.U32 = static_cast<std::uint32_t>(random());
    r.U64 = random();
    r.F = AnyFloat<float, std::uint32_t>(random);
    r.D = AnyFloat<double, std::uint64_t>(random);
    r.S = AnyText(random);
    r.Nested = AnyInner(random);
    r.List.resize(random() % 3);
    for (auto& inner : r.List)
        inner = AnyInner(random);
    r.Fs.resize(random() % 4);
    for (float& f : r.Fs)
        f = AnyFloat<float, std::uint32_t>(random);
    r.Ss.resize(random() % 3);
    for (std::string& s : r.Ss)
        s = AnyText(random);
    r.Bs.resize(random() % 3);
    // Uses an index because the elements of vector<bool> cannot be bound to bool&.
    for (std::size_t i = 0; i < r.Bs.size(); ++i)
        r.Bs[i] = random() % 2 == 1;
    return r;
}

// The size check must be an ASSERT, as the loop would otherwise index past the shorter list. It
// only leaves this helper, so the caller carries on and has to look at HasFailure itself.
void ExpectSame(const EveryKind::Inner& a, const EveryKind::Inner& b)
{
    EXPECT_EQ(a.Small, b.Small);
    ASSERT_EQ(a.Ds.size(), b.Ds.size());
    for (std::size_t i = 0; i < a.Ds.size(); ++i)
        EXPECT_TRUE(SameNumber(a.Ds[i], b.Ds[i])) << a.Ds[i] << " came back as " << b.Ds[i];
}

TEST(RecordJsonTest, RandomRecordsOfEveryFieldKindReadBackAsWritten)
{
    std::mt19937_64 random(20261228);
    for (int n = 0; n < 3000; ++n)
    {
        const EveryKind original = AnyRecord(random);
        const std::string text = RecordJson::ToJson(original);
        // Attaches the JSON text to any failure in this round, which is enough to replay the
        // record.
        SCOPED_TRACE(text);
        EveryKind copy;
        std::string error;
        ASSERT_TRUE(RecordJson::TryFromJson(text, copy, error)) << error;
        EXPECT_EQ(copy.B, original.B);
        EXPECT_EQ(copy.I16, original.I16);
        EXPECT_EQ(copy.I, original.I);
        EXPECT_EQ(copy.I64, original.I64);
        EXPECT_EQ(copy.U32, original.U32);
        EXPECT_EQ(copy.U64, original.U64);
        EXPECT_TRUE(SameNumber(copy.F, original.F)) << original.F << " came back as " << copy.F;
        EXPECT_TRUE(SameNumber(copy.D, original.D)) << original.D << " came back as " << copy.D;
        EXPECT_EQ(copy.S, original.S);
        ExpectSame(copy.Nested, original.Nested);
        ASSERT_EQ(copy.List.size(), original.List.size());
        for (std::size_t i = 0; i < copy.List.size(); ++i)
            ExpectSame(copy.List[i], original.List[i]);
        ASSERT_EQ(copy.Fs.size(), original.Fs.size());
        for (std::size_t i = 0; i < copy.Fs.size(); ++i)
            EXPECT_TRUE(SameNumber(copy.Fs[i], original.Fs[i])) << original.Fs[i];
        EXPECT_EQ(copy.Ss, original.Ss);
        EXPECT_EQ(copy.Bs, original.Bs);
        EXPECT_EQ(RecordJson::ToJson(copy), text) << "a second trip writes the same text";
        // EXPECT failures and an ASSERT inside ExpectSame do not end the test, so this stops at
        // the first bad record instead of repeating the report for up to 3000.
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace engine
