#include "sdk/core/SdkCoreTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/CanvasSafeAreaApplier.h"
#include "sdk/core/DestroyButton.h"
#include "sdk/core/DevelopmentBuild.h"
#include "sdk/core/EngineEventsDispatcher.h"
#include "sdk/core/InsetsType.h"
#include "sdk/core/LogLevel.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/NativeWebPresenter.h"
#include "sdk/core/RoutineRunner.h"
#include "sdk/core/ScreenOrientationService.h"
#include "sdk/core/Settings.h"
#include "sdk/core/TarvelBootstrap.h"
#include "sdk/core/TextLocalizer.h"

namespace tarvel
{

void RegisterSdkCoreTypes()
{
    // The SDK's scene components sit on UI objects and point at UI components.
    engine::RegisterUiTypes();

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
    engine::TypeRegistry::RegisterEnum<InsetsType>(
        [](engine::EnumBuilder<InsetsType>& e)
        {
            e.Name("tarvel::InsetsType");
            e.Value("All", InsetsType::All).Value("SystemBars", InsetsType::SystemBars);
        });
    // The records and their enums register along with the asset.
    engine::TypeRegistry::Register<Settings>();

    // Components of the root object "Tarvel" (made in code, but nameable in files and by the container).
    engine::TypeRegistry::Register<MainThreadDispatcher>();
    engine::TypeRegistry::Register<EngineEventsDispatcher>();
    engine::TypeRegistry::Register<RoutineRunner>();
    engine::TypeRegistry::Register<ScreenOrientationService>();
    engine::TypeRegistry::Register<NativeWebPresenter>();
    // Scene components.
    engine::TypeRegistry::Register<TarvelBootstrap>();
    engine::TypeRegistry::Register<DevelopmentBuild>();
    engine::TypeRegistry::Register<CanvasSafeAreaApplier>();
    engine::TypeRegistry::Register<TextLocalizer>();
    engine::TypeRegistry::Register<DestroyButton>();
}

}  // namespace tarvel
