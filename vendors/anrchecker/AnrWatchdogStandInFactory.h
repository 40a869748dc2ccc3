// AnrWatchdogStandInFactory: builds watchdog stand-ins; keeps the last one for tests.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "vendors/CallLog.h"
#include "vendors/anrchecker/AnrWatchdogStandIn.h"

namespace vendors
{

class AnrWatchdogStandInFactory final : public IAnrWatchdogFactory
{
public:
    bool failCreate = false;                     // Create throws, as a missing native class would
    bool heartbeat = false;                      // the built watchdog times Tick calls
    std::optional<std::string> previousSession;  // what getCashedStackTrace answers
    CallLog calls;

    std::int64_t CurrentActivity() override { return 1; }
    std::shared_ptr<IAnrWatchdogNative> Create(const AnrWatchdogConfig& config, AnrCallback possibleAnr,
                                               AnrCallback falseAnr) override;
    std::shared_ptr<AnrWatchdogStandIn> Last() const;

private:
    mutable std::mutex mutex_;
    std::weak_ptr<AnrWatchdogStandIn> last_;
};

}  // namespace vendors
