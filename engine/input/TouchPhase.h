// TouchPhase: where a touch is in its life during the current frame.
#pragma once

namespace engine
{

enum class TouchPhase
{
    Began,       // the finger touched the screen this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame
    Canceled,    // the system took it away (focus loss, too many touches)
};

}  // namespace engine
