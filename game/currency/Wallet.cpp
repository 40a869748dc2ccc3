/*
 * Keeps a currency's balance in the settings store and shows changes to the player. Adding and
 * spending read the balance afresh and end in SetBalance, which saves, notifies listeners and
 * redraws the counters in that order. Derived wallets supply the key, start amount, labels and
 * texts through virtual hooks. The popup depends on OnStart having looked up its rectangle and
 * rest position.
 */
#include "game/currency/Wallet.h"

#include <climits>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/currency/CoinManager.h"

namespace game
{

void Wallet::Reflect(engine::TypeBuilder<Wallet>& t)
{
    // NoFactory, because Wallet has pure virtual functions and cannot be created on its own.
    t.Name("game::Wallet").Base<engine::Component>().NoFactory();
    t.Field("textFormat", &Wallet::textFormat).Tooltip("counter text; {0} = money text of the balance");
    t.Field("pickupPopupText", &Wallet::pickupPopupText).Tooltip("the +N popup label (optional)");
    t.Field("pickupPopupFormat", &Wallet::pickupPopupFormat).Tooltip("popup text; {0} = the amount");
    t.Field("popupDuration", &Wallet::popupDuration).Tooltip("popup animation length (s, unscaled)");
    t.Field("pickupEffect", &Wallet::pickupEffect);
    t.Field("pickupAudioSource", &Wallet::pickupAudioSource);
    t.Field("pickupSound", &Wallet::pickupSound);
    t.Field("pickupVolume", &Wallet::pickupVolume).Range(0.0, 1.0);
    t.Field("pickupPitch", &Wallet::pickupPitch);
}

// Nothing is cached, so each call sees the latest stored value. With no stored key the start
// amount is returned but not written.
int Wallet::Balance() const
{
    return engine::SettingsStore::Current().GetInt(BalanceKey(), StartAmount());
}

void Wallet::SetBalance(int value)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    // Stored before the event is raised, so a listener that reads the balance already gets the new
    // value. The value is taken as given; limits are applied by the callers.
    store.SetInt(BalanceKey(), value);
    store.Save();
    RaiseChanged(value);
    UpdateUI();
}

void Wallet::AddToBalance(int amount)
{
    if (amount <= 0)
        return;
    // Large chest and x3 payouts can pass the int32 range; a full wallet stays full instead of wrapping.
    const std::int64_t sum = std::int64_t{Balance()} + amount;
    // The sum is 64-bit, so the comparison itself cannot overflow: 2147483600 + 100 gives
    // 2147483700, which is stored as 2147483647.
    const int balance = sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
    SetBalance(balance);
    engine::Log::Info(LogTexts().addLog, amount, balance);
}

bool Wallet::SpendFromBalance(int amount)
{
    // A free or negative price counts as paid, without a save, an event or a log entry.
    if (amount <= 0)
        return true;
    const int balance = Balance();
    if (balance < amount)
    {
        engine::Log::Info(LogTexts().refusalLog, amount, balance);
        return false;
    }
    // Here amount is between 1 and the balance, so the result cannot drop below 0: 30 held and 30
    // asked leaves 0.
    SetBalance(balance - amount);
    engine::Log::Info(LogTexts().spendLog, amount, balance - amount);
    return true;
}

void Wallet::UpdateUI()
{
    // Uses DisplayedBalance rather than Balance, so a derived wallet can show a number other than
    // the stored one.
    const std::string money = CoinManager::FormatMoney(DisplayedBalance());
    const std::string text = engine::TextFormat::Format(textFormat, money);
    if (engine::Text* label = CounterLabel())
        label->SetText(text);
    if (engine::Text* label = CounterLabelLegacy())
        label->SetText(text);
}

void Wallet::OnStart()
{
    if (engine::Text* label = pickupPopupText.Get())
    {
        pickupPopupRect = label->GetGameObject().GetComponent<engine::RectTransform>();
        // The rest position is read once, before any popup plays, and each popup is put back
        // there.
        if (engine::RectTransform* rect = pickupPopupRect.Get())
            pickupPopupStartPos = rect->AnchoredPosition();
        label->GetGameObject().SetActive(false);
    }
    UpdateUI();
}

void Wallet::OnDestroy()
{
    popupSequence.Kill();
}

void Wallet::ShowPickupPopup(int amount)
{
    engine::Text* label = pickupPopupText.Get();
    engine::RectTransform* rect = pickupPopupRect.Get();
    // The rectangle is found in OnStart, so a wallet without a popup label, or one not started
    // yet, shows nothing.
    if (!label || !rect)
        return;
    // The running popup ends first (its completion hides the label), then the new one starts.
    popupSequence.Complete(true);
    popupSequence.Kill();
    const std::string number = PopupNumber(amount);
    label->SetText(engine::TextFormat::Format(pickupPopupFormat, number));
    label->GetGameObject().SetActive(true);
    // Position, opacity and scale are all reset, because the previous popup left the label faded
    // to 0 and at scale 1.
    rect->SetAnchoredPosition(pickupPopupStartPos);
    label->SetAlpha(1.0f);
    engine::Transform& scaled = label->GetTransform();
    scaled.SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
    const float d = popupDuration;
    // The callback holds a Ref and tests it, as the label may be gone by the time the animation
    // ends.
    engine::Ref<engine::Text> hidden = label;
    // Unscaled, so the popup plays at its pace during the crash slow motion too.
    popupSequence = engine::Sequence::Create();
    // With popupDuration 1, the label grows from 0.5 to 1.2 by 0.2 s, settles at 1.0 by 0.3 s,
    // holds, then fades from 0.6 s to 1.0 s. The times are fractions of d, so another duration
    // stretches the whole pattern evenly.
    popupSequence.Append(engine::Tweens::Scale(scaled, 1.2f, 0.2f * d).SetEase(engine::EaseType::OutQuad))
        .Append(engine::Tweens::Scale(scaled, 1.0f, 0.1f * d).SetEase(engine::EaseType::InOutQuad))
        .Insert(0.6f * d, engine::UiTweens::Fade(*label, 0.0f, 0.4f * d).SetEase(engine::EaseType::InQuad))
        .SetUpdate(true)
        .OnComplete(
            [hidden]
            {
                if (engine::Text* text = hidden.Get())
                    text->GetGameObject().SetActive(false);
            });
}

void Wallet::PlayPickupSound()
{
    engine::AudioSource* source = pickupAudioSource.Get();
    if (!source || !pickupSound)
        return;
    // The pitch is set on the source and stays there, while the volume applies to this one shot
    // only.
    source->pitch = pickupPitch;
    source->PlayOneShot(pickupSound, pickupVolume);
}

void Wallet::PlayPickupEffect(const engine::Vector3& position)
{
    engine::ParticleSystem* effect = pickupEffect.Get();
    if (!effect)
        return;
    effect->GetTransform().SetPosition(position);
    // Clearing the old particles lets the burst start from the beginning at its new place, even
    // when pickups follow closely.
    effect->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    effect->Play();
}

}  // namespace game
