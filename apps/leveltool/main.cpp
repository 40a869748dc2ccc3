// leveltool: runs a level tool's editor command on a scene file and saves it (see engine/data/LevelTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "engine/audio/RegisterAudioTypes.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/data/LevelTool.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/RegisterFxTypes.h"
#include "engine/ui/UiTypes.h"
#include "levels/RegisterLevelsTypes.h"
#include "sdk/core/SdkCoreTypes.h"

int main(int argc, char** argv)
{
    // Every library whose components can appear in a scene registers here, so that the tool loads and
    // saves them all; a library added later (the game's own types) adds its call to this list.
    engine::RegisterEngineDataTypes();
    engine::RegisterUiTypes();
    engine::RegisterFxTypes();
    engine::RegisterCameraTypes();
    engine::RegisterAudioTypes();
    tarvel::RegisterSdkCoreTypes();
    levels::RegisterLevelsTypes();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return engine::LevelTool::Run(args, std::cout, std::cerr);
}
