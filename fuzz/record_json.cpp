// RecordJson on any text into a record of every field kind: it fails with a message or reads a record
// that it then writes and reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RecordJson.h"

namespace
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

struct EveryKind
{
    bool B = false;
    int I = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0.0f;
    double D = 0.0;
    std::string S;
    Inner Nested;
    std::vector<Inner> List;
    std::vector<float> Fs;
    template <class V>
    void Visit(V& v)
    {
        v("B", B);
        v("I", I);
        v("I64", I64);
        v("U64", U64);
        v("F", F);
        v("D", D);
        v("S", S);
        v("Nested", Nested);
        v("List", List);
        v("Fs", Fs);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    EveryKind record;
    std::string error;
    if (!engine::RecordJson::TryFromJson(text, record, error))
    {
        if (error.empty())
            std::abort();  // a failure must say why
        return 0;
    }
    const std::string written = engine::RecordJson::ToJson(record);
    EveryKind again;
    if (!engine::RecordJson::TryFromJson(written, again, error) ||
        engine::RecordJson::ToJson(again) != written)
        std::abort();  // written but not read back
    return 0;
}
