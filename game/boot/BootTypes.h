// BootTypes: registers the boot scene's components.
#pragma once

namespace game
{

void RegisterBootTypes();

}  // namespace game
