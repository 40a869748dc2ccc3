#include "engine/scene/JsonReader.h"

#include "engine/scene/JsonScanner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace engine
{

namespace
{

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 500;

using Failed = JsonScanFailed;

class Reader : public JsonScanner
{
public:
    explicit Reader(std::string_view text) : JsonScanner(text) {}

    Json Document()
    {
        Json value = Value(0);
        SkipSpace();
        if (p_ != end_)
            throw Failed{};
        return value;
    }

private:
    Json Value(int depth)
    {
        if (depth > kMaxDepth)
            throw Failed{};
        switch (Peek())
        {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"':
            {
                Json text(Json::value_t::string);
                String(*text.get_ptr<Json::string_t*>());
                return text;
            }
            case 't':
                Literal("true");
                return Json(true);
            case 'f':
                Literal("false");
                return Json(false);
            case 'n':
                Literal("null");
                return Json(nullptr);
            default:
                return Number();
        }
    }

    Json Object(int depth)
    {
        ++p_;
        Json object(Json::value_t::object);
        if (Peek() == '}')
        {
            ++p_;
            return object;
        }
        // Members gather in a buffer kept per depth and move into a map of exactly their number, without
        // the map's own search per key.
        const auto level = static_cast<size_t>(depth);
        if (members_.size() <= level)
            members_.resize(level + 1);
        members_[level].clear();
        for (;;)
        {
            if (Peek() != '"')
                throw Failed{};
            std::string key;
            String(key);
            if (Peek() != ':')
                throw Failed{};
            ++p_;
            Json value = Value(depth + 1);
            // A repeated key keeps its first place and takes the last value, as the library does.
            auto& members = members_[level];  // looked up again: a nested object may grow members_
            auto same = std::find_if(members.begin(), members.end(),
                                     [&](const auto& member) { return member.first == key; });
            if (same != members.end())
                same->second = std::move(value);
            else
                members.emplace_back(std::move(key), std::move(value));
            const char next = Peek();
            ++p_;
            if (next == '}')
                break;
            if (next != ',')
                throw Failed{};
        }
        auto& members = members_[level];
        auto& out = *object.get_ptr<Json::object_t*>();
        out.reserve(members.size());
        for (auto& [key, value] : members)
            out.Container::emplace_back(std::move(key), std::move(value));
        members.clear();
        return object;
    }

    Json Array(int depth)
    {
        ++p_;
        Json array(Json::value_t::array);
        if (Peek() == ']')
        {
            ++p_;
            return array;
        }
        // A mesh's big arrays hold only numbers: counted first, they are read straight into an array of
        // exactly their size, with no buffer beside it at the peak of a level's load.
        if (const size_t count = CountNumbers(); count > 0)
        {
            auto& out = *array.get_ptr<Json::array_t*>();
            out.reserve(count);
            for (;;)
            {
                SkipSpace();
                ReadNumber([&](auto number) { out.emplace_back(number); });
                const char next = Peek();
                ++p_;
                if (next == ']')
                    return array;
                if (next != ',')
                    throw Failed{};
            }
        }
        // Other items gather in a buffer kept per depth and move into an array of exactly their number:
        // they neither grow by copies nor keep unused room.
        const auto level = static_cast<size_t>(depth);
        if (scratch_.size() <= level)
            scratch_.resize(level + 1);
        scratch_[level].clear();
        for (;;)
        {
            Json item = Value(depth + 1);
            scratch_[level].push_back(std::move(item));  // looked up again: a nested array may grow scratch_
            const char next = Peek();
            ++p_;
            if (next == ']')
                break;
            if (next != ',')
                throw Failed{};
        }
        std::vector<Json>& items = scratch_[level];
        auto& out = *array.get_ptr<Json::array_t*>();
        out.reserve(items.size());
        std::move(items.begin(), items.end(), std::back_inserter(out));
        items.clear();
        return array;
    }

    Json Number()
    {
        Json value;
        ReadNumber([&](auto number) { value = Json(number); });
        return value;
    }

    std::vector<std::vector<Json>> scratch_;
    std::vector<std::vector<std::pair<std::string, Json>>> members_;
};

}  // namespace

std::optional<nlohmann::ordered_json> JsonReader::TryParse(std::string_view text)
{
    try
    {
        return Reader(text).Document();
    }
    catch (const Failed&)
    {
        return std::nullopt;
    }
}

}  // namespace engine
