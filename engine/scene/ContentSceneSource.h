// ContentSceneSource: the build list of scenes and the scene files of content/, for the SceneManager.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"

namespace engine
{

// The build list is content/build.json: {"scenes": ["scenes/Boot", "scenes/Game", "scenes/Level01", ...]},
// content paths of scene files; index 0 is the boot scene, 1 the game scene, and a scene's name is the last
// part of its path.
class ContentSceneSource : public ISceneSource
{
public:
    struct Entry
    {
        std::string name;
        std::filesystem::path file;
        std::string label;  // how messages name the file
    };

    // Reads <content root>/build.json; false with a logged error (the list is then empty).
    bool LoadBuildList();
    ContentSceneSource();
    ~ContentSceneSource() override;  // waits for the files still being read

    void SetScenes(std::vector<Entry> scenes) { scenes_ = std::move(scenes); }
    const std::vector<Entry>& Scenes() const { return scenes_; }

    int SceneCount() const override { return static_cast<int>(scenes_.size()); }
    std::string SceneName(int buildIndex) const override;
    int BuildIndexOf(std::string_view name) const override;
    // Loading errors are logged with their place and the scene still loads; only an unreadable file fails.
    bool Populate(Scene& scene) override;
    // Reads and parses the scene's file on a thread of its own while the load waits its frames; Populate
    // takes the result when the file has not changed since, and reads it afresh otherwise.
    void Prepare(int buildIndex) override;

    // Whether the scene's file reads as JSON, without loading it; false with the reader's logged error. Lets
    // the game refuse broken content at start instead of when a held load is finally let in. The reading
    // waits for the scene's read ahead (started here when there is none) and is kept for its load.
    bool Readable(int buildIndex);

    // Problems reported by the last Populate.
    int LastErrorCount() const { return lastErrors_; }

    // Content root, engine types, object cloner and build list: what a game or tool calls once at start.
    static ContentSceneSource& Install(const std::filesystem::path& contentRoot);

private:
    struct Prepared;

    std::vector<Entry> scenes_;
    std::vector<std::unique_ptr<Prepared>> prepared_;  // in the order the loads were queued
    int lastErrors_ = 0;
};

}  // namespace engine
