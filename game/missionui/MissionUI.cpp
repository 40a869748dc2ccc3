/*
 * Builds the mission rows and keeps their order, the countdown labels and the badge current.
 * OnStart initializes MissionSystem and then makes a row for each active mission of the configured
 * types, while OnUpdate only rewrites countdown texts. Later changes arrive through two events: a
 * row reporting its state has its list sorted again and the badge recounted, and mission progress
 * recounts the badge alone. Both handlers are attached only while the screen is enabled.
 */
#include "game/missionui/MissionUI.h"

#include <algorithm>

#include "engine/base/DateTime.h"
#include "engine/base/TextFormat.h"
#include "engine/base/TimeSpan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionSystem.h"
#include "game/missions/MissionType.h"
#include "game/missions/MissionsConfig.h"
#include "game/missionui/MissionView.h"

namespace game
{

void MissionTypeContainer::Reflect(engine::TypeBuilder<MissionTypeContainer>& t)
{
    t.Name("game::MissionTypeContainer");
    t.Field("MissionContainer", &MissionTypeContainer::MissionContainer).Tooltip("parent of the rows");
    t.Field("Timer", &MissionTypeContainer::Timer).Tooltip("countdown to the next reset (optional)");
    t.Field("MissionType", &MissionTypeContainer::MissionType);
}

void MissionUI::Reflect(engine::TypeBuilder<MissionUI>& t)
{
    t.Name("game::MissionUI").Base<engine::Component>();
    t.Field("missionTypeContainers", &MissionUI::missionTypeContainers);
    t.Field("missionViewTemplate", &MissionUI::missionViewTemplate);
    t.Field("missionsConfig", &MissionUI::missionsConfig);
    t.Field("completedMissionsCountText", &MissionUI::completedMissionsCountText);
    t.Field("completedMissionsNotification", &MissionUI::completedMissionsNotification).Tooltip("the badge");
}

namespace
{
// Whole seconds until the type's next reset; -1 once it is due.
std::int64_t SecondsLeft(const MissionType* type, const engine::DateTime& nowUtc)
{
    // A missing type counts as due. The division drops fractions, so half a second left gives 0,
    // which stays distinct from the -1 of a reset that is due.
    const std::int64_t left = type ? type->TimeUntilNextReset(nowUtc).Ticks() : 0;
    return left <= 0 ? -1 : left / engine::TimeSpan::kTicksPerSecond;
}

std::string CountdownTextFor(std::int64_t seconds)
{
    constexpr const char* kPrefix = "<color=#2E4782>ends in:</color> ";
    if (seconds < 0)
        return std::string(kPrefix) + "0:00:00";
    // Hours are not wrapped into days: 3725 seconds gives 01:02:05, and 100000 gives 27:46:40.
    return engine::TextFormat::Format(std::string(kPrefix) + "{0:00}:{1:00}:{2:00}", seconds / 3600,
                                      seconds / 60 % 60, seconds % 60);
}
}  // namespace

std::string MissionUI::CountdownText(const MissionType* type, const engine::DateTime& nowUtc)
{
    return CountdownTextFor(SecondsLeft(type, nowUtc));
}

void MissionUI::OnEnable()
{
    rowHook_ = MissionView::OnAnyStateChanged().Add([this](MissionView* row) { OnRowChanged(row); });
    progressHook_ =
        MissionSystem::OnMissionProgressChanged().Add([this](const MissionInstance&) { RefreshBadge(); });
    // Row and progress events raised while the screen was disabled were not heard here, so order
    // and badge are brought up to date once.
    SortAll();
    RefreshBadge();
}

void MissionUI::OnDisable()
{
    // Both handlers capture this object and must not outlive its enabled time.
    MissionView::OnAnyStateChanged().Remove(rowHook_);
    MissionSystem::OnMissionProgressChanged().Remove(progressHook_);
    rowHook_ = progressHook_ = 0;
}

void MissionUI::OnStart()
{
    // Must come before GetActiveMissions below, which reads the missions from the system started
    // here.
    MissionSystem::Initialize(missionsConfig);
    for (MissionTypeContainer& container : missionTypeContainers)
    {
        engine::GameObject* parent = container.MissionContainer.Get();
        if (!parent || !missionViewTemplate)
            continue;
        for (const MissionInstance& instance : MissionSystem::GetActiveMissions(container.MissionType.get()))
        {
            engine::GameObject* row = missionViewTemplate->Instantiate(&parent->GetTransform());
            if (MissionView* view = row ? row->GetComponent<MissionView>() : nullptr)
            {
                row->SetName(instance.Definition->Id());  // rows are found by their mission's id
                // Init raises the row's state event, so with the hook attached the list may
                // already be sorted while it is still being filled; the sort after the loop
                // settles the final order.
                view->Init(instance);
            }
        }
        SortContainer(*parent);
    }
    RefreshBadge();
}

void MissionUI::OnUpdate()
{
    const engine::DateTime now = engine::DateTime::UtcNow();
    // The text changes once a second; formatting it every frame was most of this update.
    countdowns_.resize(missionTypeContainers.size());
    // countdowns_ runs parallel to missionTypeContainers by index, which is why it is resized
    // before this loop.
    for (size_t i = 0; i < missionTypeContainers.size(); ++i)
    {
        const MissionTypeContainer& container = missionTypeContainers[i];
        engine::Text* timer = container.Timer.Get();
        if (!timer || !container.MissionType)
            continue;
        const std::int64_t seconds = SecondsLeft(container.MissionType.get(), now);
        const std::string& shown = countdowns_[i].Get([&] { return CountdownTextFor(seconds); }, seconds);
        // The label is written only when its text differs, so frames within the same second leave
        // it untouched.
        if (timer->GetText() != shown)
            timer->SetText(shown);
    }
}

void MissionUI::SortContainer(engine::GameObject& container)
{
    engine::Transform& parent = container.GetTransform();
    if (parent.ChildCount() < 2)
        return;
    // Rows are gathered before any is moved, because changing sibling indices would disturb a walk
    // over the children.
    std::vector<MissionView*> rows;
    for (int i = 0; i < parent.ChildCount(); ++i)
        if (MissionView* view = parent.GetChild(i)->GetGameObject().GetComponent<MissionView>())
            rows.push_back(view);
    // Rank puts ready rows first, then those in progress, then collected ones. The stable sort
    // keeps ties in place: A, B, C, D with ranks 1, 2, 0, 1 become C, A, D, B.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MissionView* a, const MissionView* b) { return a->Rank() < b->Rank(); });
    // Rows take the indices from 0 upwards, so children without a MissionView end up behind them.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
    // The list lays its rows out in sibling order; place them now, not at the next layout pass.
    if (engine::RectTransform* rect = container.GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void MissionUI::SortAll()
{
    for (const MissionTypeContainer& container : missionTypeContainers)
        if (engine::GameObject* parent = container.MissionContainer.Get())
            SortContainer(*parent);
}

void MissionUI::OnRowChanged(MissionView* row)
{
    if (row)
    {
        // The event is shared by all rows, so the owning list is found by comparing the row's
        // parent with each container; a row from elsewhere only causes the badge recount.
        const engine::Transform* parent = row->GetTransform().Parent();
        for (const MissionTypeContainer& container : missionTypeContainers)
            if (engine::GameObject* object = container.MissionContainer.Get();
                object && parent == &object->GetTransform())
            {
                SortContainer(*object);
                break;
            }
    }
    RefreshBadge();
}

void MissionUI::RefreshBadge()
{
    // Counted afresh from the mission system on each call, so no tally kept here can drift. The
    // label is set even at 0, when the badge is hidden.
    const int ready = MissionSystem::GetCompletedUncollectedCount();
    if (engine::Text* label = completedMissionsCountText.Get())
        label->SetText(std::to_string(ready));
    if (engine::GameObject* badge = completedMissionsNotification.Get())
        badge->SetActive(ready > 0);
}

}  // namespace game
