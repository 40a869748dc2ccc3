// MissionUI: the mission screen: one list of rows per mission type with a countdown to its reset, rows
// sorted ready first, and the badge counting missions ready to collect. It starts the mission engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TextFormat.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/missionui/MissionTypeContainer.h"

namespace engine
{
class DateTime;
class GameObject;
class ObjectTemplate;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class MissionView;
class MissionsConfig;

class MissionUI : public engine::Component
{
public:
    std::vector<MissionTypeContainer> missionTypeContainers;
    std::shared_ptr<engine::ObjectTemplate> missionViewTemplate;  // a row, carrying a MissionView
    std::shared_ptr<MissionsConfig> missionsConfig;
    engine::Ref<engine::Text> completedMissionsCountText;           // optional
    engine::Ref<engine::GameObject> completedMissionsNotification;  // the badge (optional)

    // "<color=#2E4782>ends in:</color> hh:mm:ss" until the type's next reset.
    static std::string CountdownText(const MissionType* type, const engine::DateTime& nowUtc);

    static void Reflect(engine::TypeBuilder<MissionUI>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void SortContainer(engine::GameObject& container);
    void SortAll();
    void RefreshBadge();
    void OnRowChanged(MissionView* row);

    engine::ListenerId rowHook_ = 0;
    engine::ListenerId progressHook_ = 0;
    // Per entry of missionTypeContainers, its countdown by the seconds left.
    std::vector<engine::TextMemo<std::int64_t>> countdowns_;
};

}  // namespace game
