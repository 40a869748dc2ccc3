/*
 * Reads and writes the panel's preferences directly in the settings store, with no cached copy, so
 * a change is seen by the next read. Setters don't save the store; that is left to a later Save.
 */
#include "sdk/debug/DebugSettings.h"

#include "engine/base/SettingsStore.h"

namespace tarvel
{

int DebugSettings::FontSize()
{
    return engine::SettingsStore::Current().GetInt(FontSizeKey, DefaultFontSize);
}

void DebugSettings::SetFontSize(int size)
{
    engine::SettingsStore::Current().SetInt(FontSizeKey, size);
}

bool DebugSettings::IsFold()
{
    // An absent key reads as 0 and so as false.
    return engine::SettingsStore::Current().GetInt(FoldingKey, 0) > 0;
}

void DebugSettings::SetFold(bool fold)
{
    engine::SettingsStore::Current().SetInt(FoldingKey, fold ? 1 : 0);
}

bool DebugSettings::IsDebugModules()
{
    return engine::SettingsStore::Current().GetInt(ModulesKey, 0) > 0;
}

void DebugSettings::SetDebugModules(bool enabled)
{
    engine::SettingsStore::Current().SetInt(ModulesKey, enabled ? 1 : 0);
}

}  // namespace tarvel
