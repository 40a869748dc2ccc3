#include "game/haptics/VibrationManager.h"

#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"

namespace game
{

void VibrationManager::Reflect(engine::TypeBuilder<VibrationManager>& t)
{
    t.Name("game::VibrationManager").Base<engine::Component>();
    t.Method("PlaySelection", &VibrationManager::PlaySelection);
    t.Method("PlaySuccess", &VibrationManager::PlaySuccess);
    t.Method("PlayWarning", &VibrationManager::PlayWarning);
    t.Method("PlayFailure", &VibrationManager::PlayFailure);
    t.Method("PlayLight", &VibrationManager::PlayLight);
    t.Method("PlayMedium", &VibrationManager::PlayMedium);
    t.Method("PlayHeavy", &VibrationManager::PlayHeavy);
    t.Method("PlayRigid", &VibrationManager::PlayRigid);
    t.Method("PlaySoft", &VibrationManager::PlaySoft);
}

bool VibrationManager::IsEnabled()
{
    return engine::SettingsStore::Current().GetInt(VIBRATION_ENABLED_KEY, 1) == 1;
}

void VibrationManager::SetEnabled(bool enabled)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(VIBRATION_ENABLED_KEY, enabled ? 1 : 0);
    store.Save();
}

void VibrationManager::OnCreate()
{
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
}

void VibrationManager::PlayPreset(HapticPreset preset)
{
    if (!IsEnabled())
        return;
    // No haptics device here: keep a short record instead.
    if (played_.size() >= kMaxRecorded)
        played_.erase(played_.begin());
    played_.push_back(preset);
}

}  // namespace game
