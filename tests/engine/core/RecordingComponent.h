// RecordingComponent: a test component that writes "<label>.<callback>" into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace coretest
{

class RecordingComponent : public engine::Component
{
public:
    explicit RecordingComponent(std::string label = "") : label(std::move(label)) {}

    static std::vector<std::string>& Journal();
    // The journal entries that end with one callback name, in order.
    static std::vector<std::string> Entries(const std::string& callback);

    std::string label;
    std::string throwIn;  // callback name that throws
    bool destroyObjectInCreate = false;
    std::function<void(RecordingComponent&)> onCreate;  // extra work in OnCreate
    std::function<void(RecordingComponent&)> onUpdate;

protected:
    void OnCreate() override;
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnUpdate() override;
    void OnLateUpdate() override { Record("OnLateUpdate"); }
    void OnPhysicsStep() override { Record("OnPhysicsStep"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnFocus(bool focused) override { Record(focused ? "OnFocus(true)" : "OnFocus(false)"); }
    void OnPause(bool paused) override { Record(paused ? "OnPause(true)" : "OnPause(false)"); }
    void OnReset() override { Record("OnReset"); }

private:
    void Record(const std::string& callback);
};

}  // namespace coretest
