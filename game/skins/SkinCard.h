// SkinCard: one skin's tile in the skin shop; tapping it previews the skin.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
class GameObject;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class SkinData;

class SkinCard : public engine::Component
{
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::GameObject> selectedFrame;  // shown while this skin is previewed
    engine::Ref<engine::Button> button;

    void Init(int id, const std::shared_ptr<SkinData>& data);
    void SetHighlighted(bool highlighted);
    int SkinId() const { return skinId_; }

    static void Reflect(engine::TypeBuilder<SkinCard>& t);

protected:
    void OnDestroy() override;

private:
    int skinId_ = 0;
    engine::Ref<engine::Button> wiredButton_;
    engine::ListenerId clickHook_ = 0;
};

}  // namespace game
