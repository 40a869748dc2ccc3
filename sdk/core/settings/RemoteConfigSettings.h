// RemoteConfigSettings: which remote-config backend a build prefers.
#pragma once

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

// Stores a preference only: nothing here starts a backend or checks that the chosen one is
// available.
class RemoteConfigSettings
{
public:
    // The numbers are explicit, so adding or reordering names leaves existing values unchanged.
    enum class RemoteConfigService : int
    {
        Firebase = 0,
        GameAnalytics = 1,
    };

    RemoteConfigService PreferredRemoteConfigService() const { return preferredRemoteConfigService_; }

    static void Reflect(engine::TypeBuilder<RemoteConfigSettings>& t);

private:
    // A record that nothing has filled prefers Firebase.
    RemoteConfigService preferredRemoteConfigService_ = RemoteConfigService::Firebase;
};

void Reflect(engine::EnumBuilder<RemoteConfigSettings::RemoteConfigService>& e);

}  // namespace tarvel
