#include "sdk/core/SdkCoreTypes.h"

#include "engine/data/TypeRegistry.h"
#include "sdk/core/LogLevel.h"
#include "sdk/core/NativeWebPresenter.h"
#include "sdk/core/Settings.h"
#include "sdk/core/TarvelBootstrap.h"

namespace tarvel
{

void RegisterSdkCoreTypes()
{
    // The logging records hold levels by name in the asset file.
    engine::TypeRegistry::RegisterEnum<LogLevel>(
        [](engine::EnumBuilder<LogLevel>& e)
        {
            e.Name("tarvel::LogLevel");
            e.Value("Info", LogLevel::Info)
                .Value("Warning", LogLevel::Warning)
                .Value("Error", LogLevel::Error);
            e.Value("None", LogLevel::None);
        });
    // The records and their enums register along with the asset.
    engine::TypeRegistry::Register<Settings>();
    engine::TypeRegistry::Register<TarvelBootstrap>();
    engine::TypeRegistry::Register<NativeWebPresenter>();
}

}  // namespace tarvel
