// Wallet: what the coin, diamond and ruby wallets share: a balance kept only in the settings store
// (saved and announced on every change), its counter labels and the pickup popup, sound and effect.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine
{
class AudioClip;
class AudioSource;
class ParticleSystem;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class Wallet : public engine::Component
{
public:
    std::string textFormat = "{0}";                      // counter text; {0} = money text of the balance
    engine::Ref<engine::Text> pickupPopupText;           // the "+N" popup label (optional)
    std::string pickupPopupFormat = "+{0}";              // popup text; {0} = the amount
    float popupDuration = 1.0f;                          // length of the popup animation (s, unscaled)
    engine::Ref<engine::ParticleSystem> pickupEffect;    // burst at the pickup (optional)
    engine::Ref<engine::AudioSource> pickupAudioSource;  // plays pickupSound (both needed)
    std::shared_ptr<engine::AudioClip> pickupSound;      // played once per pickup
    float pickupVolume = 1.0f;                           // one-shot volume scale (0..1)
    float pickupPitch = 1.0f;                            // playback rate of the pickup sound

    // Taken at start from the popup label.
    engine::Ref<engine::RectTransform> pickupPopupRect;
    engine::Vector2 pickupPopupStartPos;  // anchored position (canvas units)
    engine::Sequence popupSequence;       // the running popup animation

    // Sets both counters (each if present) to textFormat with the money text of the displayed balance.
    virtual void UpdateUI();

    // The "+N" popup on unscaled time; a running one is completed (label hidden) first.
    void ShowPickupPopup(int amount);
    void PlayPickupSound();
    void PlayPickupEffect(const engine::Vector3& position);

    static void Reflect(engine::TypeBuilder<Wallet>& t);

protected:
    // How one currency differs: its key, start amount, labels, texts and change event.
    struct Texts
    {
        std::string_view addLog;      // "{0}" amount, "{1}" new balance
        std::string_view spendLog;    // "{0}" amount, "{1}" new balance
        std::string_view refusalLog;  // "{0}" amount asked, "{1}" balance held
    };
    virtual std::string_view BalanceKey() const = 0;
    virtual int StartAmount() const = 0;
    virtual const Texts& LogTexts() const = 0;
    virtual engine::Text* CounterLabel() const = 0;
    virtual engine::Text* CounterLabelLegacy() const = 0;
    virtual void RaiseChanged(int newBalance) = 0;
    virtual int DisplayedBalance() const { return Balance(); }
    virtual std::string PopupNumber(int amount) const { return std::to_string(amount); }

    int Balance() const;
    void SetBalance(int value);  // stores, saves at once, announces, refreshes the counters
    void AddToBalance(int amount);
    bool SpendFromBalance(int amount);
    bool HasEnoughBalance(int amount) const { return Balance() >= amount; }

    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace game
