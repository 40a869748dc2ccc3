// leveltool: runs a level tool's editor command on a scene file and saves it (see engine/editor/LevelTool.h).
#include <iostream>
#include <string>
#include <vector>

#include "apps/common/AllTypes.h"
#include "engine/editor/LevelTool.h"

int main(int argc, char** argv)
{
    apps::RegisterAllTypes();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return engine::LevelTool::Run(args, std::cout, std::cerr);
}
