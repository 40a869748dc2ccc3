// ValueChanger: the bridge from one remote key to an int switch: once remote config has any status, it
// reads the key once and raises onValChange with it (wired in the scene to a holder's SetVal).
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

class ValueChanger : public engine::Component
{
public:
    std::string key;                      // the remote key
    engine::WiredEvent<int> onValChange;  // raised with the remote value

    void ChangeKey(const std::string& newKey);  // reads and raises the new key's value at once

    static void Reflect(engine::TypeBuilder<ValueChanger>& t);

protected:
    void OnStart() override { Begin(); }
    void OnDestroy() override;

private:
    void Begin();
    void Apply();
    void StopListening();

    std::shared_ptr<tarvel::IRemoteConfig> remoteConfig_;
    engine::ListenerId initializedHandler_ = 0;
    engine::ListenerId statusHandler_ = 0;
};

}  // namespace game
