// Registers every library's types, so that both apps load and save every component a scene may hold.
#pragma once

namespace apps
{

void RegisterAllTypes();

}  // namespace apps
