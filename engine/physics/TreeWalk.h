// TreeWalk: visits the leaves of a mesh shape's quantized tree that a ray or a moving box reaches, with the
// node tests and the depth-first order of Bullet's own ray and box-cast traversals, but without their
// virtual call and vertex-array locking per leaf.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include "engine/physics/BulletHeaders.h"

namespace engine
{

// Calls visit(triangleIndex) for every leaf whose box the segment from `from` to `to`, swept by the box
// [boxMin, boxMax] (zero for a ray), meets, in the order Bullet's performRaycast and performConvexcast
// offer them. Same float operations as Bullet's walk, so the same leaves pass, ties at box faces included.
template <class Visit>
void WalkTree(const btQuantizedBvh& tree, const btVector3& from, const btVector3& to, const btVector3& boxMin,
              const btVector3& boxMax, Visit&& visit)
{
    const auto& nodes = const_cast<btQuantizedBvh&>(tree).getQuantizedNodeArray();
    if (nodes.size() == 0)
        return;
    const btQuantizedBvhNode* node = &nodes[0];
    // The root's escape index spans the whole tree.
    const int end = node->isLeafNode() ? 1 : node->getEscapeIndex();

    btVector3 inverse = to - from;
    inverse.safeNormalize();
    const btScalar lambdaMax = inverse.dot(to - from);
    for (int i = 0; i < 3; ++i)
        inverse[i] = inverse[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / inverse[i];
    const unsigned int sign[3] = {inverse[0] < btScalar(0.0), inverse[1] < btScalar(0.0),
                                  inverse[2] < btScalar(0.0)};

    btVector3 queryMin = from;
    btVector3 queryMax = from;
    queryMin.setMin(to);
    queryMax.setMax(to);
    queryMin += boxMin;
    queryMax += boxMax;
    unsigned short quantizedMin[3];
    unsigned short quantizedMax[3];
    tree.quantizeWithClamp(quantizedMin, queryMin, 0);
    tree.quantizeWithClamp(quantizedMax, queryMax, 1);

    // A segment along one axis (a ground probe straight down), or one shorter than the box it sweeps, is
    // nearly as tight in the quantized box as in the slabs: inner nodes then take the box test alone. A
    // leaf's ancestors hold its box, so every leaf that passes both tests is still reached, and leaves
    // keep both.
    const int movingAxes = (from.x() != to.x()) + (from.y() != to.y()) + (from.z() != to.z());
    const bool boxOnlyInside = movingAxes <= 1 || (to - from).length2() <= (boxMax - boxMin).length2();
    int index = 0;
    while (index < end)
    {
        const bool leaf = node->isLeafNode();
        bool reached = false;
        if (testQuantizedAabbAgainstQuantizedAabb(quantizedMin, quantizedMax, node->m_quantizedAabbMin,
                                                  node->m_quantizedAabbMax))
        {
            if (boxOnlyInside && !leaf)
                reached = true;
            else
            {
                btVector3 bounds[2] = {tree.unQuantize(node->m_quantizedAabbMin),
                                       tree.unQuantize(node->m_quantizedAabbMax)};
                bounds[0] -= boxMax;
                bounds[1] -= boxMin;
                btScalar enter = 1;
                reached = btRayAabb2(from, inverse, sign, bounds, enter, 0.0f, lambdaMax);
            }
        }
        if (leaf && reached)
            visit(node->getTriangleIndex());
        if (reached || leaf)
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
}

}  // namespace engine
