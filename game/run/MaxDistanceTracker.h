// MaxDistanceTracker: the best distance of the current location. It keeps the record in the settings
// store, marks where the car stopped, and draws a record line across the ground at the best distance so
// the player sees what to beat.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{
class GameObject;
class LineRenderer;
class Material;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class GameManager;

class MaxDistanceTracker : public engine::Component
{
public:
    static inline engine::Ref<MaxDistanceTracker> Instance;  // the latest tracker created (no duplicate test)
    static constexpr std::string_view MAX_DISTANCE_KEY = "MaxDistance";

    engine::Ref<engine::GameObject> stopFlag;              // moved to where the car stopped
    engine::Ref<engine::LineRenderer> recordLineRenderer;  // created as a child when empty
    std::shared_ptr<engine::Material> lineMaterial;        // glowing; "Sprites/Default" when empty
    engine::Color lineColor{0.0f, 1.0f, 1.0f, 1.0f};       // record line colour
    float lineWidth = 0.5f;                                // record line width (m)
    float scanWidth = 60.0f;                               // world X span of the line, centred on 0 (m)
    int32_t linePoints = 100;                              // points across the span
    float raycastHeight = 200.0f;                          // height the ground casts start from (m)
    float lineOffset = 0.3f;                               // lift of the line above the ground (m)
    int32_t groundLayer = -1;                              // what the line and the flag rest on
    engine::Ref<engine::GameObject> newRecordObject;       // new-record badge of the finish screen
    engine::Ref<engine::Text> recordText;                  // best-distance label
    std::string recordFormat = "Best: {0:F0}m";            // {0} = best distance (m)
    float posOffset = 1.0f;                                // added to the line's Z (m)

    // The record, read from the store on every access; setting it saves at once.
    static float MaxDistance();
    static void SetMaxDistance(float value);

    void UpdateRecordLine();
    void UpdateUI();
    void OnFinish();    // Finish entry
    void OnNewRound();  // Slingshot entry
    void ResetRecord();
    void ForceUpdateLine() { UpdateRecordLine(); }

    static void Reflect(engine::TypeBuilder<MaxDistanceTracker>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetupLineRenderer();
    // Straight down from raycastHeight onto groundLayer (triggers included).
    bool CastDown(float x, float z, engine::Vector3& point) const;

    engine::Ref<GameManager> manager_;  // the run controller we listen to
    engine::ListenerId finishListener_ = 0;
    engine::ListenerId slingshotListener_ = 0;
};

}  // namespace game
