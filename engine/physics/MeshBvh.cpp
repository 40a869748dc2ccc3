#include "engine/physics/MeshBvh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <vector>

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

struct QuantizedBox
{
    unsigned short lo[3];
    unsigned short hi[3];
};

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
// skipped.
void RadixSort(uint64_t* keys, uint64_t* scratch, size_t n)
{
    constexpr unsigned kDigitBits = 11;
    constexpr size_t kDigits = (64 - kIndexBits + kDigitBits - 1) / kDigitBits;
    constexpr uint64_t kDigitMask = (uint64_t(1) << kDigitBits) - 1;
    std::vector<std::array<uint32_t, size_t(1) << kDigitBits>> counts(kDigits);
    for (size_t i = 0; i < n; ++i)
        for (size_t d = 0; d < kDigits; ++d)
            ++counts[d][(keys[i] >> (kIndexBits + kDigitBits * d)) & kDigitMask];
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

// Writes the subtree over sorted keys [first, last] depth-first from nodes[next].
class Emitter
{
public:
    Emitter(const uint64_t* keys, const QuantizedBox* boxes, btQuantizedBvhNode* nodes)
        : keys_(keys), boxes_(boxes), nodes_(nodes)
    {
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
        const btQuantizedBvhNode& a = nodes_[self + 1];
        const btQuantizedBvhNode& b = nodes_[second];
        for (int k = 0; k < 3; ++k)
        {
            node.m_quantizedAabbMin[k] = std::min(a.m_quantizedAabbMin[k], b.m_quantizedAabbMin[k]);
            node.m_quantizedAabbMax[k] = std::max(a.m_quantizedAabbMax[k], b.m_quantizedAabbMax[k]);
        }
        node.m_escapeIndexOrTriangleIndex = -(next_ - self);
    }

private:
    void Leaf(int at, int sorted)
    {
        btQuantizedBvhNode& node = nodes_[at];
        const int triangle = static_cast<int>(keys_[sorted] & kIndexMask);
        const QuantizedBox& box = boxes_[triangle];
        for (int k = 0; k < 3; ++k)
        {
            node.m_quantizedAabbMin[k] = box.lo[k];
            node.m_quantizedAabbMax[k] = box.hi[k];
        }
        node.m_escapeIndexOrTriangleIndex = triangle;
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

void MeshBvh::Build(const btScalar* vertices, const uint16_t* indices, int triangleCount,
                    btVector3& boundsMin, btVector3& boundsMax)
{
    BuildFrom(vertices, indices, triangleCount, boundsMin, boundsMax);
}

void MeshBvh::Build(const btScalar* vertices, const int32_t* indices, int triangleCount, btVector3& boundsMin,
                    btVector3& boundsMax)
{
    BuildFrom(vertices, indices, triangleCount, boundsMin, boundsMax);
}

void MeshBvh::Build(const btScalar* vertices, const uint32_t* indices, int triangleCount,
                    btVector3& boundsMin, btVector3& boundsMax)
{
    BuildFrom(vertices, indices, triangleCount, boundsMin, boundsMax);
}

template <class Index>
void MeshBvh::BuildFrom(const btScalar* vertices, const Index* indices, int triangleCount,
                        btVector3& boundsMin, btVector3& boundsMax)
{
    const size_t n = static_cast<size_t>(triangleCount);
    auto corners = [&](size_t t, const btScalar*& a, const btScalar*& b, const btScalar*& c)
    {
        a = vertices + 3 * static_cast<size_t>(indices[3 * t]);
        b = vertices + 3 * static_cast<size_t>(indices[3 * t + 1]);
        c = vertices + 3 * static_cast<size_t>(indices[3 * t + 2]);
    };
    // The triangles' bounds first (unused vertices stay out): quantization and the Morton grid span them.
    btScalar lo[3] = {BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT};
    btScalar hi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    for (size_t t = 0; t < n; ++t)
    {
        const btScalar *a, *b, *c;
        corners(t, a, b, c);
        for (int k = 0; k < 3; ++k)
        {
            lo[k] = std::min(lo[k], std::min(a[k], std::min(b[k], c[k])));
            hi[k] = std::max(hi[k], std::max(a[k], std::max(b[k], c[k])));
        }
    }
    boundsMin.setValue(lo[0], lo[1], lo[2]);
    boundsMax.setValue(hi[0], hi[1], hi[2]);
    setQuantizationValues(boundsMin, boundsMax);  // with Bullet's own margin of 1 m

    // One cell size for all axes: a flat road's height gets few Morton levels, its length many.
    const btScalar extent = std::max(hi[0] - lo[0], std::max(hi[1] - lo[1], hi[2] - lo[2]));
    const btScalar toCell = extent > 0 ? btScalar(kCells) / extent : btScalar(0);
    // Scratch space is written before it is read: no zeroing.
    std::unique_ptr<QuantizedBox[]> boxes(new QuantizedBox[n]);
    std::unique_ptr<uint64_t[]> keys(new uint64_t[2 * n]);
    // Bullet's quantize() per axis on plain floats: the same operations, without building vectors.
    const btScalar origin[3] = {m_bvhAabbMin.x(), m_bvhAabbMin.y(), m_bvhAabbMin.z()};
    const btScalar scale[3] = {m_bvhQuantization.x(), m_bvhQuantization.y(), m_bvhQuantization.z()};
    for (size_t t = 0; t < n; ++t)
    {
        const btScalar *a, *b, *c;
        corners(t, a, b, c);
        QuantizedBox& box = boxes[t];
        uint64_t code = 0;
        for (int k = 0; k < 3; ++k)
        {
            btScalar boxLo = std::min(a[k], std::min(b[k], c[k]));
            btScalar boxHi = std::max(a[k], std::max(b[k], c[k]));
            if (boxHi - boxLo < kMinExtent)  // flat boxes widened as Bullet's build does
            {
                boxLo -= kMinExtent * btScalar(0.5);
                boxHi += kMinExtent * btScalar(0.5);
            }
            box.lo[k] = static_cast<unsigned short>(
                static_cast<unsigned short>((boxLo - origin[k]) * scale[k]) & 0xfffe);
            box.hi[k] = static_cast<unsigned short>(
                static_cast<unsigned short>((boxHi - origin[k]) * scale[k] + btScalar(1.)) | 1);
            const btScalar centre = (boxLo + boxHi) * btScalar(0.5);
            const btScalar cell = std::min((centre - lo[k]) * toCell, btScalar(kCells));
            code |= Spread(static_cast<uint32_t>(std::max(cell, btScalar(0)))) << k;
        }
        keys[t] = (code << kIndexBits) | t;
    }
    RadixSort(keys.get(), keys.get() + n, n);

    m_quantizedLeafNodes.clear();
    m_SubtreeHeaders.clear();
    m_subtreeHeaderCount = 0;
    m_curNodeIndex = static_cast<int>(2 * n - 1);
    m_quantizedContiguousNodes.resizeNoInitialize(m_curNodeIndex);
    Emitter emitter(keys.get(), boxes.get(), &m_quantizedContiguousNodes[0]);
    emitter.Emit(0, static_cast<int>(n) - 1);
}

}  // namespace engine
