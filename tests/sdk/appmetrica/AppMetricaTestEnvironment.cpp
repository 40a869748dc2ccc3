// Every SDK test starts as the app does: an in-memory settings store and the shipped content, so the
// first store use or settings lookup in a process does not log what the tests' log captures would see.
#include <gtest/gtest.h>

#include "engine/base/SettingsStore.h"
#include "engine/scene/AssetStore.h"
#include "tests/support/TestPaths.h"

namespace
{

class SettingsStoreEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::AssetStore::SetContentRoot(testsupport::SourceDir() / "content");
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SettingsStoreEnvironment);

}  // namespace
