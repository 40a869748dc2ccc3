/*
 * Gives typed access to the process-wide settings store, which is looked up again on each call, so
 * the class keeps no state of its own. Ints, floats and strings pass straight through, while bools
 * and dates are converted: a bool becomes the int 1 or 0, a date the decimal text of its binary
 * form. Setters write first and then go through SaveIf, so a write made without forceSave waits
 * for a later Save.
 */
#include "sdk/core/utils/SettingsStoreDataSaver.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/NumberText.h"
#include "engine/base/SettingsStore.h"

namespace tarvel
{

namespace
{

engine::SettingsStore& Store()
{
    return engine::SettingsStore::Current();
}

void SaveIf(bool forceSave)
{
    if (forceSave)
        Store().Save();
}

}  // namespace

void SettingsStoreDataSaver::DeleteAll()
{
    Store().DeleteAll();
}

void SettingsStoreDataSaver::DeleteKey(std::string_view prefsKey)
{
    Store().DeleteKey(prefsKey);
}

void SettingsStoreDataSaver::Save()
{
    Store().Save();
}

bool SettingsStoreDataSaver::HasKey(std::string_view prefKey) const
{
    return Store().HasKey(prefKey);
}

int SettingsStoreDataSaver::GetInt(std::string_view prefKey, int noKeyValue) const
{
    return Store().GetInt(prefKey, noKeyValue);
}

float SettingsStoreDataSaver::GetFloat(std::string_view prefKey, float noKeyValue) const
{
    return Store().GetFloat(prefKey, noKeyValue);
}

bool SettingsStoreDataSaver::GetBool(std::string_view prefKey, bool noKeyValue) const
{
    // Absence is settled here, so a stored 0 reads as false even when noKeyValue is true, and a
    // stored 2 reads as true.
    if (!Store().HasKey(prefKey))
        return noKeyValue;
    return Store().GetInt(prefKey, 0) != 0;
}

std::string SettingsStoreDataSaver::GetString(std::string_view prefKey, std::string_view noKeyValue) const
{
    return Store().GetString(prefKey, noKeyValue);
}

engine::DateTime SettingsStoreDataSaver::GetDate(std::string_view prefKey, engine::DateTime noKeyValue) const
{
    // An absent key is expected to give empty text, which takes the same way out as text that is
    // no 64-bit integer.
    const std::string text = Store().GetString(prefKey);
    std::int64_t binary = 0;
    if (text.empty() || !engine::NumberText::TryParseInt64(text, binary))
        return noKeyValue;
    // A number can parse and still stand for no valid date; the exception ends here and the caller
    // gets noKeyValue.
    try
    {
        return engine::DateTime::FromBinary(binary);
    }
    catch (const std::out_of_range&)
    {
        return noKeyValue;  // damaged text reads as absent
    }
}

void SettingsStoreDataSaver::SetBool(std::string_view prefKey, bool setValue, bool forceSave)
{
    Store().SetInt(prefKey, setValue ? 1 : 0);
    SaveIf(forceSave);
}

void SettingsStoreDataSaver::SetInt(std::string_view prefKey, int setValue, bool forceSave)
{
    Store().SetInt(prefKey, setValue);
    SaveIf(forceSave);
}

void SettingsStoreDataSaver::SetFloat(std::string_view prefKey, float setValue, bool forceSave)
{
    Store().SetFloat(prefKey, setValue);
    SaveIf(forceSave);
}

void SettingsStoreDataSaver::SetString(std::string_view prefKey, std::string_view setValue, bool forceSave)
{
    Store().SetString(prefKey, setValue);
    SaveIf(forceSave);
}

void SettingsStoreDataSaver::SetDate(std::string_view prefKey, engine::DateTime setValue, bool forceSave)
{
    // GetDate parses this text back as a 64-bit integer, so it must stay plain decimal.
    Store().SetString(prefKey, std::to_string(setValue.ToBinary()));
    SaveIf(forceSave);
}

}  // namespace tarvel
