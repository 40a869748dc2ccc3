// DebugEntry: the layer over the game that holds the debug panel's floating button and frame counter.
#pragma once

namespace engine
{
class GameObject;
}  // namespace engine

namespace tarvel
{

class DebugEntry
{
public:
    // Made once and kept across scene loads; the existing one when called again.
    static engine::GameObject* Create();
};

}  // namespace tarvel
