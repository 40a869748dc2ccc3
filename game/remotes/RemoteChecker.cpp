/*
 * Reads one remote config value as text and reports it through events: as a number if it parses as
 * one, and as a match or mismatch with val. Begin waits for the SDK to initialize if it has to,
 * checks at once, and checks again on status changes unless the remote values were already in. It
 * drops its old subscriptions first, so calling it again does not stack up listeners.
 */
#include "game/remotes/RemoteChecker.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace game
{

namespace
{

// Blanks around, an optional sign, digits, in range.
std::optional<int32_t> ParseInt32(std::string_view text)
{
    auto blank = [](char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up: " 42 " gives 42, while "42abc" stops at the a and gives
    // nothing, as does 2147483648, which is out of range.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

void RemoteChecker::Reflect(engine::TypeBuilder<RemoteChecker>& t)
{
    t.Name("game::RemoteChecker").Base<engine::Component>();
    t.Field("key", &RemoteChecker::key);
    t.Field("val", &RemoteChecker::val);
    t.Field("onAndroid", &RemoteChecker::onAndroid);
    t.Field("DoneEvent", &RemoteChecker::DoneEvent);
    t.Field("onBoolChange", &RemoteChecker::onBoolChange);
    t.Field("onIntChange", &RemoteChecker::onIntChange);
    t.Method("ChangeKey", &RemoteChecker::ChangeKey);
}

void RemoteChecker::Begin()
{
    if (!IsActiveAndEnabled() || !onAndroid)
        return;
    StopListening();
    if (!tarvel::Tarvel::IsInitialized())
    {
        // Begin starts over once the SDK is ready, and its StopListening call then removes this
        // handler.
        initializedHandler_ = tarvel::Tarvel::OnInitialized().Add([this] { Begin(); });
        return;
    }
    remoteConfig_ = tarvel::Tarvel::ServiceLocator().Resolve<tarvel::IRemoteConfig>();
    if (!remoteConfig_)
        return;
    // Read before Check, whose events run outside code: if the status changes meanwhile, the
    // subscription below is still made.
    const tarvel::RemoteConfigStatus status = remoteConfig_->Status();
    Check();
    if (status != tarvel::RemoteConfigStatus::Remotes)
        statusHandler_ = remoteConfig_->StatusChanged().Add([this](tarvel::RemoteConfigStatus) { Check(); });
}

void RemoteChecker::Check()
{
    const std::string text = remoteConfig_->GetString(key);
    if (const std::optional<int32_t> number = ParseInt32(text))
        onIntChange.Invoke(*number);
    // Compares the raw text, not the parsed number: " 5" raises onIntChange with 5 but does not
    // match a val of "5".
    const bool equal = text == val;
    if (equal)
        DoneEvent.Invoke();
    onBoolChange.Invoke(equal);
}

void RemoteChecker::StopListening()
{
    tarvel::Tarvel::OnInitialized().Remove(initializedHandler_);
    initializedHandler_ = 0;
    if (remoteConfig_ && statusHandler_)
        remoteConfig_->StatusChanged().Remove(statusHandler_);
    statusHandler_ = 0;
}

}  // namespace game
