#include "apps/game/SessionReport.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Text.h"
#include "game/currency/CoinManager.h"
#include "game/currency/DiamondManager.h"
#include "game/currency/RubyManager.h"
#include "game/run/GameManager.h"
#include "game/run/LocationData.h"
#include "game/run/LocationManager.h"
#include "game/upgrades/UpgradeButton.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/carController.h"

namespace gameapp
{

namespace
{

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

void Mix(uint64_t& hash, const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
    {
        hash ^= bytes[i];
        hash *= kFnvPrime;
    }
}

// -0 and +0 are the same state.
float Signless(float f)
{
    return f == 0.0f ? 0.0f : f;
}

// A body's velocity and angular velocity, as hashed, into state[7..12].
void ReadMotion(const engine::RigidBody& body, std::array<float, 13>& state)
{
    const engine::Vector3 v = body.Velocity();
    const engine::Vector3 w = body.AngularVelocity();
    const float motion[6] = {v.x, v.y, v.z, w.x, w.y, w.z};
    for (size_t k = 0; k < 6; ++k)
        state[7 + k] = Signless(motion[k]);
}

// A body's pose and motion as hashed: position, rotation, velocity, angular velocity.
std::array<float, 13> StateOf(const engine::RigidBody& body)
{
    const engine::Vector3 p = body.Position();
    const engine::Quaternion q = body.Rotation();
    std::array<float, 13> state{Signless(p.x), Signless(p.y), Signless(p.z), Signless(q.x),
                                Signless(q.y), Signless(q.z), Signless(q.w)};
    ReadMotion(body, state);
    return state;
}

// The same bytes as Mix over the name and the floats' storage, with the floats unrolled: this runs over
// every body each frame.
void MixBody(uint64_t& hash, const std::string& name, const std::array<float, 13>& state)
{
    Mix(hash, name.data(), name.size());
    uint64_t h = hash;
    for (float f : state)
    {
        const auto bytes = std::bit_cast<std::array<unsigned char, sizeof f>>(f);
        h = (h ^ bytes[0]) * kFnvPrime;
        h = (h ^ bytes[1]) * kFnvPrime;
        h = (h ^ bytes[2]) * kFnvPrime;
        h = (h ^ bytes[3]) * kFnvPrime;
    }
    hash = h;
}

// Rich-text tags (the coin sprite) are not part of the amount.
std::string PlainText(std::string_view text)
{
    std::string out;
    bool inTag = false;
    for (char c : text)
    {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            out += c;
    }
    const size_t first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

std::string LabelText(const engine::Ref<engine::Text>& label)
{
    return label ? PlainText(label->GetText()) : std::string("-");
}

const char* UpgradeName(int type)
{
    static const char* names[] = {"Car", "Rope", "Income", "Turbine"};
    return type >= 0 && type < 4 ? names[type] : "?";
}

int Level(const game::UpgradeManager& upgrades, int type)
{
    switch (type)
    {
        case 0:
            return upgrades.CarLevel();
        case 1:
            return upgrades.RopeLevel();
        case 2:
            return upgrades.IncomeLevel();
        default:
            return upgrades.TurbineLevel();
    }
}

// The buttons on objects active in the hierarchy, as a search of the active objects lists them.
[[maybe_unused]] std::vector<game::UpgradeButton*> ShownButtons(const std::vector<game::UpgradeButton*>& all)
{
    std::vector<game::UpgradeButton*> shown;
    for (game::UpgradeButton* button : all)
        if (button->GetGameObject().ActiveInHierarchy())
            shown.push_back(button);
    return shown;
}

void Print(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    engine::Log::Info(line);
}

}  // namespace

void SessionReport::Install()
{
    engine::GameObject* holder = engine::GameObject::Create("SessionReport");
    holder->SetHidden(true);
    engine::GameObject::KeepAcrossLoads(holder);
    holder->AddComponent<SessionReport>();
}

uint64_t SessionReport::BodyHash()
{
    return BodyHash(engine::GameObject::FindAll<engine::RigidBody>(true));
}

uint64_t SessionReport::BodyHash(const std::vector<engine::RigidBody*>& bodies)
{
    uint64_t hash = kFnvOffset;
    for (engine::RigidBody* body : bodies)
        MixBody(hash, body->Name(), StateOf(*body));
    return hash;
}

uint64_t SessionReport::HashBodies()
{
    // The hash runs through the bodies in order, so while each body's bytes equal last frame's, so does
    // the hash after it. Most bodies rest, and the moving ones (the car's) come late in load order.
    uint64_t hash = kFnvOffset;
    bool unchanged = true;
    bodyStates_.resize(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i)
    {
        engine::RigidBody& body = *bodies_[i];
        BodyState& last = bodyStates_[i];
        // No transform on the body's chain moved since last frame: its pose is last frame's, and only the
        // velocities (cheap to read) need a look.
        const uint64_t version = body.GetTransform().Version();
        std::array<float, 13> state;
        if (last.body == &body && last.transformVersion == version)
        {
            state = last.state;
            ReadMotion(body, state);
        }
        else
            state = StateOf(body);
        unchanged = unchanged && last.body == &body && std::memcmp(&last.state, &state, sizeof state) == 0;
        if (unchanged)
        {
            hash = last.hashAfter;
            last.transformVersion = version;
            continue;
        }
        MixBody(hash, body.Name(), state);
        last = {&body, state, hash, version};
    }
    return hash;
}

uint64_t SessionReport::SettingsHash()
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    if (!store.IsFileBacked() || !store.Save())
        return 0;
    sqlite3* db = nullptr;
    uint64_t hash = kFnvOffset;
    if (sqlite3_open_v2(store.Path().string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* select = nullptr;
        // The gas refill's next-unit time and the chest's ready time are wall-clock UTC, which no two
        // sessions share.
        if (sqlite3_prepare_v2(db,
                               "SELECT key, kind, value FROM settings WHERE key NOT LIKE 'CurrencyRegen\\_%' "
                               "ESCAPE '\\' AND key <> 'ChestReadyTime' ORDER BY key",
                               -1, &select, nullptr) == SQLITE_OK)
        {
            while (sqlite3_step(select) == SQLITE_ROW)
                for (int column = 0; column < 3; ++column)
                {
                    const unsigned char* text = sqlite3_column_text(select, column);
                    const int size = sqlite3_column_bytes(select, column);
                    Mix(hash, text ? text : reinterpret_cast<const unsigned char*>(""),
                        static_cast<size_t>(size));
                    Mix(hash, "|", 1);
                }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return hash;
}

void SessionReport::OnLateUpdate()
{
    ++frames_;
    // Every frame's body state goes into the hash, so the whole run must match, not only its end.
    FindTracked();
    HS_ASSERT(bodies_ == engine::GameObject::FindAll<engine::RigidBody>(true));
    const uint64_t bodies = HashBodies();
    HS_ASSERT(bodies == BodyHash(bodies_));
    Mix(trajectoryHash_, &bodies, sizeof bodies);
    ReportLocation();
    game::GameManager* manager = game::GameManager::Instance.Get();
    if (!manager)
        return;
    if (manager->IsFinish())
    {
        if (!finishReported_)
            ReportFinish();
        finishReported_ = true;
    }
    else
        finishReported_ = false;
    const bool driving = manager->CurrentState() == game::GameState::Driving;
    if (driving && !launchReported_)
        ReportLaunch();
    launchReported_ = driving;
    WatchPurchases();
}

void SessionReport::FindTracked()
{
    if (treeVersion_ == engine::GameObject::TreeVersion())
        return;
    treeVersion_ = engine::GameObject::TreeVersion();
    // One walk for both lists: the walk's cost is fetching every component from memory.
    bodies_.clear();
    buttons_.clear();
    for (engine::Component* c : engine::GameObject::FindAll<engine::Component>(true))
    {
        // Whether a component is either is a matter of its dynamic type: asked once per type, as the
        // casts' own memory is shared with every other search and misses often over a whole tree.
        auto [kind, added] = kinds_.try_emplace(&typeid(*c));
        if (added)
            kind->second = {engine::ComponentCast<engine::RigidBody>(c) != nullptr,
                            engine::ComponentCast<game::UpgradeButton>(c) != nullptr};
        if (kind->second.body)
            bodies_.push_back(engine::ComponentCast<engine::RigidBody>(c));
        if (kind->second.button)
            buttons_.push_back(engine::ComponentCast<game::UpgradeButton>(c));
    }
    bodyStates_.clear();  // a renamed body moves the version too
}

void SessionReport::ReportLocation()
{
    const game::LocationManager* locations = game::LocationManager::Instance.Get();
    if (!locations || locations == reportedLocations_ || !locations->IsLevelLoaded())
        return;
    reportedLocations_ = locations;
    const auto data = locations->CurrentData();
    Print(
        "session: location " + std::to_string(game::LocationManager::CurrentLocation()) + " " +
        (data ? data->Name() : std::string("-")) + ", level " + locations->loadedLevelScene + ", car " +
        (data && data->carTemplate && locations->spawnedCar ? data->carTemplate->Name() : std::string("-")));
}

void SessionReport::ReportFinish()
{
    game::GameManager& m = *game::GameManager::Instance;
    Print("session: finish: coins " + LabelText(m.finishCoinsText) + ", air bonus " +
          LabelText(m.finishAirBonusText) + ", total " + LabelText(m.finishTotalText) + ", rubies " +
          LabelText(m.finishRubiesText));
}

void SessionReport::ReportLaunch()
{
    const game::CarReference* cars = game::CarReference::Instance.Get();
    const game::carController* car = cars ? cars->Controller.Get() : nullptr;
    if (car)
        Print("session: launch: drive time " + engine::TextFormat::Format("{0:F2}", car->MaxTime) + " s");
}

void SessionReport::WatchPurchases()
{
    game::UpgradeManager* upgrades = game::UpgradeManager::Instance.Get();
    if (!upgrades)
        return;
    for (int type = 0; type < 4; ++type)
    {
        const int level = Level(*upgrades, type);
        auto seen = levels_.find(type);
        if (seen != levels_.end() && level > seen->second)
            Print("session: bought " + std::string(UpgradeName(type)) + " level " + std::to_string(level) +
                  " for " + (shownPrices_.count(type) ? shownPrices_[type] : std::string("?")));
        levels_[type] = level;
    }
    HS_ASSERT(ShownButtons(buttons_) == engine::GameObject::FindAll<game::UpgradeButton>(false));
    for (game::UpgradeButton* button : buttons_)
        if (button->GetGameObject().ActiveInHierarchy())
            shownPrices_[static_cast<int>(button->upgradeType)] = LabelText(button->priceText);
}

void SessionReport::OnDestroy()
{
    if (frames_ == 0)
        return;
    const engine::SettingsStore& store = engine::SettingsStore::Current();
    Print("session: balances: coins " + std::to_string(store.GetInt(game::CoinManager::COINS_KEY, 100)) +
          ", diamonds " + std::to_string(store.GetInt(game::DiamondManager::DIAMONDS_KEY, 0)) + ", rubies " +
          std::to_string(store.GetInt(game::RubyManager::RUBIES_KEY, 0)) + "; TotalAttempts " +
          std::to_string(store.GetInt(game::GameManager::ATTEMPTS_KEY, 0)) + ", CarLevel " +
          std::to_string(store.GetInt(game::UpgradeManager::CAR_LEVEL_KEY, 1)));
    if (const std::string reason = store.NotSavedReason(); !reason.empty())
        Print("session: progress was not saved: " + reason);
    char hash[64];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, trajectoryHash_ ^ (SettingsHash() * kFnvPrime));
    Print(std::string("session: state hash ") + hash);
}

}  // namespace gameapp
