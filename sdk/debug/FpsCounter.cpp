/*
 * Keeps a short window of frame times and turns it into a rate on every third frame. OnUpdate
 * feeds AddFrame, which stores the text even when there is no label to show it.
 */
#include "sdk/debug/FpsCounter.h"

#include <numeric>

#include "engine/base/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace tarvel
{

bool FpsCounter::AddFrame(float unscaledDeltaTime)
{
    frames_.push_back(unscaledDeltaTime);
    while (frames_.size() > FramesBufferShort)
        frames_.pop_front();
    // The counter starts at 0, so the first frame refreshes. It is then set to 2, the next two
    // frames return here, and the fourth refreshes again.
    if (updatesLeft_-- > 0)
        return false;
    updatesLeft_ = UpdateEvery - 1;
    // The rate is frames over total time: five frames of 0.02 s sum to 0.1 s and give 50.
    const float sum = std::accumulate(frames_.begin(), frames_.end(), 0.0f);
    // Frames of zero length (a paused clock) have no rate to show.
    text_ = sum > 0.0f ? engine::TextFormat::Format("{0:##}", static_cast<float>(frames_.size()) / sum) : "";
    if (engine::Text* counter = _counter.Get())
        counter->SetText(text_);
    return true;
}

std::string FpsCounter::Text() const
{
    return text_;
}

void FpsCounter::OnUpdate()
{
    AddFrame(engine::Time::UnscaledDeltaTime());
}

void FpsCounter::Reflect(engine::TypeBuilder<FpsCounter>& t)
{
    t.Name("tarvel::FpsCounter").Base<engine::Component>();
    t.Field("_counter", &FpsCounter::_counter);
}

}  // namespace tarvel
