/*
 * Finds where a moving sphere first meets a mesh, one triangle per processTriangle call. A
 * triangle nearer to the start than the radius is recorded as an overlap, and from then on
 * sweeping stops. Otherwise the face, then the edges, then the corners offer contact distances to
 * Consider, which keeps the earliest. The results gather in the public fields and are not reset,
 * so an object serves one sweep. The direction must be of unit length: distances are read straight
 * from the line parameter.
 */
#include "engine/physics/SphereSweep.h"

#include <cmath>

namespace engine
{

SphereSweep::SphereSweep(const btVector3& origin, const btVector3& direction, btScalar maxDistance,
                         btScalar radius, bool mirrored)
    : origin_(From(origin)),
      direction_(From(direction)),
      maxDistance_(maxDistance),
      radius_(radius),
      mirrored_(mirrored)
{
}

// Ericson's region test: the point of the triangle nearest to p.
SphereSweep::Vec SphereSweep::ClosestOnTriangle(const Vec& p, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vec bp = Sub(p, b);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    // vc, vb and va are the unscaled weights of c, b and a. One that is zero or less puts p beyond
    // the opposite edge, and the two dot products beside it check that p projects between that
    // edge's ends.
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return Add(a, Scale(ab, d1 / (d1 - d3)));
    const Vec cp = Sub(p, c);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return Add(a, Scale(ac, d2 / (d2 - d6)));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return Add(b, Scale(Sub(c, b), (d4 - d3) / ((d4 - d3) + (d5 - d6))));
    const double denominator = 1.0 / (va + vb + vc);
    return Add(a, Add(Scale(ab, vb * denominator), Scale(ac, vc * denominator)));
}

// Solves p = a + v(b - a) + w(c - a) by least squares and returns the weights of a, b and c; the
// midpoint of ab gives (0.5, 0.5, 0). A triangle without area puts all the weight on a.
SphereSweep::Vec SphereSweep::Weights(const Vec& p, const Vec& a, const Vec& b, const Vec& c)
{
    const Vec v0 = Sub(b, a), v1 = Sub(c, a), v2 = Sub(p, a);
    const double d00 = Dot(v0, v0), d01 = Dot(v0, v1), d11 = Dot(v1, v1);
    const double d20 = Dot(v2, v0), d21 = Dot(v2, v1);
    const double denominator = d00 * d11 - d01 * d01;
    if (denominator == 0)
        return {1, 0, 0};
    const double v = (d11 * d20 - d01 * d21) / denominator;
    const double w = (d00 * d21 - d01 * d20) / denominator;
    return {1.0 - v - w, v, w};
}

void SphereSweep::Consider(double t, const Vec& contact, int triangle, const Vec& a, const Vec& b,
                           const Vec& c)
{
    if (t < 0 || t > maxDistance_)
        return;
    // Equal distances go to the lower triangle index, so the order of the calls does not decide
    // which triangle is reported.
    if (hit && (t > bestT_ || (t == bestT_ && triangle > hitTriangle)))
        return;
    hit = true;
    bestT_ = t;
    distance = btScalar(t);
    hitTriangle = triangle;
    const Vec center = Add(origin_, Scale(direction_, t));
    Vec normal = Sub(center, contact);
    const double length = std::sqrt(Dot(normal, normal));
    // With radius 0 the centre can lie on the contact itself, which leaves no direction; the
    // reversed motion stands in.
    normal = length > 0 ? Scale(normal, 1.0 / length) : Scale(direction_, -1.0);
    hitPoint = To(contact);
    hitNormal = To(normal);
    barycentric = To(Weights(contact, a, b, c));
}

void SphereSweep::processTriangle(btVector3* corners, int, int triangleIndex)
{
    const Vec a = From(corners[0]), b = From(corners[1]), c = From(corners[2]);
    Vec n = Cross(Sub(b, a), Sub(c, a));
    const double area = std::sqrt(Dot(n, n));
    if (area == 0)
        return;  // degenerate: nothing to meet
    n = Scale(n, (mirrored_ ? -1.0 : 1.0) / area);
    const double r2 = radius_ * radius_;

    const Vec nearest = ClosestOnTriangle(origin_, a, b, c);
    const Vec gap = Sub(origin_, nearest);
    const double gap2 = Dot(gap, gap);
    // Strictly less: a sphere that just touches at the start is swept, and one of radius 0 never
    // overlaps.
    if (gap2 < r2)
    {
        if (!overlapping || gap2 < overlapDistance2_ ||
            (gap2 == overlapDistance2_ && triangleIndex < overlapTriangle))
        {
            overlapping = true;
            overlapDistance2_ = gap2;
            overlapTriangle = triangleIndex;
            overlapPoint = To(nearest);
            if (!hit)
                barycentric = To(Weights(nearest, a, b, c));
        }
        return;
    }
    if (overlapping)
        return;  // an overlap wins whatever the sweep finds

    const double along = Dot(direction_, n);
    if (along > 0)
        return;  // reached from behind: one-sided
    // The face: the sphere meets the plane with its lowest point inside the triangle.
    if (along < 0)
    {
        const double height = Dot(Sub(origin_, a), n);
        if (height >= radius_)
        {
            // The centre has height - radius to descend and loses -along per unit travelled:
            // height 3, radius 1 and along -0.5 give t = 4.
            const double t = (height - radius_) / -along;
            const Vec contact = Sub(Add(origin_, Scale(direction_, t)), Scale(n, radius_));
            const Vec w = Weights(contact, a, b, c);
            if (w.x >= 0 && w.y >= 0 && w.z >= 0)
            {
                Consider(t, contact, triangleIndex, a, b, c);
                return;  // nothing of this triangle comes earlier
            }
        }
    }
    // The edges, as cylinders round them.
    const Vec edges[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& edge : edges)
    {
        const Vec e = Sub(edge[1], edge[0]);
        const Vec m = Sub(origin_, edge[0]);
        const double ee = Dot(e, e), md = Dot(m, e), nd = Dot(direction_, e);
        // The quadratic qa t^2 + 2 qb t + qc = 0 for the edge's infinite cylinder, multiplied
        // through by ee to avoid dividing by the edge's length.
        const double qa = ee * Dot(direction_, direction_) - nd * nd;
        const double qb = ee * Dot(m, direction_) - md * nd;
        const double qc = ee * Dot(m, m) - md * md - r2 * ee;
        if (qa <= 1e-18 * ee)
            continue;  // moving along the edge: its ends decide
        const double disc = qb * qb - qa * qc;
        if (disc < 0)
            continue;
        // The smaller root is the entry. s is the centre's place along the edge times ee: for an
        // edge of length 2, s = 2 of ee = 4 is its midpoint.
        const double t = (-qb - std::sqrt(disc)) / qa;
        const double s = md + t * nd;
        if (s < 0 || s > ee)
            continue;
        Consider(t, Add(edge[0], Scale(e, s / ee)), triangleIndex, a, b, c);
    }
    // The corners.
    for (const Vec& v : {a, b, c})
    {
        const Vec m = Sub(origin_, v);
        const double qb = Dot(m, direction_);
        const double qc = Dot(m, m) - r2;
        // Moving away from the corner. Otherwise, a corner 5 straight ahead with radius 1 gives qb
        // = -5, qc = 24, disc = 1 and t = 4.
        if (qb > 0)
            continue;
        const double disc = qb * qb - qc;
        if (disc < 0)
            continue;
        Consider(-qb - std::sqrt(disc), v, triangleIndex, a, b, c);
    }
}

}  // namespace engine
