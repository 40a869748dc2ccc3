// AnrCheckerSettings: the build's switch and settings for the ANR watchdog (a single-instance data asset
// in the resources, looked up once).
#pragma once

#include <memory>

#include "engine/reflect/DataAsset.h"
#include "sdk/anrchecker/CheckerSettings.h"

namespace tarvel
{

class AnrCheckerSettings : public engine::DataAsset
{
public:
    static constexpr std::string_view kAssetName = "AnrCheckerSettings";

    bool IsEnabled() const { return isEnabled_; }
    const tarvel::CheckerSettings& CheckerSettings() const { return checkerSettings_; }

    static bool DoesInstanceExist();
    static std::shared_ptr<AnrCheckerSettings> Instance();  // none when the asset is missing
    static void ResetForTests();                            // looks the asset up again

    static void Reflect(engine::TypeBuilder<AnrCheckerSettings>& t);

private:
    bool isEnabled_ = true;
    tarvel::CheckerSettings checkerSettings_;
};

}  // namespace tarvel
