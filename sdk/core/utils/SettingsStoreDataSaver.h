// SettingsStoreDataSaver: the default IDataSaver, over the engine's process-wide settings store.
#pragma once

#include "sdk/core/utils/IDataSaver.h"

namespace tarvel
{

// Holds no data, so separate instances see the same values. Getters leave the store unchanged and
// return noKeyValue for an absent key; a setter called with forceSave set saves the whole store,
// including earlier writes that were still waiting.
class SettingsStoreDataSaver : public IDataSaver
{
public:
    // Clears the shared store, not just keys written through this class: the debug panel's
    // preferences and button position go too.
    void DeleteAll() override;
    void DeleteKey(std::string_view prefsKey) override;
    void Save() override;
    bool HasKey(std::string_view prefKey) const override;
    int GetInt(std::string_view prefKey, int noKeyValue = 0) const override;
    float GetFloat(std::string_view prefKey, float noKeyValue = 0.0f) const override;
    bool GetBool(std::string_view prefKey, bool noKeyValue = false) const override;  // stored int != 0
    std::string GetString(std::string_view prefKey, std::string_view noKeyValue = {}) const override;
    // Stored as the decimal text of DateTime::ToBinary.
    engine::DateTime GetDate(std::string_view prefKey, engine::DateTime noKeyValue = {}) const override;

    void SetBool(std::string_view prefKey, bool setValue, bool forceSave = false) override;  // 1 or 0
    void SetInt(std::string_view prefKey, int setValue, bool forceSave = false) override;
    void SetFloat(std::string_view prefKey, float setValue, bool forceSave = false) override;
    void SetString(std::string_view prefKey, std::string_view setValue, bool forceSave = false) override;
    void SetDate(std::string_view prefKey, engine::DateTime setValue, bool forceSave = false) override;
};

}  // namespace tarvel
