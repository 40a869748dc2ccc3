/*
 * Places its object behind a followed transform on each late update, copying only the heading and
 * keeping its own height, pitch and roll.
 */
#include "game/taxi/TaxiFollowBehindPlayer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/vehicle/CarReference.h"

namespace game
{

void TaxiFollowBehindPlayer::Reflect(engine::TypeBuilder<TaxiFollowBehindPlayer>& t)
{
    t.Name("game::TaxiFollowBehindPlayer").Base<engine::Component>();
    t.Field("target", &TaxiFollowBehindPlayer::target);
    t.Field("distanceBehind", &TaxiFollowBehindPlayer::distanceBehind);
    t.Field("horizontalOffset", &TaxiFollowBehindPlayer::horizontalOffset);
}

void TaxiFollowBehindPlayer::Follow()
{
    engine::Transform* followed = target.Get();
    // The registered car is looked up on each call and not stored in target, so a change of car is
    // picked up.
    if (!followed && CarReference::Instance)
        followed = CarReference::Instance->Car.Get();
    if (!followed)
        return;
    engine::Transform& self = GetTransform();
    // The offset is along world axes and does not turn with the car. A car at x 10, z 20 facing
    // +Z, with distance 5 and offset (2, 0), gives x 12, z 15.
    engine::Vector3 p = followed->Position() - followed->Forward() * distanceBehind +
                        engine::Vector3(horizontalOffset.x, 0.0f, horizontalOffset.y);
    p.y = self.Position().y;
    self.SetPosition(p);
    const engine::Vector3 own = self.EulerAngles();
    self.SetEulerAngles(engine::Vector3(own.x, followed->EulerAngles().y, own.z));
}

}  // namespace game
