// Every debug-panel test starts as the app does: an in-memory settings store, the shipped content and the
// SDK's UI and panel types.
#include <gtest/gtest.h>

#include "engine/base/SettingsStore.h"
#include "engine/scene/AssetStore.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/debug/DebugTypes.h"
#include "tests/support/TestPaths.h"

namespace
{

class DebugTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
        tarvel::RegisterCoreTypes();
        tarvel::RegisterDebugTypes();
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DebugTestEnvironment);

}  // namespace
