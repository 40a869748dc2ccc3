// Camera: the view the renderer draws from; converts between world points and screen pixels.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine
{

template <class T>
class TypeBuilder;
class GameObject;

class Camera : public Component
{
public:
    float fieldOfView = 60.0f;     // vertical (degrees)
    float nearClipPlane = 0.3f;    // (m)
    float farClipPlane = 1000.0f;  // (m)

    // The enabled camera on an active object tagged "MainCamera", else the first enabled one; nullptr
    // when there is none.
    static Camera* Main();

    int PixelWidth() const;  // the screen's size: every camera covers the whole screen
    int PixelHeight() const;
    float Aspect() const;  // width / height

    // View space is left-handed like the world: +Z forward. The camera's scale is ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;  // to OpenGL clip space

    // Pixels x, y (origin bottom-left) and z = depth along the view (negative behind the camera).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at pixel (x, y) and depth z along the view.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The pixels (origin bottom-left) the mesh boxes of OBJECT and its active children cover on the
    // screen; false when none of them lies in front of the camera. A box that reaches behind the
    // near plane covers the whole screen.
    bool ScreenRectOf(const GameObject& object, Rect& out) const;

    static void Reflect(TypeBuilder<Camera>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
