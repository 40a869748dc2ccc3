/*
 * Copies stored values key by key from a previous saver, which the caller supplies, into a current
 * one, given at construction or resolved from the container. The caller sets the previous saver,
 * asks ShouldMigrateData, copies each key with the method for its type and ends with
 * FinishedDataMigration. That last call writes the version text into the current saver, where the
 * next ShouldMigrateData looks for it.
 */
#include "sdk/core/utils/DefaultDataServiceMigrator.h"

#include <string>
#include <typeinfo>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

DefaultDataServiceMigrator::DefaultDataServiceMigrator(std::shared_ptr<IDataSaver> dataSaver)
    : dataSaver_(std::move(dataSaver))
{
}

void DefaultDataServiceMigrator::SetPreviousDataSaver(std::shared_ptr<IDataSaver> previousDataSaver)
{
    previousDataSaver_ = std::move(previousDataSaver);
}

IDataSaver* DefaultDataServiceMigrator::DataSaver()
{
    // Only a found saver is kept; after an empty result the next call asks the container again.
    if (!dataSaver_)
        dataSaver_ = Tarvel::ServiceLocator().Resolve<IDataSaver>();
    return dataSaver_.get();
}

void DefaultDataServiceMigrator::MigrateInt(std::string_view prefsKey)
{
    IDataSaver* current = DataSaver();
    // Without the HasKey test, a key the previous saver lacks would overwrite the current value
    // with the default 0.
    if (previousDataSaver_ && current && previousDataSaver_->HasKey(prefsKey))
        current->SetInt(prefsKey, previousDataSaver_->GetInt(prefsKey, 0));
}

void DefaultDataServiceMigrator::MigrateFloat(std::string_view prefsKey)
{
    IDataSaver* current = DataSaver();
    if (previousDataSaver_ && current && previousDataSaver_->HasKey(prefsKey))
        current->SetFloat(prefsKey, previousDataSaver_->GetFloat(prefsKey, 0.0f));
}

void DefaultDataServiceMigrator::MigrateBool(std::string_view prefsKey)
{
    IDataSaver* current = DataSaver();
    if (previousDataSaver_ && current && previousDataSaver_->HasKey(prefsKey))
        current->SetBool(prefsKey, previousDataSaver_->GetBool(prefsKey, false));
}

void DefaultDataServiceMigrator::MigrateString(std::string_view prefsKey)
{
    IDataSaver* current = DataSaver();
    if (previousDataSaver_ && current && previousDataSaver_->HasKey(prefsKey))
        current->SetString(prefsKey, previousDataSaver_->GetString(prefsKey, ""));
}

void DefaultDataServiceMigrator::MigrateDateTime(std::string_view prefsKey)
{
    IDataSaver* current = DataSaver();
    if (previousDataSaver_ && current && previousDataSaver_->HasKey(prefsKey))
        current->SetDate(prefsKey, previousDataSaver_->GetDate(prefsKey, engine::DateTime()));
}

bool DefaultDataServiceMigrator::ShouldMigrateData(std::string_view savesVersion)
{
    IDataSaver* current = DataSaver();
    if (!current)
        return false;  // nowhere to migrate to
    // Compares the objects' runtime classes, so two separate instances of one class count as the
    // same store.
    if (const IDataSaver* previous = previousDataSaver_.get();
        previous && typeid(*previous) == typeid(*current))
        return false;
    if (!current->HasKey(kLastDataMigrationVersionKey))
        return true;
    // Any difference counts, not just a newer version: "2" stored and "1" asked for gives true as
    // well.
    return current->GetString(kLastDataMigrationVersionKey) != savesVersion;
}

void DefaultDataServiceMigrator::FinishedDataMigration(std::string_view savesVersion)
{
    // Call this after the last key, since the same version then no longer asks for migration.
    if (IDataSaver* current = DataSaver())
        current->SetString(kLastDataMigrationVersionKey, savesVersion);
}

}  // namespace tarvel
