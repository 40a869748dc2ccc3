/*
 * Listens for the start of driving between OnStart and OnDestroy and copies drivingOffset into the
 * camera's offset extension. The switch is read at each event rather than once at start, so a
 * value that arrives in the meantime still counts.
 */
#include "game/remotes/CameraABScript.h"

#include "engine/camera/VirtualCameraOffset.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/remotes/CameraAB.h"
#include "game/run/GameManager.h"

namespace game
{

void CameraABScript::Reflect(engine::TypeBuilder<CameraABScript>& t)
{
    t.Name("game::CameraABScript").Base<engine::Component>();
    t.Field("cinOffset", &CameraABScript::cinOffset);
    t.Field("drivingOffset", &CameraABScript::drivingOffset);
    t.Method("ApplyOffset", &CameraABScript::ApplyOffset);
}

void CameraABScript::OnStart()
{
    gameManager_ = GameManager::Instance;
    if (gameManager_)
        drivingHandler_ = gameManager_->onDrivingEnter.AddListener([this] { ApplyOffset(); });
}

void CameraABScript::OnDestroy()
{
    if (gameManager_)
        gameManager_->onDrivingEnter.RemoveListener(drivingHandler_);
}

void CameraABScript::ApplyOffset()
{
    // With the switch off the offset is left as it is, so one applied earlier stays in place.
    if (cinOffset && CameraAB::AlternativeCamera)
        cinOffset->offset = drivingOffset;
}

}  // namespace game
