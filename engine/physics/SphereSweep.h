// SphereSweep: a sphere moving along a line against the triangles of one mesh, solved exactly in double
// precision; sphere casts use it for mesh colliders, where Bullet's general convex cast is slow and inexact.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include "engine/physics/BulletHeaders.h"

namespace engine
{

// Works in the mesh's local space (Bullet hands the triangles over in index order). A triangle stops the
// sphere only when the motion does not run along its front normal ((b - a) x (c - a), turned round for a
// mirrored mesh); a sphere that overlaps a triangle at the start is reported as overlapping, whatever side.
class SphereSweep final : public btTriangleCallback
{
public:
    SphereSweep(const btVector3& origin, const btVector3& direction, btScalar maxDistance, btScalar radius,
                bool mirrored);

    void processTriangle(btVector3* corners, int partId, int triangleIndex) override;

    // The deepest overlap at the start, if any.
    bool overlapping = false;
    int overlapTriangle = -1;
    btVector3 overlapPoint{0, 0, 0};  // the closest point of that triangle to the centre
    // Otherwise the first contact along the motion.
    bool hit = false;
    int hitTriangle = -1;
    btScalar distance = 0;
    btVector3 hitPoint{0, 0, 0};     // on the triangle
    btVector3 hitNormal{0, 0, 0};    // unit, from the triangle towards the sphere
    btVector3 barycentric{0, 0, 0};  // of hitPoint (or overlapPoint) in the triangle's index order

private:
    struct Vec
    {
        double x, y, z;
    };
    static Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    static Vec Add(const Vec& a, const Vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static Vec Scale(const Vec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    static double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec Cross(const Vec& a, const Vec& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec From(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static btVector3 To(const Vec& v) { return btVector3(btScalar(v.x), btScalar(v.y), btScalar(v.z)); }
    static Vec ClosestOnTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c);
    static Vec Weights(const Vec& p, const Vec& a, const Vec& b, const Vec& c);
    void Consider(double t, const Vec& contact, int triangle, const Vec& a, const Vec& b, const Vec& c);

    Vec origin_;
    Vec direction_;
    double maxDistance_;
    double radius_;
    bool mirrored_;
    double overlapDistance2_ = 0;
    double bestT_ = 0;
};

}  // namespace engine
