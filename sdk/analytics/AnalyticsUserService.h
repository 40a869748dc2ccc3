// AnalyticsUserService: holds the user adapters and sends them the user record.
#pragma once

#include "sdk/analytics/IAnalyticsUserService.h"
#include "sdk/analytics/InsertionOrderedSet.h"

namespace tarvel
{

class AnalyticsUserService final : public IAnalyticsUserService
{
public:
    void AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> adapter) override
    {
        users_.Add(std::move(adapter));
    }
    void SendUserInfo() override
    {
        for (const auto& user : users_.Snapshot())
            user->SendUserInfo();
    }

private:
    InsertionOrderedSet<IAnalyticsUser> users_;
};

}  // namespace tarvel
