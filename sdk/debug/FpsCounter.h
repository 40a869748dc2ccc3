// FpsCounter: frames per second over the last few unscaled frame times, refreshed every few frames.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class FpsCounter : public engine::Component
{
public:
    static constexpr size_t FramesBufferShort = 5;  // frame times averaged
    static constexpr int UpdateEvery = 3;           // frames between refreshes

    engine::Ref<engine::Text> _counter;

    // Takes one frame time; true when the shown text was refreshed.
    bool AddFrame(float unscaledDeltaTime);
    // "{0:##}" of frames per second; "" while the kept times sum to 0.
    std::string Text() const;

    static void Reflect(engine::TypeBuilder<FpsCounter>& t);

protected:
    void OnUpdate() override;

private:
    std::deque<float> frames_;
    int updatesLeft_ = 0;
    std::string text_;
};

}  // namespace tarvel
