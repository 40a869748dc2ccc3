/*
 * Answers ray, moving-shape and overlap questions against a Bullet world and hands back engine
 * colliders and hits. The public queries first sync the state and only then fetch the world, since
 * a null world ends the query with nothing found. Raycast takes candidates from the broadphase and
 * intersects them with its own exact maths in each collider's local space. ShapeCast first looks
 * for overlap at the start and then sweeps, using SphereSweep for spheres against meshes and
 * Bullet's convex casts for the rest. Results travel as Hit records, ordered by distance and then
 * by creation order, and become RaycastHit at the end. Scratch lists and the sweep heuristic's
 * counter are kept per thread, so one query's leftovers are cleared or counted down by later ones.
 */
#include "engine/physics/WorldQueries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereSweep.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
// Without the slack, rounding could put a point on a shared edge just outside both neighbours and
// let the ray slip between them.
constexpr double kEdgeTolerance = 1e-9;  // barycentric slack, so a ray along a shared edge hits one side

// Working record of one hit, in world space. A null cs means nothing has been found yet, and
// triangle stays -1 for anything but a mesh.
struct Hit
{
    // The unit depends on the user: a distance for rays and sphere sweeps, a fraction of the
    // motion inside Sweep until ShapeCast multiplies it by the reach.
    btScalar t = 0;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    ColliderState* cs = nullptr;
    int triangle = -1;
    btVector3 barycentric{0, 0, 0};
};

// Strict ordering usable for both sorting and picking a minimum. Equal distances fall back on the
// colliders' order, so the result does not depend on the order in which the broadphase lists
// objects. Both hits need a non-null cs.
bool Before(const Hit& x, const Hit& y)
{
    return x.t < y.t || (x.t == y.t && x.cs->order < y.cs->order);
}

// The user index says what the user pointer points to, so it must be checked before the cast. A
// body passes when at least one child passes, which means a later step still has to test the child
// that was really hit.
bool AcceptsObject(const btCollisionObject* object, const WorldQueries::Filter& filter)
{
    if (!object)
        return false;
    if (object->getUserIndex() == WorldState::kColliderObject)
        return filter.Accepts(*static_cast<const ColliderState*>(object->getUserPointer()));
    if (object->getUserIndex() == WorldState::kBodyObject)
    {
        const auto* bs = static_cast<const BodyState*>(object->getUserPointer());
        return std::any_of(bs->children.begin(), bs->children.end(),
                           [&](const ColliderState* cs) { return filter.Accepts(*cs); });
    }
    return false;
}

RaycastHit ToHit(const Hit& h)
{
    RaycastHit hit;
    hit.point = FromBullet(h.point);
    // A zero normal is passed through as it is, because normalising it would divide by zero.
    hit.normal = FromBullet(h.normal.length2() > 0 ? h.normal.normalized() : h.normal);
    hit.distance = h.t;
    hit.collider = &h.cs->collider;
    // A collider without an owner reports no rigid body.
    hit.rigidbody = h.cs->owner ? &h.cs->owner->body : nullptr;
    hit.triangleIndex = h.triangle;
    hit.barycentricCoordinate = FromBullet(h.barycentric);
    return hit;
}

// Weights of a, b, c for the point's projection onto their plane.
btVector3 Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c)
{
    // Writes p - a as v * (b - a) + w * (c - a) and solves the two dot-product equations for v and
    // w; any part of p off the plane drops out. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and p =
    // (1,0,0), d00 = d11 = 4, d01 = 0, d20 = 2 and d21 = 0, so v = 8/16 = 0.5, w = 0 and the
    // weights are (0.5, 0.5, 0).
    const btVector3 v0 = b - a;
    const btVector3 v1 = c - a;
    const btVector3 v2 = p - a;
    const double d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1);
    const double d20 = v2.dot(v0), d21 = v2.dot(v1);
    const double denominator = d00 * d11 - d01 * d01;
    // A triangle collapsed to a line or point has no unique weights, so corner a gets all of it
    // instead of dividing by zero.
    if (denominator == 0)
        return btVector3(1, 0, 0);
    const double v = (d11 * d20 - d01 * d21) / denominator;
    const double w = (d00 * d21 - d01 * d20) / denominator;
    return btVector3(btScalar(1.0 - v - w), btScalar(v), btScalar(w));
}

// The world direction triangle t of a mesh faces (not unit length).
btVector3 FrontNormal(const ColliderState& cs, const btTransform& pose, const btVector3& a,
                      const btVector3& b, const btVector3& c)
{
    // Mirroring reverses the winding and with it the cross product, so the sign is turned back.
    // Callers look only at the sign of a dot product, which is why the length is left alone.
    const btVector3 n = (b - a).cross(c - a);
    return pose.getBasis() * (cs.mesh->Mirrored() ? -n : n);
}

// Mesh triangle facts for a world point on triangle t.
void DescribeTriangle(const ColliderState& cs, int t, const btVector3& worldPoint, btVector3& barycentric,
                      btVector3* frontNormal)
{
    btVector3 a, b, c;
    cs.mesh->Triangle(t, a, b, c);
    const btTransform pose = cs.WorldPose();
    // The corners are in the mesh's space, so the world point has to be brought there before the
    // weights are worked out.
    barycentric = Barycentric(pose.invXform(worldPoint), a, b, c);
    if (frontNormal)
        *frontNormal = FrontNormal(cs, pose, a, b, c);
}

// Slab test against an axis-aligned box; [enter, exit] along the ray, false when it misses.
bool RaySlabs(const btVector3& o, const btVector3& d, const btVector3& lo, const btVector3& hi,
              btScalar& enter, btScalar& exit, int& axis, btScalar& sign)
{
    // Treats the ray as an endless line: enter can come out negative, and callers decide what that
    // means. The interval starts unlimited and each axis narrows it.
    enter = -BT_LARGE_FLOAT;
    exit = BT_LARGE_FLOAT;
    axis = -1;
    sign = 0;
    for (int i = 0; i < 3; ++i)
    {
        // A ray parallel to this pair of faces never crosses them, so dividing would be
        // meaningless. It misses when it starts outside the slab; otherwise this axis sets no
        // limit.
        if (std::fabs(d[i]) < btScalar(1e-12))
        {
            if (o[i] < lo[i] || o[i] > hi[i])
                return false;
            continue;
        }
        const btScalar t1 = (lo[i] - o[i]) / d[i];
        const btScalar t2 = (hi[i] - o[i]) / d[i];
        const btScalar near = std::min(t1, t2);
        const btScalar far = std::max(t1, t2);
        // The last slab to be entered decides the face. For lo = -1, hi = 1, o = -5 and d = 1, t1
        // = 4 and t2 = 6, so enter = 4 and sign = -1, the outward normal of the low face. If no
        // axis gets here, axis stays -1.
        if (near > enter)
        {
            enter = near;
            axis = i;
            sign = t1 < t2 ? btScalar(-1) : btScalar(1);  // entering through the low face or the high one
        }
        exit = std::min(exit, far);
        // One slab is left before another is entered, so the line is never inside all three at
        // once.
        if (enter > exit)
            return false;
    }
    return true;
}

// The box is centred on the origin with half extents h. Outputs are written only on a hit; a start
// on the surface counts as inside and gives none.
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar tMax, btScalar& t,
            btVector3& n)
{
    if (std::fabs(o.x()) <= h.x() && std::fabs(o.y()) <= h.y() && std::fabs(o.z()) <= h.z())
        return false;  // starts inside
    btScalar enter, exit, sign;
    int axis;
    // The axis check covers a direction with no usable component, and must come before n[axis] is
    // written. A negative enter means the entry face lies behind the origin.
    if (!RaySlabs(o, d, -h, h, enter, exit, axis, sign) || axis < 0 || enter < 0 || enter > tMax)
        return false;
    t = enter;
    n.setZero();
    n[axis] = sign;
    return true;
}

// Solves |o + d * t| = r for a sphere at the origin. The quadratic's leading term is taken as 1,
// so d must be unit length. With o = (-5,0,0), d = (1,0,0) and r = 1, c = 24, b = -5 and disc = 1,
// giving t = 5 - 1 = 4 and n = (-1,0,0).
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar tMax, btScalar& t, btVector3& n)
{
    const btScalar c = o.dot(o) - r * r;
    if (c <= 0)
        return false;  // starts inside
    const btScalar b = o.dot(d);
    // The start is outside, so a ray that is not approaching the centre cannot reach the sphere.
    if (b >= 0)
        return false;
    const btScalar disc = b * b - c;
    if (disc < 0)
        return false;
    // The smaller root is the entry point; the larger one would be the exit.
    const btScalar hitT = -b - std::sqrt(disc);
    if (hitT < 0 || hitT > tMax)
        return false;
    t = hitT;
    n = (o + d * hitT) / r;
    return true;
}

// Treats the capsule as a cylinder side plus two whole spheres and keeps the nearest entry. Since
// the start is outside the whole capsule, the first surface met by any of the three is the
// capsule's own.
bool RayCapsule(const btVector3& o, const btVector3& d, btScalar r, btScalar halfLength, int axis,
                btScalar tMax, btScalar& t, btVector3& n)
{
    btVector3 onAxis(0, 0, 0);
    // Clamping to the segment gives the axis point nearest the origin of the ray, so one distance
    // test covers both the side and the caps.
    onAxis[axis] = std::max(-halfLength, std::min(halfLength, o[axis]));
    if ((o - onAxis).length2() <= r * r)
        return false;  // starts inside
    bool found = false;
    btScalar best = tMax;
    // The cylinder's side.
    btVector3 o2 = o, d2 = d;
    // Dropping the axis component turns the side into a circle in two dimensions. d2 is then
    // usually shorter than d, so unlike in RaySphere the quadratic's leading term a has to be
    // kept.
    o2[axis] = 0;
    d2[axis] = 0;
    const btScalar a = d2.dot(d2);
    // A ray running along the axis can enter only through a cap, and a would be close to zero as a
    // divisor.
    if (a > btScalar(1e-12))
    {
        const btScalar b = o2.dot(d2);
        const btScalar c = o2.dot(o2) - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0)
        {
            const btScalar hitT = (-b - std::sqrt(disc)) / a;
            // The circle test knows nothing of the capsule's ends. For r = 1, halfLength = 2, a
            // start 5 to the side at height 2.5 and a ray straight at the axis, hitT = 4 but along
            // = 2.5, so the side is refused; the upper cap is then hit at about 4.13.
            const btScalar along = o[axis] + d[axis] * hitT;
            if (hitT >= 0 && hitT <= best && std::fabs(along) <= halfLength)
            {
                best = hitT;
                n = (o2 + d2 * hitT) / r;
                found = true;
            }
        }
    }
    // The caps.
    for (const btScalar side : {-halfLength, halfLength})
    {
        btVector3 center(0, 0, 0);
        center[axis] = side;
        btScalar capT;
        btVector3 capN;
        // Passing best as the limit discards caps beyond the side hit, and the strict comparison
        // keeps the side's normal when both are equally near.
        if (RaySphere(o - center, d, r, best, capT, capN) && (!found || capT < best))
        {
            best = capT;
            n = capN;
            found = true;
        }
    }
    if (found)
        t = best;
    return found;
}

// Nearest front-facing triangle along a ray in the mesh's local space (double precision, exact indices).
class MeshRay final : public btTriangleCallback
{
public:
    MeshRay(const btVector3& origin, const btVector3& direction, btScalar tMax, bool mirrored)
        : tMax_(tMax), mirrored_(mirrored)
    {
        for (int i = 0; i < 3; ++i)
        {
            o_[i] = origin[i];
            d_[i] = direction[i];
        }
    }

    void processTriangle(btVector3* corners, int, int triangleIndex) override
    {
        // Widening to double before subtracting keeps the edges accurate for corners far from the
        // mesh's origin.
        double a[3], e1[3], e2[3];
        for (int i = 0; i < 3; ++i)
        {
            a[i] = corners[0][i];
            e1[i] = double(corners[1][i]) - a[i];
            e2[i] = double(corners[2][i]) - a[i];
        }
        double p[3];
        Cross(d_, e2, p);
        // det equals minus the ray direction dotted with (b - a) x (c - a), so it is positive when
        // an unmirrored face looks towards the ray.
        const double det = Dot(e1, p);
        // Front faces only: (b - a) x (c - a) must face the ray (turned round by a mirroring scale).
        if (mirrored_ ? !(det < 0) : !(det > 0))
            return;
        const double inverse = 1.0 / det;
        const double s[3] = {o_[0] - a[0], o_[1] - a[1], o_[2] - a[2]};
        // u is the weight of corner b and v that of corner c; a gets the rest. For a mirrored mesh
        // det is negative, but the numerators change sign with it, so the range tests hold in both
        // cases.
        const double u = Dot(s, p) * inverse;
        if (u < -kEdgeTolerance || u > 1.0 + kEdgeTolerance)
            return;
        double q[3];
        Cross(s, e1, q);
        const double v = Dot(d_, q) * inverse;
        if (v < -kEdgeTolerance || u + v > 1.0 + kEdgeTolerance)
            return;
        const double t = Dot(e2, q) * inverse;
        if (t < 0 || t > tMax_)
            return;
        // On equal distance the lower triangle index wins, so the answer does not depend on the
        // order in which the tree offers triangles. t_ means something only once found is set.
        if (found && (t > t_ || (t == t_ && triangleIndex > triangle)))
            return;
        found = true;
        t_ = t;
        triangle = triangleIndex;
        barycentric.setValue(btScalar(1.0 - u - v), btScalar(u), btScalar(v));
        double n[3];
        Cross(e1, e2, n);
        normal.setValue(btScalar(n[0]), btScalar(n[1]), btScalar(n[2]));
        // Keeps the normal on the side the front-face test accepted. It is not unit length;
        // RayCollider normalises it.
        if (mirrored_)
            normal = -normal;
    }

    btScalar T() const { return btScalar(t_); }

    bool found = false;
    int triangle = -1;
    btVector3 barycentric{0, 0, 0};
    btVector3 normal{0, 0, 0};

private:
    static double Dot(const double* x, const double* y) { return x[0] * y[0] + x[1] * y[1] + x[2] * y[2]; }
    static void Cross(const double* x, const double* y, double* out)
    {
        out[0] = x[1] * y[2] - x[2] * y[1];
        out[1] = x[2] * y[0] - x[0] * y[2];
        out[2] = x[0] * y[1] - x[1] * y[0];
    }

    double o_[3];
    double d_[3];
    double tMax_;
    bool mirrored_;
    double t_ = 0;
};

// Moves the ray into the collider's space, where each shape is centred or stored simply, and moves
// the result back. The pose only rotates and translates, so a distance found locally is also the
// world distance and tMax needs no conversion.
bool RayCollider(ColliderState& cs, const btVector3& origin, const btVector3& direction, btScalar tMax,
                 Hit& hit)
{
    const btTransform pose = cs.WorldPose();
    const btVector3 o = pose.invXform(origin);
    // For a rotation the transpose is the inverse. A direction takes no translation.
    const btVector3 d = pose.getBasis().transpose() * direction;
    btScalar t = 0;
    btVector3 n(0, 0, 0);
    switch (cs.kind)
    {
        case ColliderState::Kind::Box:
            // The extents with margin describe the full box; Bullet keeps the margin subtracted in
            // the shape's stored dimensions.
            if (!RayBox(o, d, static_cast<const btBoxShape*>(cs.shape.get())->getHalfExtentsWithMargin(),
                        tMax, t, n))
                return false;
            break;
        case ColliderState::Kind::Sphere:
            if (!RaySphere(o, d, static_cast<const btSphereShape*>(cs.shape.get())->getRadius(), tMax, t, n))
                return false;
            break;
        case ColliderState::Kind::Capsule:
        {
            const auto* capsule = static_cast<const btCapsuleShape*>(cs.shape.get());
            if (!RayCapsule(o, d, capsule->getRadius(), capsule->getHalfHeight(), capsule->getUpAxis(), tMax,
                            t, n))
                return false;
            break;
        }
        case ColliderState::Kind::Mesh:
        {
            btBvhTriangleMeshShape& bvh = cs.mesh->Shape();
            btVector3 lo, hi;
            // An identity transform gives the bounds in mesh space, the frame the ray is already
            // in.
            bvh.getAabb(btTransform::getIdentity(), lo, hi);
            // Flat meshes have flat bounds: give the clip some depth.
            const btVector3 pad(btScalar(0.01), btScalar(0.01), btScalar(0.01));
            btScalar enter, exit, sign;
            int axis;
            if (!RaySlabs(o, d, lo - pad, hi + pad, enter, exit, axis, sign))
                return false;
            // Keeps only the stretch of the ray that lies ahead of the origin, within tMax and
            // inside the bounds, so the tree is walked along a short segment. The clip chooses
            // which triangles are offered; MeshRay still measures from the real origin.
            enter = std::max(enter, btScalar(0));
            exit = std::min(exit, tMax);
            if (enter > exit)
                return false;
            MeshRay ray(o, d, tMax, cs.mesh->Mirrored());
            const btVector3 zero(0, 0, 0);
            // Zero extents make the walk follow a thin line instead of a swept box.
            cs.mesh->WalkTriangles(o + d * enter, o + d * exit, zero, zero,
                                   [&](btVector3* corners, int t) { ray.processTriangle(corners, 0, t); });
            if (!ray.found)
                return false;
            t = ray.T();
            n = ray.normal;
            hit.triangle = ray.triangle;
            hit.barycentric = ray.barycentric;
            break;
        }
    }
    hit.t = t;
    // Computed from the world ray rather than from the local point, so the point agrees with the
    // reported distance.
    hit.point = origin + direction * t;
    hit.normal = (pose.getBasis() * n).normalized();
    hit.cs = &cs;
    return true;
}

// Collects the objects the broadphase offers along a ray. The base class fields filled in the
// constructor are read by Bullet's tree walk and also by the scan in CandidatesOnRay.
class ObjectsOnRay : public btBroadphaseRayCallback
{
public:
    ObjectsOnRay(const btVector3& direction, btScalar length)
    {
        for (int i = 0; i < 3; ++i)
        {
            // A zero component gets a huge inverse instead of a division by zero, and its sign
            // then counts as positive.
            m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : btScalar(1) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        // Nothing is filtered here; the caller applies its filter to the collected list. Returning
        // true keeps the walk going.
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    // Reused from query to query: rays are cast many times a frame and call nothing that casts again.
    std::vector<const btCollisionObject*>& objects = Scratch();

private:
    static std::vector<const btCollisionObject*>& Scratch()
    {
        // One list per thread keeps its capacity between queries. It is cleared whenever an
        // instance is built, so two instances must not be alive together on one thread.
        thread_local std::vector<const btCollisionObject*> list;
        list.clear();
        return list;
    }
};

class ObjectsInBox : public btBroadphaseAabbCallback
{
public:
    bool process(const btBroadphaseProxy* proxy) override
    {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& objects = Scratch();  // reused, as the ray's list is

private:
    static std::vector<const btCollisionObject*>& Scratch()
    {
        // Separate from the ray's list, so building one kind of collector does not empty the
        // other.
        thread_local std::vector<const btCollisionObject*> list;
        list.clear();
        return list;
    }
};

// Gathers the colliders the probe penetrates, one entry each with its deepest contact. The filter
// and probe are held by reference and must outlive the test.
class Overlaps : public btCollisionWorld::ContactResultCallback
{
public:
    Overlaps(const WorldQueries::Filter& filter, const btCollisionObject& probe)
        : filter_(filter), probe_(probe)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // A coarse check for the whole object: a body is let through for a single acceptable
        // child, so addSingleResult filters again by collider.
        return AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override
    {
        // Bullet also reports pairs that are merely close. Only a negative distance is
        // penetration; touching at exactly zero is not counted.
        if (!(point.getDistance() < 0))
            return 0;
        // Bullet may put the probe on either side of the pair, so the other object, its index and
        // its contact point are all picked by this flag.
        const bool probeFirst = wrap0->getCollisionObject() == &probe_;
        const int index = probeFirst ? index1 : index0;
        ColliderState* cs = WorldState::Resolve(
            probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(), index);
        if (!cs || !filter_.Accepts(*cs))
            return 0;
        const btVector3 onOther = probeFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
        for (Found& f : found)
            if (f.cs == cs)
            {
                // Distances are negative, so smaller is deeper: -0.01 followed by -0.03 for the
                // same collider leaves the entry at -0.03, with that contact's triangle and point.
                if (point.getDistance() < f.depth)
                    f = {cs, point.getDistance(), index, onOther};
                return 0;
            }
        found.push_back({cs, point.getDistance(), index, onOther});
        return 0;
    }

    struct Found
    {
        ColliderState* cs;
        btScalar depth;
        int index;  // the triangle, for meshes
        btVector3 onOther;
    };
    std::vector<Found> found;

private:
    const WorldQueries::Filter& filter_;
    const btCollisionObject& probe_;
};

// A triangle a mesh's tree offers a sweep, in the mesh's local space.
struct SweptTriangle
{
    btVector3 corners[3];
    int part;
    int index;
};

// Bullet's own cast of a convex shape against one triangle, keeping the hit it reports.
class TriangleCast : public btTriangleConvexcastCallback
{
public:
    using btTriangleConvexcastCallback::btTriangleConvexcastCallback;

    // Only records. The hit flag stays set until someone lowers it, so the caller has to reset it
    // before each triangle.
    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int, int) override
    {
        hit = true;
        hitNormal = normal;
        hitPoint = point;
        hitFraction = fraction;
        return fraction;
    }

    bool hit = false;
    btVector3 hitNormal{0, 0, 0};
    btVector3 hitPoint{0, 0, 0};
    btScalar hitFraction = 0;
};

// Double precision vector for the bound below, where rounding in single precision could push a
// lower bound past the true contact.
struct D3
{
    double x, y, z;
};

D3 ToD3(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
D3 Minus(const D3& a, const D3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dot(const D3& a, const D3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 Cross(const D3& a, const D3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A box moving by `motion`, grown by `grow` on every side; `centre` (its start) and `axes` (unit, one a
// row) are in the triangle's frame, `motion` in the box's own.
struct MovingBox
{
    D3 centre;
    D3 axes[3];
    D3 motion;
    double half[3];
    double grow;
};

// The earliest fraction of the motion at which the grown box can meet the triangle, from separating
// axes (the box's faces, the triangle's plane and their edge pairs); above 1 when it cannot meet it at
// all. A lower bound: the true first contact of the grown box is never earlier. Worked in the box's
// frame, where its faces are the coordinate axes.
double EarliestContact(const MovingBox& box, const btVector3 (&corners)[3])
{
    D3 v[3];
    for (int i = 0; i < 3; ++i)
    {
        // Corners are taken relative to the box's starting centre and then projected on its axes,
        // so the box sits at the origin and only the motion is left to account for.
        const D3 r = Minus(ToD3(corners[i]), box.centre);
        v[i] = {Dot(box.axes[0], r), Dot(box.axes[1], r), Dot(box.axes[2], r)};
    }
    // The window of fractions in which all axes tried so far overlap. Starting at 0 means a box
    // already touching the triangle yields 0.
    double enter = 0;
    double exit = 1;
    auto along = [&](const D3& axis)
    {
        const double length2 = Dot(axis, axis);
        if (!(length2 > 1e-18))
            return true;  // no axis: separates nothing
        const double p0 = Dot(v[0], axis), p1 = Dot(v[1], axis), p2 = Dot(v[2], axis);
        // The grown box's half length along the axis. The axis is not normalised: lo, hi and speed
        // all scale with its length, so the fractions come out the same.
        const double reach = box.grow * std::sqrt(length2) + box.half[0] * std::fabs(axis.x) +
                             box.half[1] * std::fabs(axis.y) + box.half[2] * std::fabs(axis.z);
        const double lo = std::min({p0, p1, p2}) - reach;
        const double hi = std::max({p0, p1, p2}) + reach;
        const double speed = Dot(box.motion, axis);
        // Without motion along this axis the overlap holds throughout or not at all.
        if (speed == 0)
            return lo <= 0 && hi >= 0;
        // The two overlap while speed * t lies between lo and hi. With the triangle at 5 on this
        // axis, a reach of 1 and a motion of 8, lo = 4 and hi = 6, so the window is 0.5 to 0.75.
        const double t1 = lo / speed;
        const double t2 = hi / speed;
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
        return enter <= exit;
    };
    if (!along({1, 0, 0}) || !along({0, 1, 0}) || !along({0, 0, 1}))
        return 2;
    const D3 edges[3] = {Minus(v[1], v[0]), Minus(v[2], v[1]), Minus(v[0], v[2])};
    // The triangle's normal. For a collapsed triangle it is about zero and the length check skips
    // it.
    if (!along(Cross(edges[0], edges[1])))
        return 2;
    // The three axes are the box's x, y and z axes crossed with the edge, written out. Leaving any
    // out would keep the bound valid but looser.
    for (const D3& e : edges)
        if (!along({0, -e.z, e.y}) || !along({e.z, 0, -e.x}) || !along({-e.y, e.x, 0}))
            return 2;
    return enter;
}

// Room for what the exact cast counts as touching beyond the shapes' margins (it stops 0.001 short) and
// for rounding at world coordinates, in metres.
constexpr double kContactRoom = 0.005;
constexpr int kPlainSweepsOnFlatGround =
    15;  // mesh sweeps left to Bullet after one where the bound did not pay

// Counts mesh colliders, not casts: one cast that meets three eligible meshes uses up three. It is
// shared by all sweeps on the thread, and while above zero it only changes who sweeps a mesh.
thread_local int plainSweeps = 0;

// Relative room (per metre of coordinate) for the rounding of Bullet's broadphase slab tests.
constexpr btScalar kBroadphaseSlack = btScalar(1e-4);

// Keeps the nearest acceptable hit of one convex cast. Hits from Bullet and from SweepMesh both
// end in addSingleResult, so filtering, one-sidedness and ties follow the same rules whichever
// path found them.
class Sweep : public btCollisionWorld::ConvexResultCallback
{
public:
    // `shape` moves from `from` to `to`; with `cullTriangles`, mesh colliders skip triangles that cannot
    // give the nearest hit.
    Sweep(const WorldQueries::Filter& filter, const btVector3& direction, const btConvexShape& shape,
          const btTransform& from, const btTransform& to, bool cullTriangles)
        : filter_(filter), direction_(direction), shape_(shape), from_(from), to_(to), cull_(cullTriangles)
    {
    }

    // Bullet asks this just before it would sweep the object, in its own order; a plain mesh collider is
    // swept here instead, with the same per-triangle arithmetic, and Bullet is told to skip it.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!AcceptsObject(object, filter_))
            return false;
        // Bodies, which may hold several children, and shapes of any other type, including scaled
        // meshes, stay with Bullet.
        if (!cull_ || object->getUserIndex() != WorldState::kColliderObject ||
            object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE)
            return true;
        if (plainSweeps > 0)
        {
            --plainSweeps;
            return true;
        }
        // Bullet declares this callback const, but sweeping here has to lower m_closestHitFraction
        // and update best.
        const_cast<Sweep*>(this)->SweepMesh(*object);
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // Without shape information there is no triangle, which the index -1 stands for.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* cs = WorldState::Resolve(result.m_hitCollisionObject, index);
        // Returning the unchanged fraction refuses a hit without shortening the sweep for the
        // objects still to come.
        if (!cs || !filter_.Accepts(*cs))
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        int triangle = -1;
        btVector3 barycentric(0, 0, 0);
        if (cs->kind == ColliderState::Kind::Mesh && index >= 0 && index < cs->mesh->TriangleCount())
        {
            btVector3 front;
            // Despite the field's name, the hit point is used as a world position here, as it is
            // when stored in best.
            DescribeTriangle(*cs, index, result.m_hitPointLocal, barycentric, &front);
            if (front.dot(direction_) > 0)
                return m_closestHitFraction;  // reached from behind: one-sided
            triangle = index;
        }
        // An equally near later hit does not replace the first one.
        if (best.cs && result.m_hitFraction >= best.t)
            return m_closestHitFraction;
        // A surface met by a cast faces against the motion.
        if (normal.dot(direction_) > 0)
            normal = -normal;
        best.t = result.m_hitFraction;
        best.point = result.m_hitPointLocal;
        best.normal = normal;
        best.cs = cs;
        best.triangle = triangle;
        best.barycentric = barycentric;
        // Lowering the limit makes later objects beat this hit before they are reported, and
        // SweepMesh reads it as its start.
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    Hit best;  // t holds the fraction

private:
    // Within one mesh only the nearest hit counts (the first in the tree's order among equals), and only
    // on triangles facing against the motion: those are tried nearest-first by a lower bound, until the
    // bound passes the nearest hit found.
    void SweepMesh(const btCollisionObject& object)
    {
        const auto& cs = *static_cast<const ColliderState*>(object.getUserPointer());
        const btTransform& meshPose = object.getWorldTransform();
        const btScalar margin = object.getCollisionShape()->getMargin();
        // The frame, bounds and tree walk Bullet's own sweep of a triangle mesh uses.
        const btTransform worldToMesh = meshPose.inverse();
        const btVector3 fromLocal = worldToMesh * from_.getOrigin();
        const btVector3 toLocal = worldToMesh * to_.getOrigin();
        const btTransform rotation(worldToMesh.getBasis() * to_.getBasis());
        btVector3 boundsLo, boundsHi;
        // Rotation only: these are the shape's bounds around its own origin, which the tree walk
        // carries from fromLocal to toLocal.
        shape_.getAabb(rotation, boundsLo, boundsHi);
        // In the tree's order, which decides between equally near hits.
        thread_local std::vector<SweptTriangle> triangles;
        triangles.clear();
        cs.mesh->WalkTriangles(fromLocal, toLocal, boundsLo, boundsHi,
                               [&](const btVector3* corners, int t) {
                                   triangles.push_back({{corners[0], corners[1], corners[2]}, 0, t});
                               });
        if (triangles.empty())
            return;

        const btTransform pose = cs.WorldPose();
        btVector3 shapeLo, shapeHi;
        shape_.getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from_, to_, 1, linear, angular);
        const btMatrix3x3 basis = worldToMesh.getBasis() * from_.getBasis();
        MovingBox box;
        // The centre of the shape's own bounds, which need not be its origin. The motion can still
        // be taken from the origins, since the cast is a translation.
        box.centre = ToD3(worldToMesh * (from_ * ((shapeLo + shapeHi) * btScalar(0.5))));
        const D3 motion = Minus(ToD3(toLocal), ToD3(fromLocal));
        for (int k = 0; k < 3; ++k)
        {
            // Column k of the combined rotation is the shape's k axis seen from mesh space.
            box.axes[k] = ToD3(basis.getColumn(k));
            box.half[k] = 0.5 * (double(shapeHi[k]) - double(shapeLo[k]));
        }
        box.motion = {Dot(box.axes[0], motion), Dot(box.axes[1], motion), Dot(box.axes[2], motion)};
        // A cast whose start and end share a rotation still turns a little through rounding.
        box.grow =
            double(margin) + kContactRoom + double(angular.length()) * double(shape_.getAngularMotionDisc());

        thread_local std::vector<std::pair<double, int>> order;
        order.clear();
        const int count = static_cast<int>(triangles.size());
        for (int i = 0; i < count; ++i)
        {
            const SweptTriangle& e = triangles[static_cast<size_t>(i)];
            // This has to happen before a winner is chosen: a nearer back face would otherwise
            // win, be refused in addSingleResult and hide the front face behind it.
            if (FrontNormal(cs, pose, e.corners[0], e.corners[1], e.corners[2]).dot(direction_) > 0)
                continue;  // refused when reached: one-sided
            const double earliest = EarliestContact(box, e.corners);
            if (earliest <= 1)
                order.emplace_back(earliest, i);
        }
        // Pairs compare by bound and then by position in the tree's order.
        std::sort(order.begin(), order.end());

        const btScalar start = m_closestHitFraction;  // Bullet reports only hits nearer than this
        TriangleCast cast(&shape_, from_, to_, meshPose, margin);
        cast.m_allowedPenetration = 0;
        int winner = -1;
        btScalar winnerFraction = 0;
        btVector3 winnerNormal, winnerPoint;
        int tried = 0;
        for (const auto& [earliest, i] : order)
        {
            // The list is sorted, so once one bound is too late the rest are too. With bounds 0.2,
            // 0.5 and 0.7 and a first hit at 0.6, the second is still cast and the third is not. A
            // bound equal to the winner's fraction goes on, because it may tie and come earlier in
            // the tree.
            if (earliest >= double(start) || (winner >= 0 && earliest > double(winnerFraction)))
                break;
            SweptTriangle& e = triangles[static_cast<size_t>(i)];
            // Reset to the starting limit, not to the winner's fraction, so a tying triangle still
            // gets reported and the tie rule below can judge it.
            cast.m_hitFraction = start;
            cast.hit = false;
            cast.processTriangle(e.corners, e.part, e.index);
            ++tried;
            if (cast.hit && (winner < 0 || cast.hitFraction < winnerFraction ||
                             (cast.hitFraction == winnerFraction && i < winner)))
            {
                winner = i;
                winnerFraction = cast.hitFraction;
                winnerNormal = cast.hitNormal;
                winnerPoint = cast.hitPoint;
            }
        }
        // On flat ground every triangle under the box ties with the nearest to within a millimetre: when
        // the bound spared almost no cast (each costs as much as a dozen bounds), the next sweeps are
        // Bullet's own until the ground may have changed.
        if (tried >= 4 && 14 * tried >= 13 * count)
            plainSweeps = kPlainSweepsOnFlatGround;
        if (winner < 0)
            return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = triangles[static_cast<size_t>(winner)].part;
        info.m_triangleIndex = triangles[static_cast<size_t>(winner)].index;
        btCollisionWorld::LocalConvexResult result(&object, &info, winnerNormal, winnerPoint, winnerFraction);
        // The cast ran with world transforms, so its normal is already in world space. Only the
        // mesh's winner is passed on.
        addSingleResult(result, true);
    }

    const WorldQueries::Filter& filter_;
    btVector3 direction_;
    const btConvexShape& shape_;
    btTransform from_;
    btTransform to_;
    bool cull_;
};
}  // namespace

// Refuses colliders without a shape, triggers unless asked for, and meshes when another path
// handles them, then looks up the layer's bit. A mask of 5 accepts layer 2 (5 >> 2 = 1) but not
// layer 1 (5 >> 1 = 2, low bit 0). The layer must be below 32 for the shift to be defined.
bool WorldQueries::Filter::Accepts(const ColliderState& cs) const
{
    if (!cs.CollisionShape() || (!hitTriggers && cs.IsTrigger()) ||
        (skipMeshes && cs.kind == ColliderState::Kind::Mesh))
        return false;
    return ((static_cast<uint32_t>(layerMask) >> cs.Layer()) & 1u) != 0;
}

// Shortens a cast to where it leaves the padded bounds of the whole broadphase, so a huge
// maxDistance does not produce a far-off end point. With bounds ending at 100, a start at 0 and
// reach 0, the limit is 101. A line that misses the bounds, or has them behind it, gives -1.
btScalar WorldQueries::Reach(const WorldState& state, const btVector3& origin, const btVector3& direction,
                             btScalar maxDistance, btScalar reach)
{
    btVector3 lo, hi;
    state.World()->getBroadphase()->getBroadphaseAabb(lo, hi);
    const btVector3 pad(reach + 1, reach + 1, reach + 1);
    btScalar enter, exit, sign;
    int axis;
    if (!RaySlabs(origin, direction, lo - pad, hi + pad, enter, exit, axis, sign) || exit < 0)
        return -1;
    return std::min(maxDistance, exit);
}

// Fills out with the objects whose broadphase boxes the ray meets, by a tree walk or by a plain
// pass over the object array. Their order can differ between the two, so callers must not rely on
// it.
void WorldQueries::CandidatesOnRay(btCollisionWorld& world, const btVector3& origin,
                                   const btVector3& direction, btScalar reach, bool scan,
                                   std::vector<const btCollisionObject*>& out)
{
    ObjectsOnRay objects(direction, reach);
    if (!scan)
    {
        world.getBroadphase()->rayTest(origin, origin + direction * reach, objects);
        // Copied out because the scratch list is cleared when the next collector is built.
        out.assign(objects.objects.begin(), objects.objects.end());
        return;
    }
    out.clear();
    // The world's broadphase is a dynamic AABB tree: every object's proxy is one of its leaves.
    const btCollisionObjectArray& all = world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
    {
        const auto* proxy = static_cast<const btDbvtProxy*>(all[i]->getBroadphaseHandle());
        // An object without a proxy or leaf has no bounds to test and is left out.
        if (!proxy || !proxy->leaf)
            continue;
        const btVector3 bounds[2] = {proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs()};
        btScalar enter = 1;
        if (btRayAabb2(origin, objects.m_rayDirectionInverse, objects.m_signs, bounds, enter, 0.0f,
                       objects.m_lambda_max))
            out.push_back(all[i]);
    }
}

// Both outputs are optional; with neither, the call just tells whether anything is hit. When
// nothing is, it returns before touching them, so earlier contents of the list remain.
bool WorldQueries::Raycast(WorldState& state, const btVector3& origin, const btVector3& direction,
                           btScalar maxDistance, const Filter& filter, RaycastHit* nearest,
                           std::vector<RaycastHit>* all)
{
    // Must come before the world is read, so that the candidates' bounds and poses match the
    // engine's state.
    state.SyncForQuery();
    btCollisionWorld* world = state.World();
    if (!world)
        return false;
    const btScalar reach = Reach(state, origin, direction, maxDistance, 0);
    if (reach < 0)
        return false;
    thread_local std::vector<const btCollisionObject*> candidates;
    CandidatesOnRay(*world, origin, direction, reach,
                    world->getCollisionObjectArray().size() <= kScannedObjects, candidates);

    thread_local std::vector<Hit> hits;
    hits.clear();
    auto test = [&](ColliderState& cs)
    {
        Hit hit;
        if (filter.Accepts(cs) && RayCollider(cs, origin, direction, reach, hit))
            hits.push_back(hit);
    };
    for (const btCollisionObject* object : candidates)
    {
        if (object->getUserIndex() == WorldState::kColliderObject)
            test(*static_cast<ColliderState*>(object->getUserPointer()));
        else if (object->getUserIndex() == WorldState::kBodyObject)
            for (ColliderState* cs : static_cast<const BodyState*>(object->getUserPointer())->children)
                test(*cs);
    }
    if (hits.empty())
        return false;
    // Taken with a linear search, so a caller wanting just the nearest hit does not pay for a
    // sort.
    if (nearest)
        *nearest = ToHit(*std::min_element(hits.begin(), hits.end(), Before));
    if (all)
    {
        std::sort(hits.begin(), hits.end(), Before);
        all->clear();
        for (const Hit& h : hits)
            all->push_back(ToHit(h));
    }
    return true;
}

// Finds the first collider met by a moving shape. Overlap at the start beats any sweep hit, and
// among overlaps the lowest creation order wins. The steps rely on that order, since the sweep
// runs only once no overlap has been found.
bool WorldQueries::ShapeCast(WorldState& state, const btConvexShape& shape, const btTransform& start,
                             const btVector3& direction, btScalar maxDistance, const Filter& filter,
                             RaycastHit& hit)
{
    state.SyncForQuery();
    btCollisionWorld* world = state.World();
    if (!world)
        return false;
    auto* castShape = const_cast<btConvexShape*>(&shape);
    btVector3 center;
    btScalar radius;
    shape.getBoundingSphere(center, radius);
    // Clamped to zero instead of giving up, so the overlap test still runs when the path misses
    // the world's bounds.
    const btScalar reach =
        std::max(Reach(state, start.getOrigin(), direction, maxDistance, radius), btScalar(0));

    // Spheres meet meshes through SphereSweep; everything else through Bullet.
    const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    Filter bulletFilter = filter;
    // Keeps Bullet from reporting for a sphere the meshes that SphereSweep answers for.
    bulletFilter.skipMeshes = sphere;
    Hit overlap;                // t unused: the lowest creation order wins
    Hit swept;                  // t: distance
    bool bulletMayFind = true;  // false when Bullet's overlap test and sweep provably report nothing
    if (sphere)
    {
        const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
        const btVector3 from = start.getOrigin();
        const btVector3 to = from + direction * reach;
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        const btVector3 pad(r, r, r);
        // Both of Bullet's tests only reach objects whose broadphase box meets the sphere's swept box: the
        // wider box takes in every one of those despite the rounding of their slab tests, and the meshes
        // swept here are picked out of it with the box test of the plain query.
        const btVector3 far = lo.absolute(), farHi = hi.absolute();
        const btScalar extent = std::max({far.x(), far.y(), far.z(), farHi.x(), farHi.y(), farHi.z()});
        const btScalar slack = kBroadphaseSlack * (1 + extent + r);
        const btVector3 wide(r + slack, r + slack, r + slack);
        const btDbvtVolume near = btDbvtVolume::FromMM(lo - pad, hi + pad);
        ObjectsInBox candidates;
        world->getBroadphase()->aabbTest(lo - wide, hi + wide, candidates);
        // Bullet is skipped when no candidate passes its filter; plainSphereCast forces it to run
        // regardless.
        bulletMayFind = filter.plainSphereCast;
        for (const btCollisionObject* object : candidates.objects)
        {
            if (AcceptsObject(object, bulletFilter))
                bulletMayFind = true;
            if (object->getUserIndex() != WorldState::kColliderObject)
                continue;
            auto* cs = static_cast<ColliderState*>(object->getUserPointer());
            if (cs->kind != ColliderState::Kind::Mesh || !filter.Accepts(*cs))
                continue;
            const auto* proxy = static_cast<const btDbvtProxy*>(object->getBroadphaseHandle());
            // The wide box found this object, but only the exact swept box admits a mesh to the
            // sweep.
            if (!proxy->leaf || !Intersect(proxy->leaf->volume, near))
                continue;
            const btTransform pose = cs->WorldPose();
            const btVector3 localFrom = pose.invXform(from);
            const btVector3 localDirection = pose.getBasis().transpose() * direction;
            // The pose keeps lengths, so reach and r are used unchanged in mesh space and the
            // distance found is a world distance.
            SphereSweep sweep(localFrom, localDirection, reach, r, cs->mesh->Mirrored());
            cs->mesh->WalkTriangles(localFrom, localFrom + localDirection * reach, -pad, pad,
                                    [&](btVector3* corners, int t) { sweep.processTriangle(corners, 0, t); });
            if (sweep.overlapping)
            {
                // Overlaps have no distance to compare, so the earlier created collider is kept.
                if (!overlap.cs || cs->order < overlap.cs->order)
                {
                    overlap.cs = cs;
                    overlap.triangle = sweep.overlapTriangle;
                    overlap.barycentric = sweep.barycentric;
                }
            }
            else if (sweep.hit)
            {
                Hit h;
                h.t = sweep.distance;
                h.point = pose * sweep.hitPoint;
                h.normal = pose.getBasis() * sweep.hitNormal;
                h.cs = cs;
                h.triangle = sweep.hitTriangle;
                h.barycentric = sweep.barycentric;
                if (!swept.cs || Before(h, swept))
                    swept = h;
            }
        }
    }

    // Overlapping at the start: a hit at distance 0.
    btCollisionObject probe;
    // The probe is a temporary that is not added to the world; it only gives contactTest a shape
    // and a pose.
    probe.setCollisionShape(castShape);
    probe.setWorldTransform(start);
    Overlaps overlaps(bulletFilter, probe);
    if (bulletMayFind)
        world->contactTest(&probe, overlaps);
    for (const auto& found : overlaps.found)
    {
        if (overlap.cs && overlap.cs->order < found.cs->order)
            continue;
        // Starting from a fresh record drops triangle data left by a mesh that was held before.
        overlap = Hit();
        overlap.cs = found.cs;
        if (found.cs->kind == ColliderState::Kind::Mesh && found.index >= 0 &&
            found.index < found.cs->mesh->TriangleCount())
        {
            overlap.triangle = found.index;
            DescribeTriangle(*found.cs, found.index, found.onOther, overlap.barycentric, nullptr);
        }
    }
    // There is no meaningful contact point yet, so the shape's start and the reversed direction
    // stand in for point and normal.
    if (overlap.cs)
    {
        overlap.t = 0;
        overlap.point = start.getOrigin();
        overlap.normal = -direction;
        hit = ToHit(overlap);
        return true;
    }

    // A path of zero length has nothing to sweep.
    if (reach > 0 && bulletMayFind)
    {
        btTransform end = start;
        // Only the origin moves, so the cast is a pure translation, which SweepMesh's bound relies
        // on.
        end.setOrigin(start.getOrigin() + direction * reach);
        Sweep sweep(bulletFilter, direction, shape, start, end, !filter.plainMeshSweep);
        world->convexSweepTest(castShape, start, end, sweep, 0);
        if (sweep.best.cs)
        {
            Hit h = sweep.best;
            // Turns the fraction into a distance so it can be compared with the sphere's mesh
            // hits: 0.25 of a reach of 8 becomes 2.
            h.t = sweep.best.t * reach;
            if (!swept.cs || Before(h, swept))
                swept = h;
        }
    }
    if (!swept.cs)
        return false;
    hit = ToHit(swept);
    return true;
}

// Returns each penetrated collider once, since Overlaps merges contacts per collider. The result
// is empty when there is no world.
std::vector<Collider*> WorldQueries::Overlap(WorldState& state, btCollisionShape& shape,
                                             const btTransform& pose, const Filter& filter)
{
    std::vector<Collider*> out;
    state.SyncForQuery();
    btCollisionWorld* world = state.World();
    if (!world)
        return out;
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps overlaps(filter, probe);
    world->contactTest(&probe, overlaps);
    // Contacts arrive in whatever order Bullet finds them; sorting by creation order makes the
    // list repeatable.
    std::sort(overlaps.found.begin(), overlaps.found.end(),
              [](const auto& x, const auto& y) { return x.cs->order < y.cs->order; });
    for (const auto& f : overlaps.found)
        out.push_back(&f.cs->collider);
    return out;
}

}  // namespace engine
