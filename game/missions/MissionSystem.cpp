/*
 * Draws, advances and stores the active missions, all in one record held by a single Engine
 * object. Initialize indexes the catalogue, loads the record, brings it up to date and reports the
 * daily login, in that order, since each step reads what the ones before it left. ReportProgress
 * then changes the record, raises the event and saves, while the list getters return copies joined
 * with their definitions. The record refers to missions by id only, so a definition is looked up
 * in the catalogue index whenever it is needed.
 */
#include "game/missions/MissionSystem.h"

#include <charconv>
#include <exception>
#include <map>
#include <set>
#include <string>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RecordJson.h"
#include "engine/base/SettingsStore.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionText.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"

namespace game
{

namespace
{

// state is the part that gets saved; the two maps are indexes rebuilt from config, and
// deferredConfig waits until reporting is back at 0.
struct Engine
{
    std::shared_ptr<const MissionsConfig> config;
    MissionsState state;
    // std::less<> allows a lookup by string_view without building a string first.
    std::map<std::string, std::shared_ptr<const Mission>, std::less<>> missionById;
    std::map<std::string, std::shared_ptr<const MissionType>, std::less<>> typeById;
    bool initialized = false;
    engine::Event<const MissionInstance&> onProgressChanged;
    int reporting = 0;  // depth of ReportProgress: the record must not be replaced under it
    std::shared_ptr<const MissionsConfig> deferredConfig;
};

// Built on first use and alive until the program ends, so the static MissionSystem methods share
// it without owning anything.
Engine& E()
{
    static Engine e;
    return e;
}

// Null when the catalogue has no such id. The pointer is borrowed from missionById, so do not keep
// it across a rebuild of that map.
const Mission* Definition(std::string_view id)
{
    auto it = E().missionById.find(id);
    return it == E().missionById.end() ? nullptr : it->second.get();
}

// Copies the values and shares ownership of the definition, so a snapshot stays usable after the
// record or the catalogue is replaced. Definition is null for an id the catalogue does not know.
MissionInstance Snapshot(const MissionProgressState& s)
{
    auto it = E().missionById.find(s.MissionId);
    return {it == E().missionById.end() ? nullptr : it->second, s.Progress, s.Completed, s.Collected};
}

// Rebuilds both indexes from e.config, which must be set. The first holder of an id wins: a later
// type with the same id is ignored silently, a later mission with a warning.
void BuildDictionaries()
{
    Engine& e = E();
    e.missionById.clear();
    e.typeById.clear();
    for (const TypeEntry& entry : e.config->Entries())
    {
        if (!entry.Type)
            continue;
        e.typeById.try_emplace(entry.Type->Id(), entry.Type);
        // Guaranteed missions go in first, so they win over a pool mission with the same id. A
        // mission listed in both places also triggers the warning.
        for (const auto* list : {&entry.GuaranteedMissions, &entry.Missions})
            for (const std::shared_ptr<Mission>& mission : *list)
            {
                if (!mission)
                    continue;
                const std::string id = mission->Id();
                if (IsBlank(id))
                    continue;
                if (!e.missionById.try_emplace(id, mission).second)
                    engine::Log::Warning("[MissionSystem] Duplicate mission id '" + id + "' in config.");
            }
    }
}

void LoadRecord()
{
    Engine& e = E();
    // Emptied first, so a missing, empty or unreadable record leaves no types and BringUpToDate
    // draws them all anew.
    e.state = MissionsState{};
    engine::SettingsStore& store = engine::SettingsStore::Current();
    if (!store.HasKey(MissionSystem::STATE_KEY))
        return;
    const std::string text = store.GetString(MissionSystem::STATE_KEY);
    if (text.empty())
        return;
    std::string error;
    // Parsed into a local, so a failed parse cannot leave half a record in state.
    MissionsState loaded;
    if (!engine::RecordJson::TryFromJson(text, loaded, error))
    {
        engine::Log::Error("[MissionSystem] Failed to parse state JSON: {0}", error);
        return;
    }
    e.state = std::move(loaded);
}

// A failure is logged and goes no further: the record in memory stays as it is, and the next save
// writes it whole again.
void SaveRecord()
{
    try
    {
        engine::SettingsStore& store = engine::SettingsStore::Current();
        store.SetString(MissionSystem::STATE_KEY, engine::RecordJson::ToJson(E().state));
        if (!store.Save())
            engine::Log::Error("[MissionSystem] Failed to save state: {0}",
                               "the settings store was not written");
    }
    catch (const std::exception& error)
    {
        engine::Log::Error("[MissionSystem] Failed to save state: {0}", error.what());
    }
}

MissionProgressState Fresh(const std::string& id)
{
    return {id, 0, false, false};
}

// Starts a new period for one type: the guaranteed missions first, then random ones from the pool
// up to the entry's count. state.Types[typeIndex] must already exist; its old missions and their
// progress are dropped.
void Regenerate(const TypeEntry& entry, size_t typeIndex, const engine::DateTime& now)
{
    MissionsState& state = E().state;
    state.Types[typeIndex].PeriodStartTicksUtc = entry.Type->GetCurrentPeriodStartUtc(now).Ticks();
    state.Types[typeIndex].Missions.clear();

    std::set<std::string, std::less<>> guaranteed;
    for (const std::shared_ptr<Mission>& mission : entry.GuaranteedMissions)
        if (mission)
        {
            guaranteed.insert(mission->Id());
            state.Types[typeIndex].Missions.push_back(Fresh(mission->Id()));
        }

    // With a count of 3 and 1 guaranteed mission, 2 places are free. With 4 guaranteed the result
    // is -1: all 4 stay and nothing is drawn.
    const int free = entry.SimultaneousCount - static_cast<int>(state.Types[typeIndex].Missions.size());
    if (free <= 0 || entry.Missions.empty())
        return;

    // Look-alikes are kept apart across the whole record, stale types included.
    std::set<std::string, std::less<>> namesInUse;
    // This type's list now holds only its guaranteed missions, so their titles block look-alikes
    // in the pool while those of the previous draw may come up again.
    for (const MissionTypeState& type : state.Types)
        for (const MissionProgressState& mission : type.Missions)
            if (const Mission* definition = Definition(mission.MissionId))
                if (std::string name = definition->DisplayName(); !name.empty())
                    namesInUse.insert(std::move(name));

    std::vector<const Mission*> candidates;
    std::set<std::string, std::less<>> seenNames;
    for (const std::shared_ptr<Mission>& mission : entry.Missions)
    {
        if (!mission || guaranteed.contains(mission->Id()))
            continue;
        const std::string name = mission->DisplayName();
        // Of several pool missions with one title only the first can be a candidate, and not even
        // that one if the title is already active.
        if (!name.empty() && (!seenNames.insert(name).second || namesInUse.contains(name)))
            continue;
        candidates.push_back(mission.get());
    }

    // Shuffles from the end, so taking the first few below is a random pick that never takes the
    // same entry twice.
    for (int i = static_cast<int>(candidates.size()) - 1; i >= 1; --i)
        std::swap(candidates[static_cast<size_t>(i)],
                  candidates[static_cast<size_t>(engine::Random::Range(0, i + 1))]);

    // A pool with fewer candidates than free places just gives a shorter list.
    const size_t count = std::min(static_cast<size_t>(free), candidates.size());
    for (size_t i = 0; i < count; ++i)
        state.Types[typeIndex].Missions.push_back(Fresh(candidates[i]->Id()));
}

// Drops missions the entry no longer lists and keeps the progress of the rest. The gaps are not
// refilled here; new missions come with the next Regenerate.
bool CleanUp(const TypeEntry& entry, MissionTypeState& typeState)
{
    std::set<std::string, std::less<>> valid;
    for (const auto* list : {&entry.Missions, &entry.GuaranteedMissions})
        for (const std::shared_ptr<Mission>& mission : *list)
            if (mission)
                valid.insert(mission->Id());
    return std::erase_if(typeState.Missions, [&valid](const MissionProgressState& s)
                         { return !valid.contains(s.MissionId); }) > 0;
}

// True when anything was drawn, created or removed, so the caller knows to save.
bool BringUpToDate()
{
    Engine& e = E();
    const engine::DateTime now = engine::DateTime::UtcNow();
    bool changed = false;
    for (const TypeEntry& entry : e.config->Entries())
    {
        if (!entry.Type)
            continue;
        // States are matched by type id, so reordering the catalogue keeps progress. A state whose
        // type has left the catalogue is not visited and stays in the record.
        const std::string typeId = entry.Type->Id();
        size_t index = 0;
        while (index < e.state.Types.size() && e.state.Types[index].TypeId != typeId)
            ++index;
        if (index == e.state.Types.size())
        {
            // The state has to be in the list before Regenerate runs, as that writes to it by
            // index.
            e.state.Types.push_back({typeId, 0, {}});
            Regenerate(entry, index, now);
            changed = true;
        }
        else if (entry.Type->HasPeriodExpired(
                     engine::DateTime(e.state.Types[index].PeriodStartTicksUtc, engine::DateTimeKind::Utc),
                     now))
        {
            Regenerate(entry, index, now);
            changed = true;
        }
        else
        {
            // CleanUp stands on the left of the || so that it runs even when changed is already
            // true.
            changed = CleanUp(entry, e.state.Types[index]) || changed;
        }
    }
    return changed;
}

// Uses the first daily type in the catalogue as its clock; without one, no login is reported.
void ReportDailyLogin()
{
    Engine& e = E();
    const MissionType* daily = nullptr;
    for (const TypeEntry& entry : e.config->Entries())
        if (entry.Type && entry.Type->Period() == ResetPeriod::Daily)
        {
            daily = entry.Type.get();
            break;
        }
    if (!daily)
        return;
    // The period's start serves as its identity: all logins between two resets give the same
    // ticks, so only the first one differs from the stored value.
    const std::int64_t period = daily->GetCurrentPeriodStartUtc(engine::DateTime::UtcNow()).Ticks();
    engine::SettingsStore& store = engine::SettingsStore::Current();
    std::int64_t stored = 0;
    if (store.HasKey(MissionSystem::LAST_LOGIN_PERIOD_KEY))
    {
        const std::string text = store.GetString(MissionSystem::LAST_LOGIN_PERIOD_KEY);
        // Text that does not parse as a number counts as no stored login.
        if (std::from_chars(text.data(), text.data() + text.size(), stored).ec != std::errc())
            stored = 0;
    }
    if (stored == period)
        return;
    // Counts for active missions whose id is exactly "Login".
    MissionSystem::ReportProgress("Login", 1);
    store.SetString(MissionSystem::LAST_LOGIN_PERIOD_KEY, std::to_string(period));
    store.Save();
}

}  // namespace

void MissionSystem::Initialize(std::shared_ptr<const MissionsConfig> config)
{
    Engine& e = E();
    if (!config)
    {
        engine::Log::Error("[MissionSystem] Initialize called with null config.");
        return;
    }
    if (e.reporting > 0)
    {
        // A progress handler restarted the engine: finish the report on the current record first.
        e.deferredConfig = std::move(config);
        return;
    }
    e.config = std::move(config);
    BuildDictionaries();
    // Needs nothing from the catalogue, but must come before BringUpToDate, which compares the
    // loaded periods with the current ones.
    LoadRecord();
    const bool changed = BringUpToDate();
    // Has to be set before ReportDailyLogin, because ReportProgress drops reports until it is.
    e.initialized = true;
    // Saving the draw keeps a restart within the period from drawing again.
    if (changed)
        SaveRecord();
    ReportDailyLogin();
}

void MissionSystem::ReportProgress(std::string_view missionKey, int amount)
{
    Engine& e = E();
    if (!e.initialized)
    {
        engine::Log::Warning("[MissionSystem] ReportProgress called before Initialize.");
        return;
    }
    if (amount < 1 || IsBlank(missionKey))
        return;
    bool changed = false;
    // While this is above 0, Initialize only stores its config, so the lists walked below are not
    // swapped out by a restart.
    ++e.reporting;
    // By index: handlers run inside the loop and may report again.
    for (size_t t = 0; t < e.state.Types.size(); ++t)
        for (size_t m = 0; m < e.state.Types[t].Missions.size(); ++m)
        {
            MissionProgressState& s = e.state.Types[t].Missions[m];
            if (s.MissionId != missionKey || s.Completed)
                continue;
            const Mission* definition = Definition(s.MissionId);
            if (!definition)
                continue;
            // Added in 64 bits so that a huge amount cannot overflow. With progress 3, amount 5
            // and target 5 the sum is 8, and progress is stored as 5 and completed.
            const std::int64_t sum = static_cast<std::int64_t>(s.Progress) + amount;
            const int target = definition->TargetCount();
            if (sum >= target)
            {
                s.Progress = target;
                s.Completed = true;
            }
            else
                s.Progress = static_cast<int>(sum);
            changed = true;
            // Copied before the event: a handler may change the lists and leave s dangling, so s
            // is not used after the call.
            const MissionInstance instance = Snapshot(s);
            e.onProgressChanged.Invoke(instance);
        }
    --e.reporting;
    // One save covers the whole pass. It must precede a deferred Initialize, which reloads the
    // record from the store and would otherwise lose this progress.
    if (changed)
        SaveRecord();
    // Only the outermost report restarts. The exchange empties deferredConfig first, so the
    // restart happens once.
    if (e.reporting == 0 && e.deferredConfig)
        Initialize(std::exchange(e.deferredConfig, nullptr));
}

void MissionSystem::MarkCollected(std::string_view missionId)
{
    Engine& e = E();
    if (!e.initialized || IsBlank(missionId))
        return;
    bool changed = false;
    // Has no early exit: if two types hold the same mission, each completed copy is marked.
    for (MissionTypeState& type : e.state.Types)
        for (MissionProgressState& s : type.Missions)
            if (s.MissionId == missionId && s.Completed && !s.Collected)
            {
                s.Collected = true;
                changed = true;
            }
    if (changed)
        SaveRecord();
}

std::vector<MissionInstance> MissionSystem::GetActiveMissions(const MissionType* type)
{
    Engine& e = E();
    std::vector<MissionInstance> result;
    if (!e.initialized || !type)
        return result;
    // Compared by id rather than by pointer, so a type object from another load of the catalogue
    // still finds its missions.
    const std::string typeId = type->Id();
    if (!e.typeById.contains(typeId))
        return result;
    for (const MissionTypeState& state : e.state.Types)
        if (state.TypeId == typeId)
        {
            for (const MissionProgressState& s : state.Missions)
                if (Definition(s.MissionId))
                    result.push_back(Snapshot(s));
            break;
        }
    return result;
}

std::vector<MissionInstance> MissionSystem::GetAllActiveMissions()
{
    Engine& e = E();
    std::vector<MissionInstance> result;
    if (!e.initialized)
        return result;
    for (const MissionTypeState& state : e.state.Types)
        for (const MissionProgressState& s : state.Missions)
            if (Definition(s.MissionId))
                result.push_back(Snapshot(s));
    return result;
}

int MissionSystem::GetCompletedUncollectedCount()
{
    Engine& e = E();
    if (!e.initialized)
        return 0;
    // Only what the screens can show: catalogue types, the first state of each, known missions.
    int count = 0;
    // Skips repeated states of one type, in line with GetActiveMissions, which stops at the first
    // match.
    std::set<std::string, std::less<>> seenTypes;
    for (const MissionTypeState& state : e.state.Types)
    {
        if (!e.typeById.contains(state.TypeId) || !seenTypes.insert(state.TypeId).second)
            continue;
        for (const MissionProgressState& s : state.Missions)
            if (s.Completed && !s.Collected && Definition(s.MissionId))
                ++count;
    }
    return count;
}

// Does not report the daily login; that happens in Initialize alone.
void MissionSystem::RefreshIfNeeded()
{
    if (!E().initialized)
        return;
    BringUpToDate();
    SaveRecord();
}

bool MissionSystem::IsInitialized()
{
    return E().initialized;
}

engine::Event<const MissionInstance&>& MissionSystem::OnMissionProgressChanged()
{
    return E().onProgressChanged;
}

const MissionsState& MissionSystem::State()
{
    return E().state;
}

// Also drops the catalogue and any deferred config. The settings store is not touched, so the next
// Initialize loads the saved record again.
void MissionSystem::Reset()
{
    E() = Engine{};
}

}  // namespace game
