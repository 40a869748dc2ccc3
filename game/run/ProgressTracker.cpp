/*
 * Measures the car's position along Z on each update, stores the distance and its 0..1 share of
 * the track as a pair, and pushes both to the optional UI elements. A crash stops the measuring
 * but not the display. Outside driving, GameManager's state decides whether the pair may still
 * change, and ResetProgress clears it.
 */
#include "game/run/ProgressTracker.h"

#include "engine/base/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/run/GameManager.h"
#include "game/vehicle/CarReference.h"
#include "game/vehicle/carController.h"

namespace game
{

void ProgressTracker::Reflect(engine::TypeBuilder<ProgressTracker>& t)
{
    t.Name("game::ProgressTracker").Base<engine::Component>();
    t.Field("startZ", &ProgressTracker::startZ);
    t.Field("endZ", &ProgressTracker::endZ);
    t.Field("distanceText", &ProgressTracker::distanceText);
    t.Field("distanceFormat", &ProgressTracker::distanceFormat);
    t.Field("percentText", &ProgressTracker::percentText);
    t.Field("percentFormat", &ProgressTracker::percentFormat);
    t.Field("progressSlider", &ProgressTracker::progressSlider);
    t.Field("progressFillImage", &ProgressTracker::progressFillImage);
    t.Command("Set Start Z From Car", &ProgressTracker::SetStartZFromCar);
    t.Method("ResetProgress", &ProgressTracker::ResetProgress);
}

void ProgressTracker::OnCreate()
{
    Instance = this;
}

// Does nothing at all without a car. A car without a controller counts as not crashed.
void ProgressTracker::OnUpdate()
{
    CarReference* cars = CarReference::Instance.Get();
    engine::Transform* car = cars ? cars->Car.Get() : nullptr;
    if (!car)
        return;
    carController* controller = cars->Controller.Get();
    if (!(controller && controller->HasCrashed()))
    {
        // A car pulled back behind startZ reads 0, not a negative distance.
        const float d = std::max(car->Position().z - startZ, 0.0f);
        const float span = endZ - startZ;
        // With startZ 0 and endZ 1000, Z 250 gives 0.25. Past the end only the progress is capped:
        // Z 1200 gives distance 1200 and progress 1. An end at or before the start yields 0
        // instead of a division by zero.
        const float p = span <= 0.0f ? 0.0f : engine::Mathf::Clamp01(d / span);
        // While driving the distance follows the car both ways; otherwise it only grows, so the slingshot
        // pull does not lower the last run's distance.
        GameManager* manager = GameManager::Instance.Get();
        if (!manager || manager->IsDriving() || p > progress_)
        {
            distance_ = d;
            progress_ = p;
        }
    }
    Refresh();
}

// endZ stays where it is, so the span changes too: a start moved from 0 to 20 with endZ 1000
// leaves 980 m for full progress.
void ProgressTracker::SetStartZFromCar()
{
    CarReference* cars = CarReference::Instance.Get();
    if (cars && cars->Car)
        startZ = cars->Car->Position().z;
}

// Clears the pair even after a crash. The next update may fill it again from wherever the car
// stands.
void ProgressTracker::ResetProgress()
{
    distance_ = 0.0f;
    progress_ = 0.0f;
    Refresh();
}

void ProgressTracker::Refresh()
{
    if (distanceText)
        distanceText->SetText(engine::TextFormat::Format(distanceFormat, distance_));
    if (percentText)
        percentText->SetText(engine::TextFormat::Format(percentFormat, progress_ * 100.0f));
    if (progressSlider)
        progressSlider->SetValue(progress_);
    if (progressFillImage)
        progressFillImage->SetFillAmount(progress_);
}

}  // namespace game
