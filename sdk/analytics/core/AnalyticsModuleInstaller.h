// AnalyticsModuleInstaller: the analytics module: binds the category services, the manager and the
// health handler, and at its start builds the manager's settings and starts every vendor service.
#pragma once

#include "sdk/core/container/AbstractModuleInstaller.h"

namespace tarvel
{

class AnalyticsModuleInstaller final : public AbstractModuleInstaller
{
public:
    static constexpr std::string_view kObjectName = "AnalyticsManager";

    // Binds the AnalyticsSettings record of the SDK settings asset.
    AnalyticsModuleInstaller();

    // The module's entry point: adds a new installer to the SDK container (registered to run before the
    // first scene loads by RegisterEntryPoint).
    static void Configure();
    static void RegisterEntryPoint();

    ModuleType Module() const override { return ModuleType::Analytics; }
    engine::Routine Initialize() override;
    void PostInitialize() override;

protected:
    void InstallModule() override;
};

}  // namespace tarvel
