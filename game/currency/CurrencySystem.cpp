/*
 * Holds currency balances in SettingsStore, and the record registry, display offsets and two
 * events in one process-wide State. Set is the single way to write a balance: Add, Spend and Reset
 * work out a value and pass it on, so saving and both events follow in the same order each time.
 * The registry is filled at the first Find or All; balance calls do not need it.
 */
#include "game/currency/CurrencySystem.h"

#include <climits>
#include <cstdint>

#include "engine/base/SettingsStore.h"
#include "engine/scene/Resources.h"
#include "game/currency/CurrencyData.h"
#include "game/remotes/GasAb.h"

namespace game
{

namespace
{

struct State
{
    bool loaded = false;
    // std::less<> lets Find search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<CurrencyData>, std::less<>> registry;
    std::map<std::string, int, std::less<>> offsets;
    engine::Event<const CurrencyData&, int> onChanged;
    engine::Event<const CurrencyData&, int> onDisplayChanged;
};

State& GetState()
{
    // Built at first use, so it is ready even for calls made during static initialisation.
    static State state;
    return state;
}

State& Loaded()
{
    State& state = GetState();
    if (!state.loaded)
    {
        // Marked even when the folder yields no records, so an empty result is not loaded again on
        // each call.
        state.loaded = true;
        for (auto& data : engine::Resources::LoadAll<CurrencyData>(CurrencySystem::ResourcesPath))
            state.registry[data->Id()] = data;
    }
    return state;
}

// Callers add in 64 bits and clamp here, since an int sum could already have overflowed.
int Saturate(std::int64_t value)
{
    return static_cast<int>(value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : value));
}

}  // namespace

std::shared_ptr<CurrencyData> CurrencySystem::Find(std::string_view id)
{
    State& state = Loaded();
    auto it = state.registry.find(id);
    return it == state.registry.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<CurrencyData>> CurrencySystem::All()
{
    std::vector<std::shared_ptr<CurrencyData>> all;
    // The map sorts by id, so the result is in id order, not load order.
    for (auto& [id, data] : Loaded().registry)
        all.push_back(data);
    return all;
}

std::string CurrencySystem::Key(const CurrencyData& c)
{
    return std::string(KeyPrefix) + c.Id();
}

int CurrencySystem::Get(const CurrencyData& c)
{
    return engine::SettingsStore::Current().GetInt(Key(c), GasAb::GasCount);
}

void CurrencySystem::Set(const CurrencyData& c, int value)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(Key(c), value);
    store.Save();
    State& state = GetState();
    // Raised after the save, so a listener that calls Get reads the new balance.
    state.onChanged.Invoke(c, value);
    state.onDisplayChanged.Invoke(c, Saturate(std::int64_t{value} + GetOffset(c)));
}

void CurrencySystem::Add(const CurrencyData& c, int amount)
{
    if (amount <= 0)
        return;
    Set(c, Saturate(std::int64_t{Get(c)} + amount));
}

bool CurrencySystem::Spend(const CurrencyData& c, int amount)
{
    if (amount <= 0)
        return true;
    // Read once, so the check and the subtraction use the same number: spending 3 of 10 stores 7.
    // A refusal stores nothing and raises no event.
    const int balance = Get(c);
    if (balance < amount)
        return false;
    Set(c, balance - amount);
    return true;
}

void CurrencySystem::Reset(const CurrencyData& c)
{
    // Writes the value, so from here on the balance is a stored one and no longer follows later
    // changes of the switch.
    Set(c, GasAb::GasCount);
}

int CurrencySystem::GetOffset(const CurrencyData& c)
{
    State& state = GetState();
    auto it = state.offsets.find(c.Id());
    return it == state.offsets.end() ? 0 : it->second;
}

void CurrencySystem::SetOffset(const CurrencyData& c, int value)
{
    // Offsets live in memory only and leave the balance alone, so just the display event is
    // raised.
    GetState().offsets[c.Id()] = value;
    GetState().onDisplayChanged.Invoke(c, GetDisplay(c));
}

int CurrencySystem::GetDisplay(const CurrencyData& c)
{
    // A balance of 5 with an offset of -2 displays 3.
    return Saturate(std::int64_t{Get(c)} + GetOffset(c));
}

engine::Event<const CurrencyData&, int>& CurrencySystem::OnChanged()
{
    return GetState().onChanged;
}

engine::Event<const CurrencyData&, int>& CurrencySystem::OnDisplayChanged()
{
    return GetState().onDisplayChanged;
}

void CurrencySystem::ResetState()
{
    // Assigned in place, so event references handed out earlier stay valid but have lost their
    // listeners. The cleared loaded flag makes the next Find or All load the records again; stored
    // balances remain.
    GetState() = State{};
}

}  // namespace game
