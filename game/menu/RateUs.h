// RateUs: the rate-the-game panel, shown on menu entry at exactly five runs until the player answers,
// and the store's in-app review it leads to.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class RateUs : public engine::Component
{
public:
    static constexpr std::string_view LATER_PRESSED_KEY = "LaterPressed";
    static constexpr int kAttemptsToAsk = 5;

    engine::Ref<engine::Button> laterButton;
    engine::Ref<engine::GameObject> mainPanel;

    static bool MadeChoose();               // the player has answered ("LaterPressed" = 1)
    static void SetMadeChoose(bool value);  // stored and saved at once

    void ClickedYes();
    void ClickedLater();
    void OpenAndroidReview();  // launches the review once the store prepared it

    static void Reflect(engine::TypeBuilder<RateUs>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnMenuEnter();

    int reviewInfo_ = 0;  // 0: none prepared (or already used)
    engine::ListenerId menuHook_ = 0;
    engine::ListenerId laterHook_ = 0;
};

}  // namespace game
