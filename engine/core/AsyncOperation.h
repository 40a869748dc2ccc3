// AsyncOperation: progress of a background scene load, polled each frame; activation can be held.
#pragma once

#include <functional>
#include <memory>

namespace engine
{

class AsyncOperation
{
public:
    float Progress() const { return progress_; }  // rises to 0.9 while loading, 1 once activated
    bool IsDone() const { return done_; }
    // While false the load stops at 0.9 and the scene's objects do not appear.
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    std::function<void(AsyncOperation&)> completed;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    int framesLoading_ = 0;
};

}  // namespace engine
