// PolicyButton: the privacy buttons of a menu: the consent form (shown only while one is available), the
// terms of use and the privacy policy, all through the consent facade.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class PolicyButton : public engine::Component
{
public:
    engine::Ref<engine::GameObject> cmpButton;  // the consent-form button's object

    void OpenCMP();
    void OpenTerms();
    void OpenPrivacy();

    static void Reflect(engine::TypeBuilder<PolicyButton>& t);

protected:
    void OnEnable() override;
};

}  // namespace game
