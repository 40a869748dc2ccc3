// RenderMode: how a canvas is drawn: over everything, or by a camera in front of its view.
#pragma once

namespace engine
{

template <class E>
class EnumBuilder;

enum class RenderMode
{
    ScreenSpaceOverlay,  // drawn last, on top of every camera
    ScreenSpaceCamera,   // drawn by the canvas's camera, with its scene
};
void Reflect(EnumBuilder<RenderMode>& e);

}  // namespace engine
