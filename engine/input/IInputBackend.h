// IInputBackend: a source of device input (the window's events, a scripted session) polled once per frame.
#pragma once

namespace engine
{

class InputState;

class IInputBackend
{
public:
    virtual ~IInputBackend() = default;
    // Called at the start of every frame's input phase, before the frame's input is read: push the
    // device changes since the last poll into `state` (InjectKey, InjectTouch, ...).
    virtual void Poll(InputState& state) = 0;
};

}  // namespace engine
