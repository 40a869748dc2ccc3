// CurrencySystem: the static store of integer currency balances ("Currency_" + id), with change events
// and per-currency display offsets. A never-stored balance reads as the remote gas switch.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace game
{

class CurrencyData;

class CurrencySystem
{
public:
    static constexpr std::string_view KeyPrefix = "Currency_";
    static constexpr std::string_view ResourcesPath = "Currencies";  // resource folder of the records

    // Every CurrencyData in the resource folder, keyed by Id (a later one replaces an earlier one).
    static std::shared_ptr<CurrencyData> Find(std::string_view id);
    static std::vector<std::shared_ptr<CurrencyData>> All();

    static int Get(const CurrencyData& c);               // default GasAb.GasCount, read at every call
    static void Set(const CurrencyData& c, int value);   // stores, saves at once, OnChanged, OnDisplayChanged
    static void Add(const CurrencyData& c, int amount);  // <= 0 ignored; saturates at the int32 maximum
    static bool Spend(const CurrencyData& c, int amount);  // <= 0: true; above the balance: false
    static bool HasEnough(const CurrencyData& c, int amount) { return Get(c) >= amount; }
    static void Reset(const CurrencyData& c);

    static int GetOffset(const CurrencyData& c);
    static void SetOffset(const CurrencyData& c, int value);
    static int GetDisplay(const CurrencyData& c);  // balance + offset, saturated
    static std::string Key(const CurrencyData& c);

    static engine::Event<const CurrencyData&, int>& OnChanged();         // the new balance
    static engine::Event<const CurrencyData&, int>& OnDisplayChanged();  // the new displayed value

    // Tests only: forgets the registry, the offsets and the listeners.
    static void ResetState();
};

}  // namespace game
