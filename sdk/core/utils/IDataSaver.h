// IDataSaver: the SDK's key-value store interface; by default over the engine settings store.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/base/RecordJson.h"

namespace tarvel
{

// Implementations supply the virtual primitives; the record templates are built on HasKey,
// GetString and SetString alone, so every store gets them without further code.
class IDataSaver
{
public:
    virtual ~IDataSaver() = default;

    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view prefsKey) = 0;
    virtual void Save() = 0;
    // Get relies on this to tell an absent key, which is not logged, from a stored empty text,
    // which is.
    virtual bool HasKey(std::string_view prefKey) const = 0;
    virtual int GetInt(std::string_view prefKey, int noKeyValue = 0) const = 0;
    virtual float GetFloat(std::string_view prefKey, float noKeyValue = 0.0f) const = 0;
    virtual bool GetBool(std::string_view prefKey, bool noKeyValue = false) const = 0;
    virtual std::string GetString(std::string_view prefKey, std::string_view noKeyValue = {}) const = 0;
    // A plain record (engine RecordJson) stored as JSON text. Empty or unmappable text logs an error
    // naming the key and gives noKeyResult.
    template <class T>
    T Get(std::string_view prefKey, T noKeyResult = T{}) const;
    // Malformed stored text is treated as absent.
    virtual engine::DateTime GetDate(std::string_view prefKey, engine::DateTime noKeyValue = {}) const = 0;

    virtual void SetBool(std::string_view prefKey, bool setValue, bool forceSave = false) = 0;
    virtual void SetInt(std::string_view prefKey, int setValue, bool forceSave = false) = 0;
    virtual void SetFloat(std::string_view prefKey, float setValue, bool forceSave = false) = 0;
    virtual void SetString(std::string_view prefKey, std::string_view setValue, bool forceSave = false) = 0;
    template <class T>
    void SetObject(std::string_view prefKey, const T& setValue, bool forceSave = false)
    {
        // A record goes through the string setter, so it shares its key with plain strings and has
        // no entry kind of its own.
        SetString(prefKey, engine::RecordJson::ToJson(setValue), forceSave);
    }
    virtual void SetDate(std::string_view prefKey, engine::DateTime setValue, bool forceSave = false) = 0;

protected:
    // Defined in the source file so that the Get template can log without this header including
    // the logger or the facade.
    static void LogUnreadable(std::string_view prefKey, std::string_view reason);
};

// T must be default-constructible, because parsing needs a record to fill.
template <class T>
T IDataSaver::Get(std::string_view prefKey, T noKeyResult) const
{
    // A missing key is an ordinary case and returns the fallback silently.
    if (!HasKey(prefKey))
        return noKeyResult;
    const std::string text = GetString(prefKey);
    // Caught before parsing so that the log names the actual cause rather than a parser message.
    if (text.empty())
    {
        LogUnreadable(prefKey, "empty text");
        return noKeyResult;
    }
    // Parsing fills a separate record, so a failure part-way cannot leave half-read fields in the
    // result; the caller gets noKeyResult unchanged.
    T record{};
    std::string error;
    if (!engine::RecordJson::TryFromJson(text, record, error))
    {
        LogUnreadable(prefKey, error);
        return noKeyResult;
    }
    return record;
}

}  // namespace tarvel
