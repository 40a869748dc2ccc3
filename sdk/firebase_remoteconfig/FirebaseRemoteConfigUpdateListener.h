// FirebaseRemoteConfigUpdateListener: follows the backend's real-time config updates when the settings
// asset allows them. The backend reports on its own thread; the report is handled on the main thread.
#pragma once

#include <memory>

#include "sdk/remoteconfig/IRemoteConfigUpdateListener.h"

namespace vendors
{
class IRemoteConfigNative;
}

namespace tarvel
{

class FirebaseRemoteConfigUpdateListener : public IRemoteConfigUpdateListener
{
public:
    FirebaseRemoteConfigUpdateListener();  // the installed client
    explicit FirebaseRemoteConfigUpdateListener(std::shared_ptr<vendors::IRemoteConfigNative> client);
    ~FirebaseRemoteConfigUpdateListener() override;

    engine::Event<>& Updated() override { return updated_; }
    void StartTracking() override;
    void StopTracking() override;
    bool IsTracking() const { return isTracking_; }

private:
    void OnConfigUpdate(int errorCode, const std::vector<std::string>& keys);

    std::shared_ptr<vendors::IRemoteConfigNative> client_;
    engine::Event<> updated_;
    bool isTracking_ = false;
    int handle_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tarvel
