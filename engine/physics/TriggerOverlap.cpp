#include "engine/physics/TriggerOverlap.h"

#include <algorithm>

#include "engine/physics/ColliderState.h"
#include "engine/physics/TriangleMeshData.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{

// A shape resting on a triangle touches it, whatever the last bit of the sums says (m).
constexpr btScalar kTouching = btScalar(1e-6);

btScalar Clamp01(btScalar v)
{
    return std::clamp(v, btScalar(0), btScalar(1));
}

btScalar PointSegment2(const btVector3& p, const btVector3& a, const btVector3& b)
{
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t = length2 > 0 ? Clamp01((p - a).dot(ab) / length2) : btScalar(0);
    return (a + ab * t - p).length2();
}

// Squared distance from p to the triangle, by the Voronoi regions of its corners and edges. A triangle
// without area is its three edges.
btScalar PointTriangle2(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c)
{
    const btVector3 ab = b - a;
    const btVector3 ac = c - a;
    if (ab.cross(ac).length2() <= 0)
        return std::min({PointSegment2(p, a, b), PointSegment2(p, b, c), PointSegment2(p, c, a)});
    const btVector3 ap = p - a;
    const btScalar d1 = ab.dot(ap);
    const btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0)
        return ap.length2();
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp);
    const btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3)
        return bp.length2();
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return (a + ab * (d1 / (d1 - d3)) - p).length2();
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp);
    const btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6)
        return cp.length2();
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return (a + ac * (d2 / (d2 - d6)) - p).length2();
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))) - p).length2();
    const btScalar sum = va + vb + vc;
    if (sum <= 0)  // rounding on a sliver: its edges hold the nearest point
        return std::min({PointSegment2(p, a, b), PointSegment2(p, b, c), PointSegment2(p, c, a)});
    return (a + ab * (vb / sum) + ac * (vc / sum) - p).length2();
}

// Squared distance between the segments p1 q1 and p2 q2.
btScalar SegmentSegment2(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2)
{
    const btVector3 d1 = q1 - p1;
    const btVector3 d2 = q2 - p2;
    const btVector3 r = p1 - p2;
    const btScalar a = d1.length2();
    const btScalar e = d2.length2();
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= 0 && e <= 0)
        return r.length2();
    if (a <= 0)
        t = Clamp01(f / e);
    else
    {
        const btScalar c = d1.dot(r);
        if (e <= 0)
            s = Clamp01(-c / a);
        else
        {
            const btScalar b = d1.dot(d2);
            const btScalar denom = a * e - b * b;
            s = denom > 0 ? Clamp01((b * f - c * e) / denom) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0)
            {
                t = 0;
                s = Clamp01(-c / a);
            }
            else if (t > 1)
            {
                t = 1;
                s = Clamp01((b - c) / a);
            }
        }
    }
    return (p1 + d1 * s - (p2 + d2 * t)).length2();
}

// Squared distance between the segment p q and the triangle: the nearest points are an end against the
// triangle, the segment against an edge, or where the segment pierces the triangle's plane.
btScalar SegmentTriangle2(const btVector3& p, const btVector3& q, const btVector3& a, const btVector3& b,
                          const btVector3& c)
{
    btScalar best =
        std::min({PointTriangle2(p, a, b, c), PointTriangle2(q, a, b, c), SegmentSegment2(p, q, a, b),
                  SegmentSegment2(p, q, b, c), SegmentSegment2(p, q, c, a)});
    const btVector3 normal = (b - a).cross(c - a);
    const btScalar dp = normal.dot(p - a);
    const btScalar dq = normal.dot(q - a);
    if (best > 0 && dp != dq && ((dp <= 0 && dq >= 0) || (dp >= 0 && dq <= 0)))
        best = std::min(best, PointTriangle2(p + (q - p) * (dp / (dp - dq)), a, b, c));
    return best;
}

// Separating axes of a box (half extents h, centred at the origin, axis-aligned) and a triangle: its three
// face normals, the triangle's normal and the nine edge-by-axis crosses. Axes of zero length separate
// nothing, so a triangle without area is tested as its edges.
bool BoxTriangle(const btVector3& h, const btVector3& v0, const btVector3& v1, const btVector3& v2)
{
    for (int k = 0; k < 3; ++k)
    {
        if (std::min({v0[k], v1[k], v2[k]}) > h[k] || std::max({v0[k], v1[k], v2[k]}) < -h[k])
            return false;
    }
    const btVector3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
    const btVector3 normal = edges[0].cross(edges[1]);
    if (std::fabs(normal.dot(v0)) > h.dot(normal.absolute()))
        return false;
    for (const btVector3& edge : edges)
    {
        for (int k = 0; k < 3; ++k)
        {
            btVector3 unit(0, 0, 0);
            unit[k] = 1;
            const btVector3 axis = edge.cross(unit);
            const btScalar p0 = axis.dot(v0);
            const btScalar p1 = axis.dot(v1);
            const btScalar p2 = axis.dot(v2);
            const btScalar reach = h.dot(axis.absolute());
            if (std::min({p0, p1, p2}) > reach || std::max({p0, p1, p2}) < -reach)
                return false;
        }
    }
    return true;
}

btScalar PointBox2(const btVector3& h, const btVector3& p)
{
    btScalar sum = 0;
    for (int k = 0; k < 3; ++k)
    {
        const btScalar out = std::fabs(p[k]) - h[k];
        if (out > 0)
            sum += out * out;
    }
    return sum;
}

// Squared distance between a box (as BoxTriangle) and a triangle it does not meet: the nearest points are
// a corner of the triangle against the box, or an edge of the box against the triangle.
btScalar BoxTriangle2(const btVector3& h, const btVector3& v0, const btVector3& v1, const btVector3& v2)
{
    btScalar best = std::min({PointBox2(h, v0), PointBox2(h, v1), PointBox2(h, v2)});
    for (int k = 0; k < 3; ++k)
    {
        const int i = (k + 1) % 3;
        const int j = (k + 2) % 3;
        for (int corner = 0; corner < 4; ++corner)
        {
            btVector3 from;
            from[i] = corner & 1 ? h[i] : -h[i];
            from[j] = corner & 2 ? h[j] : -h[j];
            from[k] = -h[k];
            btVector3 to = from;
            to[k] = h[k];
            best = std::min(best, SegmentTriangle2(from, to, v0, v1, v2));
        }
    }
    return best;
}

}  // namespace

bool ConvexVolume::FromShape(const btCollisionShape& shape, const btTransform& poseInMesh, ConvexVolume& out)
{
    out = ConvexVolume();
    out.center = poseInMesh.getOrigin();
    switch (shape.getShapeType())
    {
        case BOX_SHAPE_PROXYTYPE:
        {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.kind = Kind::Box;
            out.axes = poseInMesh.getBasis();
            out.half = box.getHalfExtentsWithoutMargin();
            out.rounding = box.getMargin();
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            out.kind = Kind::Sphere;
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE:
        {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            out.kind = Kind::Capsule;
            out.radius = capsule.getRadius();
            out.spine = poseInMesh.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            return true;
        }
        default:
            return false;
    }
}

void ConvexVolume::Bounds(btVector3& min, btVector3& max) const
{
    btVector3 reach;
    switch (kind)
    {
        case Kind::Box:
            reach = btVector3(axes[0].absolute().dot(half), axes[1].absolute().dot(half),
                              axes[2].absolute().dot(half)) +
                    btVector3(rounding, rounding, rounding);
            break;
        case Kind::Sphere:
            reach = btVector3(radius, radius, radius);
            break;
        case Kind::Capsule:
            reach = spine.absolute() + btVector3(radius, radius, radius);
            break;
    }
    // Room for the rounding of the sums above and of the triangle tests.
    const btVector3 slack = (reach + center.absolute()) * btScalar(1e-5) + btVector3(1, 1, 1) * kTouching;
    min = center - reach - slack;
    max = center + reach + slack;
}

bool ConvexVolume::Overlaps(const btVector3& a, const btVector3& b, const btVector3& c) const
{
    switch (kind)
    {
        case Kind::Box:
        {
            // In the box's frame, where it is axis-aligned at the origin.
            const btMatrix3x3 toBox = axes.transpose();
            const btVector3 v0 = toBox * (a - center);
            const btVector3 v1 = toBox * (b - center);
            const btVector3 v2 = toBox * (c - center);
            const btScalar reach = rounding + kTouching;
            if (!BoxTriangle(half + btVector3(reach, reach, reach), v0, v1, v2))
                return false;
            // The rounded box holds the core grown along one axis at a time: a triangle against a face
            // (a box resting on the ground) is found there, and only edges and corners need the distance.
            for (int k = 0; k < 3; ++k)
            {
                btVector3 grown = half;
                grown[k] += reach;
                if (BoxTriangle(grown, v0, v1, v2))
                    return true;
            }
            return BoxTriangle2(half, v0, v1, v2) <= reach * reach;
        }
        case Kind::Sphere:
            return PointTriangle2(center, a, b, c) <= (radius + kTouching) * (radius + kTouching);
        case Kind::Capsule:
            return SegmentTriangle2(center - spine, center + spine, a, b, c) <=
                   (radius + kTouching) * (radius + kTouching);
    }
    return false;
}

int FirstOverlap(const TriangleMeshData& mesh, const ConvexVolume& volume, int hint)
{
    btVector3 corners[3];
    if (hint >= 0 && hint < mesh.TriangleCount())
    {
        mesh.Triangle(hint, corners[0], corners[1], corners[2]);
        if (volume.Overlaps(corners[0], corners[1], corners[2]))
            return hint;
    }
    const btQuantizedBvh& tree = *const_cast<TriangleMeshData&>(mesh).Shape().getOptimizedBvh();
    const auto& nodes = const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray();
    if (nodes.size() == 0)
        return -1;
    btVector3 min;
    btVector3 max;
    volume.Bounds(min, max);
    unsigned short quantizedMin[3];
    unsigned short quantizedMax[3];
    tree.quantizeWithClamp(quantizedMin, min, 0);
    tree.quantizeWithClamp(quantizedMax, max, 1);
    // Depth first; a node the box misses is skipped whole through its escape index.
    const btQuantizedBvhNode* node = &nodes[0];
    const int end = node->isLeafNode() ? 1 : node->getEscapeIndex();
    int index = 0;
    while (index < end)
    {
        const bool reached =
            testQuantizedAabbAgainstQuantizedAabb(quantizedMin, quantizedMax, node->m_quantizedAabbMin,
                                                  node->m_quantizedAabbMax) != 0;
        if (node->isLeafNode())
        {
            const int t = node->getTriangleIndex();
            if (reached && t != hint)
            {
                mesh.Triangle(t, corners[0], corners[1], corners[2]);
                if (volume.Overlaps(corners[0], corners[1], corners[2]))
                    return t;
            }
        }
        if (reached || node->isLeafNode())
        {
            ++node;
            ++index;
        }
        else
        {
            const int escape = node->getEscapeIndex();
            node += escape;
            index += escape;
        }
    }
    return -1;
}

TriggerMeshAlgorithm::TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                           const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool swapped)
    : btConvexConcaveCollisionAlgorithm(ci, body0, body1, swapped), swapped_(swapped)
{
    btManifoldArray manifolds;
    getAllContactManifolds(manifolds);
    manifold_ = manifolds.size() == 1 ? manifolds[0] : nullptr;
}

void TriggerMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                            const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut)
{
    const btCollisionObjectWrapper* convexWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* meshWrap = swapped_ ? body0 : body1;
    const btCollisionObject* convexObject = convexWrap->getCollisionObject();
    const btCollisionObject* meshObject = meshWrap->getCollisionObject();
    const ColliderState* meshState = WorldState::OwnCollider(meshWrap);
    const btTransform inMesh = meshWrap->getWorldTransform().inverseTimes(convexWrap->getWorldTransform());
    ConvexVolume volume;
    const bool ours = manifold_ &&
                      (!convexObject->hasContactResponse() || !meshObject->hasContactResponse()) &&
                      WorldState::OwnCollider(convexWrap) && meshState && meshState->mesh &&
                      meshWrap->getCollisionShape() == &meshState->mesh->Shape() &&
                      ConvexVolume::FromShape(*convexWrap->getCollisionShape(), inMesh, volume);
    if (ours != overlapRun_)
    {
        // Neither kind of point means anything to the other.
        if (manifold_)
            manifold_->clearManifold();
        overlapRun_ = ours;
        witness_ = -1;
    }
    if (!ours)
    {
        btConvexConcaveCollisionAlgorithm::processCollision(body0, body1, dispatchInfo, resultOut);
        return;
    }

    manifold_->setBodies(convexObject, meshObject);
    witness_ = FirstOverlap(*meshState->mesh, volume, witness_);
    if (witness_ < 0)
    {
        if (manifold_->getNumContacts() > 0)
            manifold_->clearManifold();
        return;
    }
    // Where the point lies is read by nobody: the convex shape's centre, on both sides.
    btVector3 corners[3];
    meshState->mesh->Triangle(witness_, corners[0], corners[1], corners[2]);
    btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    normal = normal.length2() > 0 ? meshWrap->getWorldTransform().getBasis() * normal.normalized()
                                  : btVector3(0, 1, 0);
    btManifoldPoint point(btVector3(0, 0, 0), inMesh.getOrigin(), normal, 0);
    point.m_positionWorldOnA = point.m_positionWorldOnB = convexWrap->getWorldTransform().getOrigin();
    point.m_partId0 = -1;
    point.m_index0 = -1;
    point.m_partId1 = 0;
    point.m_index1 = witness_;
    if (manifold_->getNumContacts() == 0)
        manifold_->addManifoldPoint(point);
    else
        manifold_->replaceContactPoint(point, 0);
}

}  // namespace engine
