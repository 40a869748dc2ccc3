// ConvertUtility: invariant number text with half-to-even rounding, and small dictionary operations.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvel
{

class ConvertUtility
{
public:
    // Pattern "0.00…" (decimals zeros; "0" when decimals < 1), culture-independent; with round set
    // the value is first rounded half to even to `decimals` places.
    static std::string ToStringInvariant(float value, int decimals = 2, bool round = true);
    static std::string ToStringInvariant(double value, int decimals = 2, bool round = true);
    // Half to even in double precision (decimals clamped to 0..15), returned as a float.
    static float RoundToDecimal(float value, int decimals);
    static float RoundToDecimal(double value, int decimals);

    // Copies every pair of addition into destination; present keys are replaced only when overwrite.
    // Works for JsonObject and the standard maps.
    template <class Map, class Addition>
    static Map& Add(Map& destination, const Addition& addition, bool overwrite)
    {
        for (const auto& [key, value] : addition)
        {
            if (overwrite || !Contains(destination, key))
                destination[key] = value;
        }
        return destination;
    }

    // A repeated key keeps its last value.
    template <class K, class V>
    static std::unordered_map<K, V> ToDictionary(const std::vector<std::pair<K, V>>& keyValuePairs)
    {
        std::unordered_map<K, V> result;
        for (const auto& [key, value] : keyValuePairs)
            result[key] = value;
        return result;
    }
    template <class K, class V, class Comparer>
    static std::map<K, V, Comparer> ToSortedDictionary(const std::vector<std::pair<K, V>>& keyValuePairs,
                                                       Comparer comparer)
    {
        std::map<K, V, Comparer> result(comparer);
        for (const auto& [key, value] : keyValuePairs)
            result[key] = value;
        return result;
    }

private:
    template <class Map, class Key>
    static bool Contains(const Map& map, const Key& key)
    {
        if constexpr (requires { map.Contains(key); })
            return map.Contains(key);
        else
            return map.find(key) != map.end();
    }
};

}  // namespace tarvel
