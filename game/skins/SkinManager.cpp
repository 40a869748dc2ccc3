/*
 * Keeps two ids apart: the worn skin, which is stored, and the previewed one, which lives only in
 * memory. PreviewSkin switches the models in the containers and raises OnPreviewChanged;
 * SelectSkin saves the worn id, seats its rider through ApplySkin and raises OnSkinEquipped;
 * TryBuy pays, records ownership and then goes through SelectSkin. OnCreate claims Instance and
 * loads the stored id, while OnStart checks that id and caches the models, so the skin list and
 * the containers must be set by then.
 */
#include "game/skins/SkinManager.h"

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/currency/RubyManager.h"
#include "game/ragdoll/RagdollOnCrash.h"
#include "game/skins/SkinData.h"
#include "game/vehicle/CarReference.h"

namespace game
{

void SkinManager::Reflect(engine::TypeBuilder<SkinManager>& t)
{
    using C = SkinManager;
    t.Name("game::SkinManager").Base<engine::Component>();
    t.Field("skinDatas", &C::skinDatas).Tooltip("the skins in skin order");
    t.Field("skinContainers", &C::skinContainers);
    t.Field("animatedContainer", &C::animatedContainer);
    t.Field("ragdollContainer", &C::ragdollContainer);
    t.Method("PreviewSkin", &C::PreviewSkin);
    t.Method("SelectSkin", &C::SelectSkin);
    t.Method("DebugUnlockAll", &C::DebugUnlockAll);
    t.Method("DebugResetAll", &C::DebugResetAll);
}

std::string SkinManager::UnlockedKey(int id)
{
    // Id 3 gives "skin_3_unlocked". Ownership is stored under these names, so another format would
    // no longer find what players already own.
    return engine::TextFormat::Format(UNLOCKED_KEY_FORMAT, id);
}

void SkinManager::OnCreate()
{
    if (Instance && Instance.Get() != this)
    {
        // The flag makes OnStart and OnDestroy return early, so the second manager neither moves
        // riders nor removes a hook it never added.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    auto& store = engine::SettingsStore::Current();
    selectedId_ = store.GetInt(SELECTED_SKIN_KEY, 0);
    store.SetInt(UnlockedKey(0), 1);
    store.Save();
    previewId_ = selectedId_;
}

void SkinManager::OnStart()
{
    if (duplicate_)
        return;
    auto cache = [](const engine::Ref<engine::GameObject>& container,
                    std::vector<engine::Ref<engine::GameObject>>& out)
    {
        out.clear();
        if (engine::GameObject* parent = container.Get())
            for (int i = 0; i < parent->GetTransform().ChildCount(); ++i)
                out.emplace_back(&parent->GetTransform().GetChild(i)->GetGameObject());
    };
    // Checked here, once the skin list is set: a stored skin that no longer exists or is not owned would
    // leave the seat empty.
    if (selectedId_ < 0 || selectedId_ >= SkinCount() || !IsOwned(selectedId_))
    {
        engine::Log::Warning("[SkinManager] stored skin {0} is not wearable, wearing skin 0", selectedId_);
        selectedId_ = 0;
        engine::SettingsStore::Current().SetInt(SELECTED_SKIN_KEY, 0);
        engine::SettingsStore::Current().Save();
    }
    previewId_ = selectedId_;
    // Cached before ApplySkin runs, because that call moves the worn rider out of the container
    // and child positions would then no longer equal skin ids.
    cache(animatedContainer, riders_);
    cache(ragdollContainer, ragdolls_);
    ApplySkin(selectedId_);
    PreviewSkin(selectedId_);
    // Another car brings its own seat and crash ragdoll, so the worn skin has to be applied again
    // to that car.
    if (CarReference* cars = CarReference::Instance.Get())
        carHook_ = cars->OnCarChanged.Add([this] { ApplySkin(selectedId_); });
}

void SkinManager::OnDestroy()
{
    if (duplicate_)
        return;
    if (CarReference* cars = CarReference::Instance.Get())
        cars->OnCarChanged.Remove(carHook_);
    if (Instance.Get() == this)
        Instance = nullptr;
}

std::shared_ptr<SkinData> SkinManager::GetData(int id) const
{
    return id >= 0 && id < SkinCount() ? skinDatas[static_cast<size_t>(id)] : nullptr;
}

// Does not check the id against the skin list: an id with no stored key reads as 0 and counts as
// not owned.
bool SkinManager::IsOwned(int id) const
{
    return id == 0 || engine::SettingsStore::Current().GetInt(UnlockedKey(id), 0) == 1;
}

SkinState SkinManager::GetState(int id) const
{
    // Tested before ownership, because the worn skin is normally owned too and would otherwise be
    // reported as Owned.
    if (id == selectedId_)
        return SkinState::Selected;
    return IsOwned(id) ? SkinState::Owned : SkinState::Locked;
}

void SkinManager::SetOwned(int id, bool owned)
{
    auto& store = engine::SettingsStore::Current();
    store.SetInt(UnlockedKey(id), owned ? 1 : 0);
    store.Save();
}

void SkinManager::SwitchContainers(int id)
{
    engine::GameObject* animated = animatedContainer.Get();
    for (const auto& container : skinContainers)
        if (engine::GameObject* parent = container.Get())
        {
            // The worn rider leaves this container for the seat, so positions shift: its models are
            // switched by their cached identity instead.
            if (parent == animated && !riders_.empty())
            {
                // Example: with skin 2 on the seat, the children left are skins 0, 1 and 3, so
                // position 2 would show skin 3. The parent test also skips the seated rider, which
                // stays visible while another skin is previewed.
                for (size_t i = 0; i < riders_.size(); ++i)
                    if (engine::GameObject* rider = riders_[i].Get();
                        rider && rider->GetTransform().Parent() == &parent->GetTransform())
                        rider->SetActive(static_cast<int>(i) == id);
                continue;
            }
            // Gather first: reparenting below may change the child list.
            std::vector<engine::GameObject*> children;
            for (int i = 0; i < parent->GetTransform().ChildCount(); ++i)
                children.push_back(&parent->GetTransform().GetChild(i)->GetGameObject());
            for (size_t i = 0; i < children.size(); ++i)
                children[i]->SetActive(static_cast<int>(i) == id);
        }
}

void SkinManager::PreviewSkin(int id)
{
    // Set before the event, because listeners read PreviewId() instead of relying on the argument.
    previewId_ = id;
    SwitchContainers(id);
    OnPreviewChanged.Invoke(id);
}

// Seats the rider of this id, sends the others home switched off, and gives the car's crash
// ragdoll the matching pair. It neither stores the id nor raises an event; that is left to the
// callers.
void SkinManager::ApplySkin(int id)
{
    SwitchContainers(id);
    CarReference* cars = CarReference::Instance.Get();
    engine::Transform* seat = cars ? cars->RiderSeat.Get() : nullptr;
    engine::Transform* home = animatedContainer ? &animatedContainer->GetTransform() : nullptr;
    for (size_t i = 0; i < riders_.size(); ++i)
    {
        engine::GameObject* rider = riders_[i].Get();
        if (!rider)
            continue;  // went away with a car
        if (static_cast<int>(i) == id && seat)
        {
            rider->GetTransform().SetParent(seat, false);
            rider->GetTransform().SetLocalPosition({});
            rider->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
            rider->SetActive(true);
        }
        else
        {
            // The chosen rider also ends up here when there is no car or the car has no seat.
            if (home)
                rider->GetTransform().SetParent(home, false);
            rider->SetActive(false);
        }
    }
    for (const auto& ragdoll : ragdolls_)
        if (ragdoll)
            ragdoll->SetActive(false);
    if (RagdollOnCrash* crash = cars ? cars->Ragdoll.Get() : nullptr)
    {
        const bool inRange = id >= 0;
        engine::GameObject* rider = inRange && id < static_cast<int>(riders_.size())
                                        ? riders_[static_cast<size_t>(id)].Get()
                                        : nullptr;
        engine::GameObject* ragdoll = inRange && id < static_cast<int>(ragdolls_.size())
                                          ? ragdolls_[static_cast<size_t>(id)].Get()
                                          : nullptr;
        // Either pointer may be null, when the id has no cached model or the model is gone.
        crash->SetCharacters(rider, ragdoll);
    }
}

void SkinManager::SelectSkin(int id)
{
    if (!IsOwned(id) || !GetData(id))
        return;
    selectedId_ = id;
    auto& store = engine::SettingsStore::Current();
    store.SetInt(SELECTED_SKIN_KEY, id);
    store.Save();
    ApplySkin(id);
    // Raised last, so listeners already see the new id stored and the rider seated.
    OnSkinEquipped.Invoke();
}

bool SkinManager::TryBuy(int id)
{
    if (IsOwned(id))
        return false;
    std::shared_ptr<SkinData> data = GetData(id);
    RubyManager* rubies = RubyManager::Instance.Get();
    // Spending is the last test, so no rubies are taken when the skin has no data.
    if (!data || !rubies || !rubies->SpendRubies(data->price))
        return false;
    // Ownership must be written first: SelectSkin ignores a skin that is not owned, and the buyer
    // would have paid without wearing it.
    SetOwned(id, true);
    SelectSkin(id);
    engine::Log::Info("[SkinManager] Куплен скин #{0}: {1}", id, data->displayName);
    return true;
}

void SkinManager::DebugUnlockAll()
{
    for (int id = 0; id < SkinCount(); ++id)
        SetOwned(id, true);
    engine::Log::Info("[SkinManager] Все скины разблокированы!");
}

void SkinManager::DebugResetAll()
{
    // Starts at 1 because skin 0 counts as owned whatever is stored, and it is the skin worn after
    // the reset.
    for (int id = 1; id < SkinCount(); ++id)
        SetOwned(id, false);
    selectedId_ = 0;
    auto& store = engine::SettingsStore::Current();
    store.SetInt(SELECTED_SKIN_KEY, 0);
    store.Save();
    ApplySkin(0);
    engine::Log::Info("[SkinManager] Все скины сброшены!");
}

}  // namespace game
