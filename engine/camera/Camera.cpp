/*
 * Keeps a list of enabled cameras, picks the main one from it, and maps points between world and
 * screen. The view matrix comes from the transform and the projection from the fields and current
 * screen size; both are rebuilt on each call, so nothing needs invalidating. Screen points carry
 * the view-space depth in z, which the inverse mapping takes as input and the rectangle test uses
 * to tell what lies ahead of the near plane.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{
// Enabled cameras in the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

void Camera::Reflect(TypeBuilder<Camera>& t)
{
    t.Name("engine::Camera").Base<Component>();
    t.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179).Tooltip("vertical field of view (degrees)");
    t.Field("nearClipPlane", &Camera::nearClipPlane).Tooltip("near clip distance (m)");
    t.Field("farClipPlane", &Camera::farClipPlane).Tooltip("far clip distance (m)");
}

void Camera::OnEnable()
{
    EnabledCameras().push_back(Ref<Camera>(this));
}

void Camera::OnDisable()
{
    // Expired references are dropped in the same pass, so the list also shrinks when other cameras
    // vanish.
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::Main()
{
    auto& cameras = EnabledCameras();
    // Expired entries must go before the loop, which dereferences each camera without a null
    // check.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras)
    {
        Camera* camera = ref.Get();
        if (!camera->IsActiveAndEnabled())
            continue;
        // A tagged camera wins wherever it stands in the list; otherwise the earliest enabled
        // active one is returned, or null if there is none.
        if (camera->GetGameObject().CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

int Camera::PixelWidth() const
{
    // At least one pixel, so the aspect ratio and the screen-to-world mapping never divide by
    // zero.
    return std::max(1, Screen::Width());
}

int Camera::PixelHeight() const
{
    return std::max(1, Screen::Height());
}

float Camera::Aspect() const
{
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform& t = GetTransform();
    // The inverse of the camera's placement: move the world by minus its position, then undo its
    // rotation. The transform's scale plays no part.
    return Matrix4x4::Rotate(Quaternion::Inverse(t.Rotation())) * Matrix4x4::Translate(-t.Position());
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    return Matrix4x4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point in the camera's own plane has no projection, so the division is skipped and the
    // screen centre is returned with its real depth.
    if (std::fabs(clip.w) < 1e-12f)
        return {PixelWidth() * 0.5f, PixelHeight() * 0.5f, view.z};
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    return {(ndcX + 1.0f) * 0.5f * PixelWidth(), (ndcY + 1.0f) * 0.5f * PixelHeight(), view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    const float ndcX = screen.x / PixelWidth() * 2.0f - 1.0f;
    const float ndcY = screen.y / PixelHeight() * 2.0f - 1.0f;
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::kDeg2Rad);
    // With a 90 degree field of view on a 200 by 100 screen, tanHalf is 1 and the aspect 2: pixel
    // (150, 75) at depth 10 has both ndc values 0.5 and gives view (10, 5, 10).
    const Vector3 view{ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

bool Camera::ScreenRectOf(const GameObject& object, Rect& out) const
{
    bool any = false;
    Vector2 low;
    Vector2 high;
    auto cover = [&](Vector2 a, Vector2 b)
    {
        // The first rectangle is taken as it is; merging it with the default vectors could pull
        // the origin into the result.
        low = any ? Vector2(std::min(low.x, a.x), std::min(low.y, a.y)) : a;
        high = any ? Vector2(std::max(high.x, b.x), std::max(high.y, b.y)) : b;
        any = true;
    };
    for (const MeshFilter* filter : object.GetComponentsInChildren<MeshFilter>())
    {
        const MeshPtr& mesh = filter->SharedMesh();
        if (!mesh || mesh->vertices.empty())
            continue;
        const Bounds& box = mesh->GetBounds();
        const Transform& t = filter->GetTransform();
        bool behind = false;
        bool ahead = false;
        Vector2 meshLow;
        Vector2 meshHigh;
        for (int corner = 0; corner < 8; ++corner)
        {
            // The three bits of the index choose minimum or maximum per axis: corner 5 is maximum
            // x, minimum y, maximum z.
            const Vector3 local(corner & 1 ? box.Max().x : box.Min().x,
                                corner & 2 ? box.Max().y : box.Min().y,
                                corner & 4 ? box.Max().z : box.Min().z);
            const Vector3 screen = WorldToScreenPoint(t.TransformPoint(local));
            // Corners nearer than the near plane are left out of the extents, as their projected x
            // and y would not bound what is visible.
            if (screen.z < nearClipPlane)
            {
                behind = true;
                continue;
            }
            const Vector2 point(screen.x, screen.y);
            meshLow = ahead ? Vector2(std::min(meshLow.x, point.x), std::min(meshLow.y, point.y)) : point;
            meshHigh = ahead ? Vector2(std::max(meshHigh.x, point.x), std::max(meshHigh.y, point.y)) : point;
            ahead = true;
        }
        if (!ahead)
            continue;  // wholly behind: not on the screen
        // One corner ahead and one behind is enough to claim the whole screen, so the result can
        // be larger than the visible shape but does not miss part of it.
        if (behind)    // its projection is unbounded; the near plane cuts it somewhere across the view
            cover({0.0f, 0.0f}, {static_cast<float>(PixelWidth()), static_cast<float>(PixelHeight())});
        else
            cover(meshLow, meshHigh);
    }
    // The caller's rectangle is left untouched when nothing was covered. It is not clipped to the
    // screen, so a mesh off to one side still returns true with coordinates outside it.
    if (any)
        out = Rect::MinMaxRect(low.x, low.y, high.x, high.y);
    return any;
}

}  // namespace engine
