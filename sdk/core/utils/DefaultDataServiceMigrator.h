// DefaultDataServiceMigrator: IDataServiceMigration into the container's current IDataSaver.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/core/utils/IDataServiceMigration.h"

namespace tarvel
{

class DefaultDataServiceMigrator : public IDataServiceMigration
{
public:
    static constexpr std::string_view kLastDataMigrationVersionKey = "LastDataMigrationVersion";

    DefaultDataServiceMigrator() = default;
    // A fixed current saver (tests); otherwise it is resolved from the container on first use.
    explicit DefaultDataServiceMigrator(std::shared_ptr<IDataSaver> dataSaver);

    void SetPreviousDataSaver(std::shared_ptr<IDataSaver> previousDataSaver) override;
    void MigrateInt(std::string_view prefsKey) override;
    void MigrateFloat(std::string_view prefsKey) override;
    void MigrateBool(std::string_view prefsKey) override;
    void MigrateString(std::string_view prefsKey) override;
    void MigrateDateTime(std::string_view prefsKey) override;
    // False when both savers are of the same class; else true until this version was finished.
    bool ShouldMigrateData(std::string_view savesVersion) override;
    void FinishedDataMigration(std::string_view savesVersion) override;

    IDataSaver* PreviousDataSaver() const override { return previousDataSaver_.get(); }
    IDataSaver* DataSaver() override;

private:
    std::shared_ptr<IDataSaver> previousDataSaver_;
    std::shared_ptr<IDataSaver> dataSaver_;  // cached on first use
};

}  // namespace tarvel
