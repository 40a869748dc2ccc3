// A package's short name for the panel drops the SDK prefix wherever it stands.
#include <gtest/gtest.h>

#include "sdk/debug/PackageData.h"

namespace
{

TEST(PackageDataTest, DebugNameDropsTheSdkPrefix)
{
    struct Case
    {
        const char* display;
        const char* debug;
    };
    const Case cases[] = {
        {"TarvelSDK.Advertising", "Advertising"},
        {"Analytics", "Analytics"},
        {"TarvelSDK.", ""},
        {"", ""},
        {"TarvelSDK.Module.TarvelSDK.Debug", "Module.Debug"},
    };
    for (const Case& c : cases)
    {
        tarvel::PackageData::PackageInfo info;
        info.DisplayName = c.display;
        EXPECT_EQ(info.DebugName(), c.debug) << c.display;
    }
}

}  // namespace
