/*
 * Turns a list of arguments into a listing of a scene's commands, one command on a scene object,
 * or one command on an asset. Run sorts the arguments and finds the scene file; EditorHost then
 * loads, runs and saves. Around that work a LogToStream copies log lines to the output and counts
 * errors, and this count, together with the host's own result, decides whether the tool saves. So
 * the log object must be in place before the host starts.
 */
#include "engine/editor/LevelTool.h"

#include <mutex>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/editor/EditorHost.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine
{

namespace
{
constexpr const char* kUsage =
    "usage: leveltool SCENE OBJECT-PATH COMMAND [ARGUMENT-OBJECT-PATH] [--content DIR]\n"
    "       leveltool SCENE --list [--content DIR]\n"
    "       leveltool --asset ASSET-PATH COMMAND [--content DIR]\n"
    "A command that takes an object gets the one at ARGUMENT-OBJECT-PATH, or its component of the type\n"
    "the command needs (--list shows that type after the command's name).\n";

// Prints the log while the tool runs, instead of stderr, so that each line appears once.
class LogToStream
{
public:
    explicit LogToStream(std::ostream& out) : out_(out)
    {
        // Silence comes first, so that no line can reach both stderr and the sink.
        Log::PushStderrSilence();
        // The sink keeps a pointer to this object, which must therefore stay at one address until
        // RemoveSink; a copy would not be the one the sink writes to.
        id_ = Log::AddSink(
            [this](LogLevel level, std::string_view text)
            {
                // One lock covers the stream and both error fields, so lines from several threads
                // do not mix and the count fits the text.
                std::lock_guard lock(mutex_);
                out_ << '[' << Log::LevelName(level) << "] " << text << '\n';
                if (level == LogLevel::Error)
                {
                    ++errors_;
                    lastError_ = text;
                }
            });
    }
    ~LogToStream()
    {
        // The sink goes before the members it uses; only then does stderr get its lines back.
        Log::RemoveSink(id_);
        Log::PopStderrSilence();
        out_.flush();
    }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

    int Errors()
    {
        std::lock_guard lock(mutex_);
        return errors_;
    }
    // Returns a copy made under the lock, since a later error overwrites the string.
    std::string LastError()
    {
        std::lock_guard lock(mutex_);
        return lastError_;
    }

private:
    std::ostream& out_;
    std::mutex mutex_;
    int errors_ = 0;
    std::string lastError_;
    Log::SinkId id_ = 0;
};

int RunAssetCommand(const std::string& asset, const std::string& command, const std::string& contentRoot,
                    std::ostream& out, std::ostream& err)
{
    // Declared before the host and so destroyed after it: what the host logs while closing still
    // reaches the output.
    LogToStream log(out);
    EditorHost host;
    std::string failure;
    if (!host.RunAssetCommand(contentRoot.empty() ? "." : contentRoot, asset, command, failure))
    {
        err << "leveltool: " << failure << '\n';
        return 1;
    }
    // As for scenes, an error keeps the tool from saving; a command that saves its asset itself has done so.
    if (log.Errors() > 0)
    {
        err << "leveltool: \"" << command << "\" reported: " << log.LastError()
            << "; the tool saved nothing more\n";
        return 1;
    }
    EditorHost::SaveAssets();
    return 0;
}
}  // namespace

int LevelTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    std::string contentRoot;
    std::string asset;
    bool list = false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        // An option that needs a value but comes last, as in "SCENE --content", fails its size
        // check and ends in the unknown option branch with code 2.
        if (args[i] == "--list")
            list = true;
        else if (args[i] == "--content" && i + 1 < args.size())
            contentRoot = args[++i];
        else if (args[i] == "--asset" && i + 1 < args.size())
            asset = args[++i];
        else if (args[i] == "--help" || args[i] == "-h")
        {
            out << kUsage;
            return 0;
        }
        else if (args[i].rfind("--", 0) == 0)
        {
            err << "leveltool: unknown option " << args[i] << '\n' << kUsage;
            return 2;
        }
        else
            positional.push_back(args[i]);
    }
    if (!asset.empty() && !list && positional.size() == 1)
        return RunAssetCommand(asset, positional[0], contentRoot, out, err);
    // With an asset, whatever did not fit the test above is a bad command line; otherwise --list
    // takes one positional argument and a command three or four.
    if (!asset.empty() || (list ? positional.size() != 1 : positional.size() != 3 && positional.size() != 4))
    {
        err << kUsage;
        return 2;
    }

    std::filesystem::path scene = positional[0];
    std::error_code error;
    // The path is tried as given first, then below the content root, where a missing extension
    // becomes .json: "Levels/A" with "--content Data" finds "Data/Levels/A.json".
    if (!std::filesystem::is_regular_file(scene, error) && !contentRoot.empty())
    {
        std::filesystem::path inContent = std::filesystem::path(contentRoot) / scene;
        if (!inContent.has_extension())
            inContent += ".json";
        if (std::filesystem::is_regular_file(inContent, error))
            scene = inContent;
    }
    if (!std::filesystem::is_regular_file(scene, error))
    {
        err << "leveltool: no scene file \"" << positional[0] << "\"\n";
        return 1;
    }

    LogToStream log(out);
    EditorHost host;
    if (!host.Open(scene, contentRoot))
    {
        err << "leveltool: cannot load scene \"" << scene.string() << "\"\n";
        return 1;
    }
    if (list)
    {
        for (const EditorHost::Command& command : host.Commands())
        {
            out << command.objectPath << '\t' << command.componentType << '\t' << command.name;
            if (command.info->HasParameter())
            {
                // A parameter type the registry does not know is listed as "object".
                const TypeInfo* parameter = TypeRegistry::Find(command.info->ParameterType());
                out << '\t' << (parameter ? parameter->FullName() : std::string("object"));
            }
            out << '\n';
        }
        return 0;
    }
    std::string failure;
    // Loading may already have logged errors, so only new ones count: 2 before and 2 after lets
    // the save go on, 3 after stops it.
    const int errorsBefore = log.Errors();
    if (!host.RunCommand(positional[1], positional[2], positional.size() == 4 ? positional[3] : std::string(),
                         failure))
    {
        err << "leveltool: " << failure << '\n';
        return 1;
    }
    // A command that reports an error has refused its input: the scene is left as it was on disk.
    if (log.Errors() > errorsBefore)
    {
        err << "leveltool: \"" << positional[2] << "\" failed: " << log.LastError()
            << "; nothing was saved\n";
        return 1;
    }
    if (host.LoadErrors() > 0)
        Log::Warning(
            std::to_string(host.LoadErrors()) +
            " problem(s) were found while loading; the values in question are saved with their defaults");
    if (!host.Save())
    {
        err << "leveltool: cannot save \"" << scene.string() << "\"\n";
        return 1;
    }
    return 0;
}

}  // namespace engine
