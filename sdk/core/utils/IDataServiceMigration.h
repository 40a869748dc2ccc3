// IDataServiceMigration: copies stored values from a previous IDataSaver into the current one, once per
// version.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/core/utils/IDataSaver.h"

namespace tarvel
{

class IDataServiceMigration
{
public:
    virtual ~IDataServiceMigration() = default;

    virtual void SetPreviousDataSaver(std::shared_ptr<IDataSaver> previousDataSaver) = 0;
    // Each copies the key's value (read with the type's neutral default) when the previous saver has it.
    virtual void MigrateInt(std::string_view prefsKey) = 0;
    virtual void MigrateFloat(std::string_view prefsKey) = 0;
    virtual void MigrateBool(std::string_view prefsKey) = 0;
    virtual void MigrateString(std::string_view prefsKey) = 0;
    virtual void MigrateDateTime(std::string_view prefsKey) = 0;
    template <class T>
    void MigrateCustomType(std::string_view prefsKey)
    {
        MigrateData<T>(prefsKey);
    }
    template <class T>
    void MigrateData(std::string_view prefsKey)
    {
        IDataSaver* previous = PreviousDataSaver();
        IDataSaver* current = DataSaver();
        if (previous && current && previous->HasKey(prefsKey))
            current->SetObject(prefsKey, previous->Get<T>(prefsKey));
    }
    virtual bool ShouldMigrateData(std::string_view savesVersion) = 0;
    virtual void FinishedDataMigration(std::string_view savesVersion) = 0;

    virtual IDataSaver* PreviousDataSaver() const = 0;  // the saver data comes from
    virtual IDataSaver* DataSaver() = 0;                // the saver data goes to
};

}  // namespace tarvel
