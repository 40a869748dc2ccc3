// TVSDKDebug: the in-game debug panel: a full-screen overlay with two rows of tabs over the leaf tabs'
// foldable sections of live elements that modules register. Made on first use; its views survive scene
// loads and its update lists run every frame and every half second of real time. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "sdk/debug/DebugConfig.h"
#include "sdk/debug/SliderSetup.h"

namespace tarvel
{

class TVSDKDebug
{
public:
    static constexpr float DebugObjectUpdateInterval = 0.5f;  // s of real time between the slow updates

    static constexpr float FoldedSectionHeight = 100.0f;  // canvas units a folded section keeps

    using Check = std::function<bool()>;
    // Re-evaluates one element's activity; empty when no element was made.
    using UpdateActivity = std::function<void()>;

    static TVSDKDebug& Instance();
    static bool Exists();
    // Tests only: destroys the panel.
    static void Reset();

    void SetDebugActive(bool isActive);
    void OpenTab(std::string_view tabName);
    void UpdateTab(std::string_view tabName);
    const std::string& ActiveTab() const { return activeTab_; }
    engine::GameObject* DebugObject() const { return root_.Get(); }

    // Each returns false, with an error, when `tabName` is not a leaf tab. An auto-update check puts the
    // element on the every-frame (`updateEveryFrame`) or the half-second list.
    bool CreateButton(std::string_view tabName, std::string_view section, std::string_view label,
                      Check isAutoUpdate, Check isActive, std::function<void()> onClick,
                      bool updateEveryFrame = false);
    bool CreateSlider(std::string_view tabName, std::string_view section, std::string_view label,
                      const SliderSetup& setup, Check isAutoUpdate, Check isActive,
                      std::function<void(float)> onChange, bool updateEveryFrame = false);
    bool CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                    std::string info);
    bool CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                    std::function<std::string()> info, Check isUpdateNeeded, bool updateEveryFrame = false);
    bool CreateToggle(std::string_view tabName, std::string_view section, std::string_view label,
                      bool initialValue, Check isAutoUpdate, Check isActive,
                      std::function<void(bool)> onChange, bool updateEveryFrame = false);
    bool CreateStatus(std::string_view tabName, std::string_view section, std::string_view label,
                      bool initialValue, Check isAutoUpdate, Check isActive, bool updateEveryFrame = false);

    // The same elements without auto-update: the caller re-evaluates them through `updateActivity`.
    bool CreateButton(std::string_view tabName, std::string_view section, std::string_view label,
                      Check isActive, std::function<void()> onClick, UpdateActivity& updateActivity);
    bool CreateSlider(std::string_view tabName, std::string_view section, std::string_view label,
                      const SliderSetup& setup, Check isActive, std::function<void(float)> onChange,
                      UpdateActivity& updateActivity);
    bool CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                    std::function<std::string()> info, UpdateActivity& updateActivity);
    bool CreateToggle(std::string_view tabName, std::string_view section, std::string_view label,
                      bool initialValue, Check isActive, std::function<void(bool)> onChange,
                      UpdateActivity& updateActivity);
    bool CreateStatus(std::string_view tabName, std::string_view section, std::string_view label,
                      bool initialValue, Check isActive, UpdateActivity& updateActivity);

    // Elements that never update: a pick from `options` starting at `initial`, and a line of text.
    bool CreateDropdown(std::string_view tabName, std::string_view section, std::string_view label,
                        const std::vector<std::string>& options, int initial,
                        std::function<void(int)> onSelected);
    bool CreateInputField(std::string_view tabName, std::string_view section, std::string_view label,
                          std::string initial, std::function<void(std::string)> onChanged);

    // The section's object under the leaf tab, added when missing; an existing one logs a warning.
    engine::GameObject* AddSection(std::string_view tabName, std::string_view section);
    size_t SectionCount(std::string_view tabName) const;
    // The panel of a tab with sub-tabs ("CommandsPanel"), or null.
    engine::GameObject* TabPanel(std::string_view label) const;
    // The content of a leaf tab, or null.
    engine::GameObject* TabContentObject(std::string_view label) const;
    // The tab button marked active in the panel of `panelLabel`, or "".
    std::string MarkedTab(std::string_view panelLabel) const;

    class Element;
    struct Section;
    struct Content;
    struct Panel;

    ~TVSDKDebug();

private:
    TVSDKDebug();
    void Build();
    void BuildTab(const TabConfig& tab, int depth, engine::GameObject* parentPanel);
    Content* FindContent(std::string_view tabName, bool report) const;
    Section* FindOrAddSection(Content& content, std::string_view label, bool warnIfExists);
    Element* Add(std::string_view tabName, std::string_view section, std::unique_ptr<Element> element,
                 Check autoUpdate, Check activity, bool updateEveryFrame);
    Element* AddButton(std::string_view tabName, std::string_view section, std::string_view label,
                       Check isAutoUpdate, Check isActive, std::function<void()> onClick,
                       bool updateEveryFrame);
    Element* AddSlider(std::string_view tabName, std::string_view section, std::string_view label,
                       const SliderSetup& setup, Check isAutoUpdate, Check isActive,
                       std::function<void(float)> onChange, bool updateEveryFrame);
    Element* AddInfo(std::string_view tabName, std::string_view section, std::string_view label,
                     std::function<std::string()> info, Check isUpdateNeeded, bool updateEveryFrame);
    Element* AddToggle(std::string_view tabName, std::string_view section, std::string_view label,
                       bool initialValue, Check isAutoUpdate, Check isActive,
                       std::function<void(bool)> onChange, bool updateEveryFrame);
    Element* AddStatus(std::string_view tabName, std::string_view section, std::string_view label,
                       bool initialValue, Check isAutoUpdate, Check isActive, bool updateEveryFrame);
    UpdateActivity ActivityUpdater(Element* element) const;
    void Relayout(Content& content);
    engine::Routine UpdateEveryFrame(std::weak_ptr<bool> alive);
    engine::Routine UpdateEveryInterval(std::weak_ptr<bool> alive);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the update routines stop with the panel
    DebugConfig debugConfig_;
    std::string activeTab_ = "None";
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> tabsParent_;
    engine::Ref<engine::GameObject> contentParent_;
    std::map<int, std::vector<std::unique_ptr<Panel>>> tabLevels_;
    std::map<std::string, std::unique_ptr<Content>, std::less<>> content_;
    std::vector<Element*> objectsToUpdateEveryFrame_;
    std::vector<Element*> objectsToUpdateEveryInterval_;
};

}  // namespace tarvel
