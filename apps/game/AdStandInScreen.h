// AdStandInScreen: what the desktop game shows while the mediation stand-in plays a full-screen ad: a dark
// overlay with "Ad" and a countdown; a skip button during it, a close button after it. A rewarded video
// closed with the close button counts as watched, one skipped does not.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class GameObject;
class Text;
}  // namespace engine

namespace vendors
{
class MediationSdkStandIn;
}  // namespace vendors

namespace gameapp
{

class AdStandInScreen : public engine::Component
{
public:
    static constexpr float kCountdown = 3.0f;  // length of a stand-in ad (s, real time)

    // Adds the screen to a hidden object kept across scene loads, over the given stand-in.
    static void Install(std::shared_ptr<vendors::MediationSdkStandIn> sdk);

protected:
    void OnUpdate() override;

private:
    void Build();
    void Finish(bool watched);

    std::shared_ptr<vendors::MediationSdkStandIn> sdk_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> skipButton_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::Text> countdownText_;
    float remaining_ = 0.0f;
    bool showing_ = false;
};

}  // namespace gameapp
