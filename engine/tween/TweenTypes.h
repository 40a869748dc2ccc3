// RegisterTweenTypes: registers the ease and loop enums that scene data may choose.
#pragma once

namespace engine
{

void RegisterTweenTypes();

}  // namespace engine
