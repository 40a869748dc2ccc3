#include "engine/scene/FlatJson.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include <emmintrin.h>

#include <nlohmann/json.hpp>

#include "engine/base/WorkerPool.h"
#include "engine/scene/JsonScanner.h"

namespace engine
{

const FlatJson::Node FlatJson::Value::kNull = []
{
    FlatJson::Node node{};
    node.Set(FlatJson::Kind::Null, 0);
    return node;
}();

class FlatJsonBuilder : public JsonScanner
{
public:
    FlatJsonBuilder(std::string_view text, FlatJson& out) : JsonScanner(text), out_(out)
    {
        static_assert(sizeof(Node) == 12);
        // Content files run at least seven bytes a value ("0.25, " or a member name): one reservation covers
        // them, with no copy of the nodes on the way.
        Reserve(text.size() / 7 + 16);
    }

    // A reader of one piece of a long list of numbers, from `from` on, written into `capacity` nodes that
    // `out` owns from `nodes` on.
    FlatJsonBuilder(const char* from, const char* end, FlatJson::Node* nodes, size_t capacity, FlatJson& out)
        : JsonScanner(std::string_view(from, static_cast<size_t>(end - from))),
          out_(out),
          nodes_(nodes),
          capacity_(capacity),
          fixed_(true)
    {
    }

    void Document()
    {
        Value(0);
        SkipSpace();
        if (p_ != end_ || size_ >= std::numeric_limits<std::uint32_t>::max())
            throw JsonScanFailed{};
    }

private:
    using Kind = FlatJson::Kind;
    using Node = FlatJson::Node;
    static constexpr int kMaxDepth = 500;

    Node& Push(Kind kind)
    {
        if (size_ == capacity_) [[unlikely]]
            Reserve(capacity_ + capacity_ / 2);  // by half, not the doubling: a level is big
        Node& node = nodes_[size_++];
        node.payload[0] = node.payload[1] = 0;
        node.meta = static_cast<std::uint32_t>(kind);
        return node;
    }

    // Nodes are written before they are read: the block is not cleared.
    void Reserve(size_t capacity)
    {
        if (fixed_)
            throw JsonScanFailed{};  // a piece has exactly the room its commas call for
        std::unique_ptr<Node[]> block = std::make_unique_for_overwrite<Node[]>(capacity);
        if (size_ > 0)
            std::memcpy(block.get(), nodes_, size_ * sizeof(Node));
        out_.nodes_ = std::move(block);
        nodes_ = out_.nodes_.get();
        capacity_ = capacity;
    }

    void Value(int depth)
    {
        if (depth > kMaxDepth)
            throw JsonScanFailed{};
        switch (Peek())
        {
            case '{':
                return Object(depth);
            case '[':
                return Array(depth);
            case '"':
                String();
                return;
            case 't':
                Literal("true");
                Push(Kind::Bool).Put(true);
                return;
            case 'f':
                Literal("false");
                Push(Kind::Bool).Put(false);
                return;
            case 'n':
                Literal("null");
                Push(Kind::Null);
                return;
            default:
                return Number();
        }
    }

    // The node kind of a number the scanner reads as T.
    template <class T>
    static constexpr Kind NumberKind()
    {
        if constexpr (std::is_same_v<T, std::int64_t>)
            return Kind::Integer;
        else if constexpr (std::is_same_v<T, std::uint64_t>)
            return Kind::Unsigned;
        else
            return Kind::Float;
    }

    void Number()
    {
        ReadNumber([&](auto number) { Push(NumberKind<decltype(number)>()).Put(number); });
    }

    // The numbers from p_ on while each takes the quick form and the next follows ", ", written straight into
    // the free nodes with the place and the count kept in registers; p_ after the last one read. 0 when the
    // first is not in that form (Number reads it).
    size_t NumberRun()
    {
        if (end_ - p_ < kQuickRoom)
            return 0;
        const char* s = p_;
        const char* const last = end_ - kQuickRoom;  // the last start with the room QuickNumber needs
        Node* node = nodes_ + size_;
        Node* const first = node;
        Node* const stop = nodes_ + capacity_;
        const auto write = [&](auto number)
        {
            node->payload[0] = node->payload[1] = 0;
            node->meta = static_cast<std::uint32_t>(NumberKind<decltype(number)>());
            node->Put(number);
        };
        const char* after = s;
        // ", " read little-endian, as the digit words are.
        constexpr std::uint16_t kSeparator = ',' | (' ' << 8);
        while (s <= last && node != stop)
        {
            // Weights and small indices ("1, 0, 0, 1") are mostly one digit and a comma.
            if (const unsigned digit = static_cast<unsigned char>(s[0]) - unsigned{'0'};
                digit <= 9 && s[1] == ',')
            {
                write(std::uint64_t{digit});
                ++s;
            }
            else if (!QuickNumber(s, write))
                break;
            ++node;
            after = s;
            std::uint16_t next;
            std::memcpy(&next, s, sizeof next);
            if (next != kSeparator)
                break;
            s += 2;  // a number that is not in the quick form ends the run here, p_ before its ", "
        }
        p_ = after;
        size_ += static_cast<size_t>(node - first);
        return static_cast<size_t>(node - first);
    }

    // Lists of numbers this long (a mesh's or a terrain's arrays) are cut at commas into pieces of about
    // this size, read at once by the workers, each straight into its place among the nodes.
    static constexpr std::ptrdiff_t kPieceBytes = 128 * 1024;
    static constexpr size_t kMaxPieces = 64;

    // The items of a piece of a list of numbers ending at `limit`: its commas and one, or 0 when it holds
    // anything that could start a nested value or a literal. What it lets through ('/', a stray '+') fails
    // the piece's reading as it fails reading item by item.
    static size_t CountPiece(const char* from, const char* limit)
    {
        const auto allowed = [](unsigned char c)
        {
            return static_cast<unsigned char>(c - '+') <= '9' - '+' || c == 'e' || c == 'E' ||
                   Space(static_cast<char>(c));
        };
        // Sixteen bytes a step: '+' to '9' (digits, sign, point, comma, slash), the exponent letters, space.
        const __m128i low = _mm_set1_epi8('+');
        const __m128i span = _mm_set1_epi8('9' - '+');
        const auto equal = [](__m128i v, char c)
        {
            return _mm_cmpeq_epi8(v, _mm_set1_epi8(c));
        };
        // Commas are summed per byte lane (a match is -1, so subtracting it adds one) and folded with a sum
        // of absolute differences: the baseline target has no popcount instruction, and its library call
        // costs more than the whole step.
        const __m128i zero = _mm_setzero_si128();
        __m128i commaSums = zero;
        size_t commas = 0;
        int bad = 0;
        const char* s = from;
        for (; limit - s >= 16; s += 16)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i shifted = _mm_sub_epi8(v, low);
            const __m128i inRange = _mm_cmpeq_epi8(_mm_min_epu8(shifted, span), shifted);
            const __m128i other = _mm_or_si128(_mm_or_si128(_mm_or_si128(equal(v, 'e'), equal(v, 'E')),
                                                            _mm_or_si128(equal(v, ' '), equal(v, '\n'))),
                                               _mm_or_si128(equal(v, '\r'), equal(v, '\t')));
            bad |= _mm_movemask_epi8(_mm_or_si128(inRange, other)) ^ 0xFFFF;
            commaSums = _mm_add_epi64(commaSums, _mm_sad_epu8(_mm_sub_epi8(zero, equal(v, ',')), zero));
        }
        commas += static_cast<size_t>(_mm_cvtsi128_si64(commaSums)) +
                  static_cast<size_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(commaSums, commaSums)));
        for (; s != limit; ++s)
        {
            bad |= allowed(static_cast<unsigned char>(*s)) ? 0 : 1;
            commas += *s == ',' ? 1 : 0;
        }
        return bad == 0 ? commas + 1 : 0;
    }

    // The `capacity_` numbers of a piece, parted as Array parts them, then space up to `limit`.
    void ReadPiece(const char* limit)
    {
        while (size_ < capacity_)
        {
            if (size_ > 0)
            {
                if (end_ - p_ >= 2 && p_[0] == ',' && p_[1] == ' ')
                    p_ += 2;
                else if (Peek() == ',')
                    ++p_;
                else
                    throw JsonScanFailed{};
            }
            if (const char next = Peek(); (next == '-' || Digit(next)) && NumberRun() > 0)
                continue;
            Number();  // as Value reads anything else that may stand here
        }
        SkipSpace();
        if (p_ != limit)
            throw JsonScanFailed{};
    }

    // From p_ at an array's first item: when the array is a long list of numbers and nothing else, reads it
    // in pieces on the workers, adds its nodes and leaves p_ at its ']'; false, with nothing read, for
    // anything else. The nodes, and whether the text is accepted, are those of reading it item by item.
    bool LongNumberList(size_t& count)
    {
        if (end_ - p_ < 2 * kPieceBytes)
            return false;
        const char* const close =
            static_cast<const char*>(std::memchr(p_, ']', static_cast<size_t>(end_ - p_)));
        if (close == nullptr || close - p_ < 2 * kPieceBytes)
            return false;
        // Piece k runs from starts[k] to the comma before starts[k + 1], the last one to the ']'.
        const size_t wanted = std::min(static_cast<size_t>((close - p_) / kPieceBytes), kMaxPieces);
        std::vector<const char*> starts{p_};
        for (size_t k = 1; k < wanted; ++k)
        {
            const char* from =
                p_ + (close - p_) * static_cast<std::ptrdiff_t>(k) / static_cast<std::ptrdiff_t>(wanted);
            if (from <= starts.back())
                continue;
            const char* comma =
                static_cast<const char*>(std::memchr(from, ',', static_cast<size_t>(close - from)));
            if (comma == nullptr)
                break;
            starts.push_back(comma + 1);
        }
        const size_t pieces = starts.size();
        const auto limit = [&](size_t k)
        {
            return k + 1 < pieces ? starts[k + 1] - 1 : close;
        };
        std::vector<size_t> items(pieces);
        WorkerPool::ParallelFor(pieces, [&](size_t k) { items[k] = CountPiece(starts[k], limit(k)); });
        std::vector<size_t> offsets(pieces);
        size_t total = 0;
        for (size_t k = 0; k < pieces; ++k)
        {
            if (items[k] == 0)
                return false;  // nested values or other text: read item by item
            offsets[k] = total;
            total += items[k];
        }
        if (size_ + total > capacity_)
            Reserve(std::max(size_ + total, capacity_ + capacity_ / 2));
        std::vector<char> failed(pieces, 0);
        WorkerPool::ParallelFor(pieces,
                                [&](size_t k)
                                {
                                    try
                                    {
                                        FlatJsonBuilder piece(starts[k], end_, nodes_ + size_ + offsets[k],
                                                              items[k], out_);
                                        piece.ReadPiece(limit(k));
                                    }
                                    catch (const JsonScanFailed&)
                                    {
                                        failed[k] = 1;
                                    }
                                });
        if (std::find(failed.begin(), failed.end(), 1) != failed.end())
            throw JsonScanFailed{};
        size_ += total;
        count = total;
        p_ = close;
        return true;
    }

    std::string_view String()
    {
        std::string_view text;
        if (!PlainString(text))
        {
            std::string& decoded = out_.decoded_.emplace_back();
            JsonScanner::String(decoded);
            text = decoded;
        }
        if (text.size() > FlatJson::kMaxLength)
            throw JsonScanFailed{};
        Node& node = Push(Kind::String);
        node.Put(text.data());
        node.Set(Kind::String, static_cast<std::uint32_t>(text.size()));
        return text;
    }

    void Close(size_t at, size_t count)
    {
        if (count >= std::numeric_limits<std::uint32_t>::max() ||
            size_ >= std::numeric_limits<std::uint32_t>::max())
            throw JsonScanFailed{};
        nodes_[at].payload[0] = static_cast<std::uint32_t>(count);
        nodes_[at].payload[1] = static_cast<std::uint32_t>(size_);
    }

    void Object(int depth)
    {
        ++p_;
        const size_t at = size_;
        Push(Kind::Object);
        if (Peek() == '}')
        {
            ++p_;
            return Close(at, 0);
        }
        const auto level = static_cast<size_t>(depth);
        if (keys_.size() <= level)
            keys_.resize(level + 1);
        keys_[level].clear();
        for (;;)
        {
            if (Peek() != '"')
                throw JsonScanFailed{};
            const std::string_view key = String();
            keys_[level].push_back(key);
            if (Peek() != ':')
                throw JsonScanFailed{};
            ++p_;
            Value(depth + 1);
            const char next = Peek();
            ++p_;
            if (next == '}')
                break;
            if (next != ',')
                throw JsonScanFailed{};
        }
        // A repeated name is left to the general reader, which keeps the last value at the first place.
        std::vector<std::string_view>& keys = keys_[level];
        if (keys.size() <= 16)
        {
            // Lengths and first bytes tell nearly all names apart without a call to compare them.
            for (size_t i = 1; i < keys.size(); ++i)
                for (size_t k = 0; k < i; ++k)
                    if (keys[i].size() == keys[k].size() && (keys[i].empty() || keys[i][0] == keys[k][0]) &&
                        keys[i] == keys[k])
                        throw JsonScanFailed{};
        }
        else
        {
            std::sort(keys.begin(), keys.end());
            if (std::adjacent_find(keys.begin(), keys.end()) != keys.end())
                throw JsonScanFailed{};
        }
        Close(at, keys.size());
    }

    void Array(int depth)
    {
        ++p_;
        const size_t at = size_;
        Push(Kind::Array).Set(Kind::Array, 1);
        if (Peek() == ']')
        {
            ++p_;
            return Close(at, 0);
        }
        if (depth + 1 > kMaxDepth)
            throw JsonScanFailed{};
        size_t count = 0;
        if (const char first = Peek(); (first == '-' || Digit(first)) && LongNumberList(count))
        {
            ++p_;
            return Close(at, count);
        }
        bool flat = true;
        for (;;)
        {
            // Numbers, which fill a mesh's big arrays, are read straight away, most of them in runs.
            if (const char next = Peek(); next == '-' || (next >= '0' && next <= '9'))
            {
                if (const size_t run = NumberRun(); run > 0)
                    count += run - 1;
                else
                    Number();
            }
            else
            {
                const size_t item = size_;
                Value(depth + 1);
                flat = flat && size_ == item + 1;
            }
            ++count;
            // Lists written by the tools part their items with ", ".
            if (end_ - p_ >= 2 && p_[0] == ',' && p_[1] == ' ')
            {
                p_ += 2;
                continue;
            }
            const char next = Peek();
            ++p_;
            if (next == ']')
                break;
            if (next != ',')
                throw JsonScanFailed{};
        }
        nodes_[at].Set(Kind::Array, flat ? 1 : 0);
        Close(at, count);
    }

    FlatJson& out_;
    Node* nodes_ = nullptr;  // the block out_ owns
    size_t size_ = 0;
    size_t capacity_ = 0;
    std::vector<std::vector<std::string_view>> keys_;  // per depth
    bool fixed_ = false;                               // a piece's nodes: never moved or grown
};

std::optional<FlatJson> FlatJson::TryParse(std::string_view text)
{
    std::optional<FlatJson> result(std::in_place);
    try
    {
        FlatJsonBuilder(text, *result).Document();
    }
    catch (const JsonScanFailed&)
    {
        return std::nullopt;
    }
    return result;
}

nlohmann::ordered_json FlatJson::ToJson(const Value& value)
{
    using Json = nlohmann::ordered_json;
    switch (value.kind())
    {
        case Kind::Null:
            return nullptr;
        case Kind::Bool:
            return value.Bool();
        case Kind::Integer:
            return value.Number<std::int64_t>();
        case Kind::Unsigned:
            return value.Number<std::uint64_t>();
        case Kind::Float:
            return value.Number<double>();
        case Kind::String:
            return std::string(value.Text());
        case Kind::Array:
        {
            Json array = Json::array();
            for (const Value item : value)
                array.push_back(ToJson(item));
            return array;
        }
        case Kind::Object:
        {
            Json object = Json::object();
            for (const auto& [key, member] : value.items())
                object.emplace(std::string(key), ToJson(member));
            return object;
        }
    }
    return nullptr;
}

std::optional<FlatJson::Value> FlatJson::Value::Find(std::string_view key) const
{
    for (const auto& [name, value] : items())
        if (name == key)
            return value;
    return std::nullopt;
}

FlatJson::Value FlatJson::Value::operator[](std::string_view key) const
{
    if (std::optional<Value> found = Find(key))
        return *found;
    return {};
}

FlatJson::Value FlatJson::Value::operator[](size_t index) const
{
    if (!is_array() || index >= node_->count())
        return {};
    if (node_->length() == 1)
        return {base_, node_ + 1 + index};
    Iterator it = begin();
    while (index-- > 0)
        ++it;
    return *it;
}

}  // namespace engine
