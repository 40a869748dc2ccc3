// OrvantaMediationDestroyReports: the destroy reports that the in-house service adds to the interstitial
// and rewarded ad events: the ad's number, unit, creative and revenue, with the error on a failure.
#pragma once

#include <string>

#include "sdk/analytics/ads/IMediationAdActionParams.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

// TBase: one of the counting ad adapter bases, which names the three events.
template <class TBase>
class OrvantaMediationDestroyReports : public TBase
{
public:
    using TBase::TBase;

    void SendAdTryDestroy(const IMediationAdActionParams& params) override
    {
        this->Send(this->TryDestroyEventName(), DestroyParameters(params));
    }

    void SendAdDestroy(const IMediationAdActionParams& params) override
    {
        this->SetRetry(0);
        this->Send(this->DestroyEventName(), DestroyParameters(params));
    }

    void SendAdDestroyFailed(const IMediationAdActionParams& params) override
    {
        JsonObject parameters = DestroyParameters(params);
        parameters.Set(this->ErrorCodeParameter(), params.ErrorCode());
        parameters.Set(this->ErrorMessageParameter(), params.ErrorMessage());
        this->Send(this->DestroyFailedEventName(), parameters);
    }

private:
    JsonObject DestroyParameters(const IMediationAdActionParams& params) const
    {
        JsonObject parameters = this->CreateParameters(params, false, true, true);
        parameters.Set(this->NumberParameter(), this->Number());
        if (!params.AdUnitId().empty())
            parameters.Set(this->AdUnitIdParameter(), params.AdUnitId());
        parameters.Set(this->CreativeIdParameter(), params.CreativeId());
        parameters.Set(this->RevenueParameter(), params.Revenue());
        return parameters;
    }
};

}  // namespace tarvel
