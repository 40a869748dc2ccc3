// RemoteChecker: compares one remote text with a value and drives bool and int switches from it, again
// at every status change unless the first status was already Remotes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{
class IRemoteConfig;
}

namespace game
{

class RemoteChecker : public engine::Component
{
public:
    std::string key;                        // the remote key
    std::string val;                        // the text that counts as a match
    bool onAndroid = false;                 // the checker works only when set
    engine::WiredEvent<> DoneEvent;         // raised on a match
    engine::WiredEvent<bool> onBoolChange;  // raised with whether the text matched
    engine::WiredEvent<int> onIntChange;    // raised when the text is a 32-bit integer

    void ChangeKey(const std::string& newKey) { key = newKey; }  // used by the next check

    static void Reflect(engine::TypeBuilder<RemoteChecker>& t);

protected:
    void OnEnable() override { Begin(); }
    void OnDisable() override { StopListening(); }
    void OnDestroy() override { StopListening(); }

private:
    void Begin();
    void Check();
    void StopListening();

    std::shared_ptr<tarvel::IRemoteConfig> remoteConfig_;
    engine::ListenerId initializedHandler_ = 0;
    engine::ListenerId statusHandler_ = 0;
};

}  // namespace game
