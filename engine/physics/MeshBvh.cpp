#include "engine/physics/MeshBvh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <emmintrin.h>

#include "engine/base/WorkerPool.h"

namespace engine
{

namespace
{
// Sort key: the centre's Morton code (14 bits an axis) above the triangle index, so keys are distinct and
// triangles sharing a cell stay in mesh order.
constexpr int kIndexBits = 31 - MAX_NUM_PARTS_IN_BITS;
constexpr uint64_t kIndexMask = (uint64_t(1) << kIndexBits) - 1;
constexpr uint32_t kCells = (1u << 14) - 1;
constexpr btScalar kMinExtent = btScalar(0.002);
constexpr size_t kPieceTriangles = 8192;  // a worker's share of a pass, in triangles
constexpr size_t kMaxPieces = 32;
constexpr size_t kParallelSortKeys = size_t(1) << 15;  // below it one thread sorts
constexpr int kSplitLevels = 4;  // the tree's levels above the subtrees written apart (16 of them)

// A leaf laid out as the tree stores it, so that emitting one is a single copy. Plain malloc memory: Bullet's
// allocator clears what it hands out, and an over-aligned block of this size is mapped afresh every time.
struct QuantizedBox
{
    unsigned short lo[3];
    unsigned short hi[3];
    int triangle;
};
static_assert(sizeof(QuantizedBox) == sizeof(btQuantizedBvhNode) &&
              offsetof(QuantizedBox, hi) == offsetof(btQuantizedBvhNode, m_quantizedAabbMax) &&
              offsetof(QuantizedBox, triangle) == offsetof(btQuantizedBvhNode, m_escapeIndexOrTriangleIndex));

// x, y, z of a vertex in lanes 0-2 and 0 in lane 3, without reading the float after it.
__m128 LoadVertex(const btScalar* p)
{
    const __m128 xy = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(p));
    return _mm_movelh_ps(xy, _mm_load_ss(p + 2));
}

// std::min(a, b) and std::max(a, b) in every lane, signed zeros included: a lane of b only when it is
// strictly below (above) a's.
__m128 Min(__m128 a, __m128 b)
{
    return _mm_min_ps(b, a);
}
__m128 Max(__m128 a, __m128 b)
{
    return _mm_max_ps(b, a);
}

// Seven bits spread to every third bit; two lookups make a 14-bit axis of the Morton code.
constexpr auto kSpread = []
{
    std::array<uint64_t, 128> table{};
    for (uint32_t v = 0; v < 128; ++v)
        for (uint32_t bit = 0; bit < 7; ++bit)
            table[v] |= uint64_t((v >> bit) & 1u) << (3 * bit);
    return table;
}();

uint64_t Spread(uint32_t cell)
{
    return kSpread[cell & 127u] | (kSpread[(cell >> 7) & 127u] << 21);
}

// Least significant digit first over the Morton bits only: the sort is stable and the keys arrive in index
// order, so the index bits below are in order already. Passes whose digit is the same for every key are
// skipped. Wide digits take fewer passes over a large mesh; narrow ones keep a small mesh's counting short.
template <unsigned kDigitBits>
void RadixSortBy(uint64_t* keys, uint64_t* scratch, size_t n)
{
    constexpr size_t kDigits = (64 - kIndexBits + kDigitBits - 1) / kDigitBits;
    constexpr uint64_t kDigitMask = (uint64_t(1) << kDigitBits) - 1;
    std::vector<std::array<uint32_t, size_t(1) << kDigitBits>> counts(kDigits);
    // All digits' counts in one pass, the digits written out rather than looped over.
    [&]<size_t... d>(std::index_sequence<d...>)
    {
        for (size_t i = 0; i < n; ++i)
        {
            const uint64_t k = keys[i] >> kIndexBits;
            (++counts[d][(k >> (kDigitBits * d)) & kDigitMask], ...);
        }
    }
    (std::make_index_sequence<kDigits>());
    uint64_t* from = keys;
    uint64_t* to = scratch;
    for (size_t d = 0; d < kDigits; ++d)
    {
        auto& count = counts[d];
        const unsigned shift = static_cast<unsigned>(kIndexBits + kDigitBits * d);
        if (count[(from[0] >> shift) & kDigitMask] == n)
            continue;
        uint32_t sum = 0;
        for (uint32_t& c : count)
        {
            const uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (size_t i = 0; i < n; ++i)
        {
            const uint64_t k = from[i];
            to[count[(k >> shift) & kDigitMask]++] = k;
        }
        std::swap(from, to);
    }
    if (from != keys)
        std::copy(from, from + n, keys);
}

void SortKeys(uint64_t* keys, uint64_t* scratch, size_t n)
{
    if (n < (size_t(1) << 14))
        RadixSortBy<11>(keys, scratch, n);
    else
        RadixSortBy<14>(keys, scratch, n);
}

// The keys in ascending order; scratch holds room for n more. The keys are distinct, so every sort gives the
// one order: a big mesh's keys are sorted in four parts by the workers and then merged pairwise.
void RadixSort(uint64_t* keys, uint64_t* scratch, size_t n)
{
    constexpr size_t kParts = 4;
    if (n < kParallelSortKeys)
        return SortKeys(keys, scratch, n);
    const auto bound = [n](size_t part)
    {
        return n * part / kParts;
    };
    WorkerPool::ParallelFor(
        kParts, [&](size_t part)
        { SortKeys(keys + bound(part), scratch + bound(part), bound(part + 1) - bound(part)); });
    uint64_t* from = keys;
    uint64_t* to = scratch;
    for (size_t width = 1; width < kParts; width *= 2)
    {
        WorkerPool::ParallelFor(kParts / (2 * width),
                                [&](size_t pair)
                                {
                                    const size_t first = bound(2 * pair * width);
                                    const size_t middle = bound((2 * pair + 1) * width);
                                    const size_t last = bound((2 * pair + 2) * width);
                                    std::merge(from + first, from + middle, from + middle, from + last,
                                               to + first);
                                });
        std::swap(from, to);
    }
    if (from != keys)
        std::copy(from, from + n, keys);
}

// Writes the subtree over sorted keys [first, last] depth-first from nodes[next].
class Emitter
{
public:
    Emitter(const uint64_t* keys, const QuantizedBox* boxes, btQuantizedBvhNode* nodes, int next = 0)
        : keys_(keys), boxes_(boxes), nodes_(nodes), next_(next)
    {
    }

    // A range of sorted keys and the node its subtree starts at (it takes 2 * count - 1 nodes), with the
    // split of its keys where the range is an inner node written after its subtrees.
    struct Range
    {
        int first;
        int last;
        int at;
        int split;
    };

    // The top `depth` levels of the tree over [first, last] from nodes[at]: the subtrees below them, which
    // Emit can write in any order, each into its own place, and the nodes above them, children before
    // parents, for Close.
    void Plan(int first, int last, int at, int depth, std::vector<Range>& subtrees,
              std::vector<Range>& above) const
    {
        if (depth == 0 || last - first < 2)
        {
            subtrees.push_back({first, last, at, 0});
            return;
        }
        const int split = Split(first, last);
        Plan(split + 1, last, at + 1, depth - 1, subtrees, above);
        Plan(first, split, at + 2 * (last - split), depth - 1, subtrees, above);
        above.push_back({first, last, at, split});
    }

    // The node over a planned range whose two subtrees are written, as Emit would have made it.
    void Close(const Range& range) const
    {
        btQuantizedBvhNode& node = nodes_[range.at];
        Merge(node, nodes_[range.at + 1], nodes_[range.at + 2 * (range.last - range.split)]);
        node.m_escapeIndexOrTriangleIndex = -(2 * (range.last - range.first + 1) - 1);
    }

    void Emit(int first, int last)
    {
        const int self = next_++;
        btQuantizedBvhNode& node = nodes_[self];
        if (first == last)
        {
            Leaf(self, first);
            return;
        }
        // The upper half first, as Bullet's own build orders its children (above the split value first).
        int second;
        if (last == first + 1)  // two leaves: no split to search for
        {
            Leaf(self + 1, last);
            Leaf(self + 2, first);
            second = self + 2;
            next_ = self + 3;
        }
        else
        {
            const int split = Split(first, last);
            Emit(split + 1, last);
            second = next_;
            Emit(first, split);
        }
        Merge(node, nodes_[self + 1], nodes_[second]);
        node.m_escapeIndexOrTriangleIndex = -(next_ - self);
    }

private:
    void Leaf(int at, int sorted)
    {
        std::memcpy(&nodes_[at], &boxes_[keys_[sorted] & kIndexMask], sizeof(QuantizedBox));
    }

    // The box around both children: unsigned 16-bit minima in lanes 0-2, maxima in lanes 3-5, by the signed
    // comparisons SSE2 has on values shifted by half the range.
    static void Merge(btQuantizedBvhNode& node, const btQuantizedBvhNode& a, const btQuantizedBvhNode& b)
    {
        const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
        const __m128i lows = _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0);
        const __m128i highs = _mm_setr_epi16(0, 0, 0, -1, -1, -1, 0, 0);
        const __m128i x = _mm_xor_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(&a)), bias);
        const __m128i y = _mm_xor_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(&b)), bias);
        const __m128i box =
            _mm_or_si128(_mm_and_si128(_mm_min_epi16(x, y), lows), _mm_and_si128(_mm_max_epi16(x, y), highs));
        _mm_store_si128(reinterpret_cast<__m128i*>(&node),
                        _mm_xor_si128(box, _mm_and_si128(bias, _mm_or_si128(lows, highs))));
    }

    // The last key that still shares the range's highest differing bit with the first (keys are distinct).
    int Split(int first, int last) const
    {
        const uint64_t head = keys_[first];
        const int common = std::countl_zero(head ^ keys_[last]);
        int split = first;
        int step = last - first;
        do
        {
            step = (step + 1) >> 1;
            const int candidate = split + step;
            if (candidate < last && std::countl_zero(head ^ keys_[candidate]) > common)
                split = candidate;
        } while (step > 1);
        return split;
    }

    const uint64_t* keys_;
    const QuantizedBox* boxes_;
    btQuantizedBvhNode* nodes_;
    int next_ = 0;
};
}  // namespace

void MeshBvh::FreeNodes::operator()(btQuantizedBvhNode* nodes) const
{
    std::free(nodes);
}

MeshBvh::~MeshBvh()
{
    m_quantizedContiguousNodes.clear();  // Bullet's array must not outlive the nodes it was lent
}

void MeshBvh::Build(const btScalar* vertices, const uint32_t* indices, int triangleCount,
                    btVector3& boundsMin, btVector3& boundsMax)
{
    const size_t n = static_cast<size_t>(triangleCount);
    // A big mesh's passes go in pieces of triangles to the workers; every piece computes what the one pass
    // would for its triangles, and the pieces are combined in their order.
    const size_t pieces = n < kPieceTriangles ? 1 : std::min(n / kPieceTriangles, kMaxPieces);
    const auto piece = [&](size_t k)
    {
        return std::pair(n * k / pieces, n * (k + 1) / pieces);
    };
    auto corners = [&](size_t t, __m128& a, __m128& b, __m128& c)
    {
        a = LoadVertex(vertices + 3 * static_cast<size_t>(indices[3 * t]));
        b = LoadVertex(vertices + 3 * static_cast<size_t>(indices[3 * t + 1]));
        c = LoadVertex(vertices + 3 * static_cast<size_t>(indices[3 * t + 2]));
    };
    // The triangles' bounds first (unused vertices stay out): quantization and the Morton grid span them.
    // Each lane is one axis, with the comparisons the scalar std::min and std::max make.
    // Min and Max keep the earlier value of two equal ones, so the pieces' bounds combined in order are the
    // one pass's.
    struct Bounds
    {
        __m128 low, high;
    };
    std::vector<Bounds> pieceBounds(pieces);
    WorkerPool::ParallelFor(pieces,
                            [&](size_t k)
                            {
                                __m128 low = _mm_set1_ps(BT_LARGE_FLOAT);
                                __m128 high = _mm_set1_ps(-BT_LARGE_FLOAT);
                                for (auto [t, end] = piece(k); t < end; ++t)
                                {
                                    __m128 a, b, c;
                                    corners(t, a, b, c);
                                    low = Min(low, Min(a, Min(b, c)));
                                    high = Max(high, Max(a, Max(b, c)));
                                }
                                pieceBounds[k] = {low, high};
                            });
    __m128 lower = _mm_set1_ps(BT_LARGE_FLOAT);
    __m128 upper = _mm_set1_ps(-BT_LARGE_FLOAT);
    for (const Bounds& bounds : pieceBounds)
    {
        lower = Min(lower, bounds.low);
        upper = Max(upper, bounds.high);
    }
    alignas(16) btScalar lo[4];
    alignas(16) btScalar hi[4];
    _mm_store_ps(lo, lower);
    _mm_store_ps(hi, upper);
    boundsMin.setValue(lo[0], lo[1], lo[2]);
    boundsMax.setValue(hi[0], hi[1], hi[2]);
    setQuantizationValues(boundsMin, boundsMax);  // with Bullet's own margin of 1 m

    // One cell size for all axes: a flat road's height gets few Morton levels, its length many.
    const btScalar extent = std::max(hi[0] - lo[0], std::max(hi[1] - lo[1], hi[2] - lo[2]));
    const btScalar toCell = extent > 0 ? btScalar(kCells) / extent : btScalar(0);
    // The tree's own block first: until the nodes are written it is the sort's second buffer (16 bytes a
    // node, 2n - 1 nodes: room for n keys), and the scratch freed when the build ends lies above it.
    m_quantizedContiguousNodes.clear();  // lets go of an earlier build's nodes before they are freed
    // malloc's blocks are 16-byte aligned, as the nodes must be.
    nodes_.reset(static_cast<btQuantizedBvhNode*>(std::malloc(sizeof(btQuantizedBvhNode) * (2 * n - 1))));
    if (!nodes_)
        throw std::bad_alloc();
    // Scratch space is written before it is read: no zeroing.
    std::unique_ptr<QuantizedBox[]> boxes(new QuantizedBox[n]);
    std::unique_ptr<uint64_t[]> keys(new uint64_t[n]);
    // Bullet's quantize() per axis, one axis a lane: the same float operations, then the same truncation.
    const __m128 origin = _mm_setr_ps(m_bvhAabbMin.x(), m_bvhAabbMin.y(), m_bvhAabbMin.z(), 0);
    const __m128 scale = _mm_setr_ps(m_bvhQuantization.x(), m_bvhQuantization.y(), m_bvhQuantization.z(), 0);
    const __m128 minExtent = _mm_set1_ps(kMinExtent);
    const __m128 widening = _mm_set1_ps(kMinExtent * btScalar(0.5));
    const __m128 one = _mm_set1_ps(btScalar(1.));
    const __m128 half = _mm_set1_ps(btScalar(0.5));
    const __m128 cellScale = _mm_set1_ps(toCell);
    const __m128 lastCell = _mm_set1_ps(btScalar(kCells));
    const auto boxesOf = [&](size_t k)
    {
        for (auto [t, end] = piece(k); t < end; ++t)
        {
            __m128 a, b, c;
            corners(t, a, b, c);
            __m128 boxLo = Min(a, Min(b, c));
            __m128 boxHi = Max(a, Max(b, c));
            // Flat boxes widened as Bullet's build does; elsewhere 0 is added, which moves no quantized
            // value.
            const __m128 widen = _mm_and_ps(_mm_cmplt_ps(_mm_sub_ps(boxHi, boxLo), minExtent), widening);
            boxLo = _mm_sub_ps(boxLo, widen);
            boxHi = _mm_add_ps(boxHi, widen);
            alignas(16) int32_t qLo[4];
            alignas(16) int32_t qHi[4];
            alignas(16) int32_t cells[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(qLo),
                            _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(boxLo, origin), scale)));
            _mm_store_si128(reinterpret_cast<__m128i*>(qHi),
                            _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_sub_ps(boxHi, origin), scale), one)));
            const __m128 centre = _mm_mul_ps(_mm_add_ps(boxLo, boxHi), half);
            const __m128 cell =
                Max(Min(_mm_mul_ps(_mm_sub_ps(centre, lower), cellScale), lastCell), _mm_setzero_ps());
            _mm_store_si128(reinterpret_cast<__m128i*>(cells), _mm_cvttps_epi32(cell));
            QuantizedBox& box = boxes[t];
            uint64_t code = 0;
            for (int k = 0; k < 3; ++k)
            {
                box.lo[k] = static_cast<unsigned short>(static_cast<unsigned short>(qLo[k]) & 0xfffe);
                box.hi[k] = static_cast<unsigned short>(static_cast<unsigned short>(qHi[k]) | 1);
                code |= Spread(static_cast<uint32_t>(cells[k])) << k;
            }
            box.triangle = static_cast<int>(t);
            keys[t] = (code << kIndexBits) | t;
        }
    };
    WorkerPool::ParallelFor(pieces, boxesOf);
    RadixSort(keys.get(), reinterpret_cast<uint64_t*>(nodes_.get()), n);

    m_quantizedLeafNodes.clear();
    m_SubtreeHeaders.clear();
    m_subtreeHeaderCount = 0;
    m_curNodeIndex = static_cast<int>(2 * n - 1);
    m_quantizedContiguousNodes.initializeFromBuffer(nodes_.get(), m_curNodeIndex, m_curNodeIndex);
    btQuantizedBvhNode* const nodes = &m_quantizedContiguousNodes[0];
    const Emitter planner(keys.get(), boxes.get(), nodes);
    std::vector<Emitter::Range> subtrees, above;
    // Every subtree's place follows from its size, so they are written apart and the nodes above them after.
    planner.Plan(0, static_cast<int>(n) - 1, 0, pieces == 1 ? 0 : kSplitLevels, subtrees, above);
    WorkerPool::ParallelFor(
        subtrees.size(),
        [&](size_t k)
        {
            const Emitter::Range& range = subtrees[k];
            Emitter(keys.get(), boxes.get(), nodes, range.at).Emit(range.first, range.last);
        });
    for (const Emitter::Range& range : above)
        planner.Close(range);
}

}  // namespace engine
