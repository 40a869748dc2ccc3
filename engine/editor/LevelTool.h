// LevelTool: the level tool's command line: run one editor command on a scene file and save it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine
{

class LevelTool
{
public:
    //   leveltool SCENE OBJECT-PATH COMMAND [ARGUMENT-OBJECT-PATH] [--content DIR]
    //   leveltool SCENE --list [--content DIR]
    //   leveltool --asset ASSET-PATH COMMAND [--content DIR]   (a data asset's command; DIR defaults to .)
    // Log lines go to `out` as "[Level] text"; failures to `err`. 0 on success, 1 when the scene, object,
    // asset or command is unknown, the argument object is missing or unfit, or the command or the save fails,
    // 2 for a bad command line. The types of every library with commands must be registered before.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace engine
