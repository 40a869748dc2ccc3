// SessionReport: prints what a played session earned and bought, and at its end the balances and a hash
// of the session's state (every body's pose and velocity in every frame, and the saved settings), so that
// scripted sessions can be checked and two identical ones compared.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine
{
class RigidBody;
}
namespace game
{
class UpgradeButton;
}

namespace gameapp
{

class SessionReport : public engine::Component
{
public:
    // Adds the report to a hidden object kept across scene loads.
    static void Install();

    // FNV-1a over every rigid body in load order: name, position, rotation, velocity, angular velocity.
    static uint64_t BodyHash();
    // The same over a list of bodies already found.
    static uint64_t BodyHash(const std::vector<engine::RigidBody*>& bodies);
    // FNV-1a over the saved settings, in key order; 0 when the store has no file.
    static uint64_t SettingsHash();

protected:
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void ReportLocation();  // once the level scene is in: the location, its level and its car
    void ReportFinish();
    void ReportLaunch();  // the drive time the car starts with, which the remote target speed scales
    void WatchPurchases();
    void FindTracked();     // bodies_ and buttons_ as they stand
    uint64_t HashBodies();  // BodyHash over bodies_, reusing last frame's hashes for the bodies at rest

    bool finishReported_ = false;
    bool launchReported_ = false;
    const void* reportedLocations_ = nullptr;  // the location manager last reported (one per scene load)
    bool watchingPurchases_ = false;
    std::map<int, std::string> shownPrices_;            // upgrade type -> price text on its button
    std::map<int, int> levels_;                         // upgrade type -> level last seen
    uint64_t trajectoryHash_ = 1469598103934665603ull;  // FNV-1a over every frame's BodyHash
    int frames_ = 0;
    // The bodies and the upgrade buttons (active or not) of the loaded objects, in load order, found again
    // only when the tree changed: searches of the whole tree were most of a headless frame.
    uint64_t treeVersion_ = 0;
    std::vector<engine::RigidBody*> bodies_;
    struct BodyState
    {
        engine::RigidBody* body = nullptr;
        std::array<float, 13> state{};  // as hashed
        uint64_t hashAfter = 0;         // the body hash up to and including this body
        uint64_t transformVersion = 0;  // of the body's transform chain when state was read
    };
    std::vector<BodyState> bodyStates_;  // last frame's, per entry of bodies_
    std::vector<game::UpgradeButton*> buttons_;
    struct Kind
    {
        bool body = false;
        bool button = false;
    };
    std::unordered_map<const std::type_info*, Kind> kinds_;  // per dynamic component type
};

}  // namespace gameapp
