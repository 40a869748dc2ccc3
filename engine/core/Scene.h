// Scene: one loaded scene (a build-list entry or a run-time scene) holding its root objects.
#pragma once

#include <string>
#include <vector>

namespace engine
{

class GameObject;

class Scene
{
public:
    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }  // -1 for scenes outside the build list
    bool IsLoaded() const { return loaded_; }
    std::vector<GameObject*> RootObjects() const;  // in order; destroyed ones stay until the frame ends
    int Handle() const { return handle_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Lifecycle;
    std::string name_;
    int buildIndex_ = -1;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
