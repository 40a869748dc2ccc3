#include "sdk/core/CoreTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "sdk/core/device/CanvasSafeAreaApplier.h"
#include "sdk/core/device/DestroyButton.h"
#include "sdk/core/device/DevelopmentBuild.h"
#include "sdk/core/device/EngineEventsDispatcher.h"
#include "sdk/core/device/InsetsType.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/device/NativeWebPresenter.h"
#include "sdk/core/device/RoutineRunner.h"
#include "sdk/core/device/ScreenOrientationService.h"
#include "sdk/core/device/TextLocalizer.h"
#include "sdk/core/logging/LogLevel.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/TarvelBootstrap.h"

namespace tarvel
{

void RegisterCoreTypes()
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
