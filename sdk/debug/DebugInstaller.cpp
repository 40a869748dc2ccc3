/*
 * Puts the debug button on screen and fills the panel with its first rows. Each row pairs a label
 * with callbacks that read or change live state: DebugSettings, the engine clock, the settings
 * store or the SDK's start-up flag. The rows stay in the panel, so their callbacks capture nothing
 * that could go out of scope.
 */
#include "sdk/debug/DebugInstaller.h"

#include "engine/base/SettingsStore.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Time.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/DebugConfig.h"
#include "sdk/debug/DebugEntry.h"
#include "sdk/debug/DebugSettings.h"
#include "sdk/debug/TVSDKDebug.h"

namespace tarvel
{

namespace
{

// The panel's own entries: its preferences, the clock and the SDK's state.
void RegisterOwnEntries()
{
    // The first call to Instance() builds the whole panel, which reads the font size preference as
    // it goes.
    TVSDKDebug& debug = TVSDKDebug::Instance();
    // The start value is clamped but not written back: a stored size of 50 shows as 40 and stays
    // 50 in the store until the slider moves. Text built earlier keeps its size.
    debug.CreateSlider(DebugConfig::Debug, "Panel", "Font size",
                       SliderSetup(18.0f, 40.0f, static_cast<float>(DebugSettings::FontSize())), nullptr,
                       nullptr, [](float size) { DebugSettings::SetFontSize(static_cast<int>(size)); });
    // Sections read this preference when they are created, so a change leaves existing sections as
    // they are.
    debug.CreateToggle(DebugConfig::Debug, "Panel", "Fold sections", DebugSettings::IsFold(), nullptr,
                       nullptr, [](bool fold) { DebugSettings::SetFold(fold); });
    debug.CreateToggle(DebugConfig::Debug, "Panel", "Module entries", DebugSettings::IsDebugModules(),
                       nullptr, nullptr, [](bool enabled) { DebugSettings::SetDebugModules(enabled); });
    // The clock gives seconds, so 0.0167 shows as 16.7 ms. The check that returns true has the row
    // refreshed on each update pass while it is visible.
    debug.CreateInfo(
        DebugConfig::Performance, "Frame", "Frame time",
        [] { return engine::TextFormat::Format("{0:F1} ms", engine::Time::UnscaledDeltaTime() * 1000.0f); },
        [] { return true; });
    // The last argument turns whole numbers off, so that scales such as 0.5 can be chosen.
    debug.CreateSlider(DebugConfig::Application, "Time", "Time scale",
                       SliderSetup(0.0f, 2.0f, engine::Time::TimeScale(), false), nullptr, nullptr,
                       [](float scale) { engine::Time::SetTimeScale(scale); });
    // The second check supplies the state, so the light follows IsInitialized and the initial
    // value lasts only until the first refresh.
    debug.CreateStatus(
        DebugConfig::Modules, "SDK", "Initialized", Tarvel::IsInitialized(), [] { return true; },
        [] { return Tarvel::IsInitialized(); });
    debug.CreateInfo(DebugConfig::PackageVersions, "SDK", "Version", std::string(Tarvel::SDK_VERSION));
    debug.CreateButton(DebugConfig::Application, "Settings store", "Save now", nullptr, nullptr,
                       [] { engine::SettingsStore::Current().Save(); });
}

}  // namespace

void DebugInstaller::Install()
{
    // Only a build with the debug switch on adds this installer.
    DebugEntry::Create();
    RegisterOwnEntries();
}

}  // namespace tarvel
