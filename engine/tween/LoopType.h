// LoopType: what a looping tween does at the end of each loop.
#pragma once

namespace engine
{

template <class E>
class EnumBuilder;

enum class LoopType
{
    Restart,  // jumps back to the start
    Yoyo,     // plays back to the start, then forward again
};
void Reflect(EnumBuilder<LoopType>& e);

}  // namespace engine
