// ProgressTracker: turns the car's world Z into the run distance and progress; the single source of
// the distance that the payout, the records and the analytics read.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Image;
class Slider;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class ProgressTracker : public engine::Component
{
public:
    static inline engine::Ref<ProgressTracker> Instance;  // the latest tracker created (no duplicate test)

    float startZ = 0.0f;                           // world Z where the distance is 0 (m)
    float endZ = 1000.0f;                          // world Z of progress 1 (m)
    engine::Ref<engine::Text> distanceText;        // distance label
    std::string distanceFormat = "{0:F0}m";        // {0} = distance (m)
    engine::Ref<engine::Text> percentText;         // percent label
    std::string percentFormat = "{0:F0}%";         // {0} = progress x 100
    engine::Ref<engine::Slider> progressSlider;    // shows the progress 0..1
    engine::Ref<engine::Image> progressFillImage;  // fill amount = progress

    float Distance() const { return distance_; }  // metres, never negative, frozen at a crash
    float Progress() const { return progress_; }  // 0..1
    float Percent() const { return progress_ * 100.0f; }
    bool IsFinished() const { return progress_ >= 1.0f; }

    void SetStartZFromCar();  // editor: startZ = the car's current Z
    void ResetProgress();     // distance and progress 0, texts refreshed

    static void Reflect(engine::TypeBuilder<ProgressTracker>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Refresh();

    float distance_ = 0.0f;
    float progress_ = 0.0f;
};

}  // namespace game
