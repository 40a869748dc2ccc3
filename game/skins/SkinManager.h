// SkinManager: which rider skins are owned and which one is worn (kept in the settings store); puts the
// worn rider on the car's seat and hands the matching rider and ragdoll to the crash ragdoll.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/skins/SkinState.h"

namespace engine
{
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class SkinData;

class SkinManager : public engine::Component
{
public:
    static inline engine::Ref<SkinManager> Instance;  // the scene's manager; a second one destroys itself
    static constexpr std::string_view SELECTED_SKIN_KEY = "SelectedSkinId";
    static constexpr std::string_view UNLOCKED_KEY_FORMAT = "skin_{0}_unlocked";

    std::vector<std::shared_ptr<SkinData>> skinDatas;             // in skin order
    std::vector<engine::Ref<engine::GameObject>> skinContainers;  // children by position are the variants
    engine::Ref<engine::GameObject> animatedContainer;            // rider models, one per skin
    engine::Ref<engine::GameObject> ragdollContainer;             // ragdoll models, one per skin, kept off

    int SelectedId() const { return selectedId_; }
    int PreviewId() const { return previewId_; }
    int SkinCount() const { return static_cast<int>(skinDatas.size()); }
    std::shared_ptr<SkinData> GetData(int id) const;  // none when out of range
    bool IsOwned(int id) const;
    SkinState GetState(int id) const;
    void PreviewSkin(int id);
    void SelectSkin(int id);  // a skin not owned: nothing
    bool TryBuy(int id);
    void SetOwned(int id, bool owned);
    void DebugUnlockAll();
    void DebugResetAll();

    engine::Event<> OnSkinEquipped;
    engine::Event<int> OnPreviewChanged;

    static void Reflect(engine::TypeBuilder<SkinManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SwitchContainers(int id);
    void ApplySkin(int id);
    static std::string UnlockedKey(int id);

    int selectedId_ = 0;
    int previewId_ = 0;
    std::vector<engine::Ref<engine::GameObject>> riders_;    // by skin id, cached at start
    std::vector<engine::Ref<engine::GameObject>> ragdolls_;  // by skin id, cached at start
    engine::ListenerId carHook_ = 0;
    bool duplicate_ = false;
};

}  // namespace game
