// AppsFlyerConversionSource: hands new attribution conversion data to user analytics: advertising ids
// dropped, keys sorted, and only when the payload differs from the last one reported (across launches).
#pragma once

#include <optional>

#include "sdk/analytics/user/IConversionSource.h"

namespace tarvel
{

class AppsFlyerConversionSource final : public IConversionSource
{
public:
    static constexpr std::string_view kHashKey = "TarvelSDK.AppsFlyer.ConversionHash";

    AppsFlyerConversionSource();  // subscribes to the hub's conversion data
    ~AppsFlyerConversionSource() override;
    void Dispose();

    ConcurrentEvent<IConversionSource*, const JsonObject&>& OnConversionDataReceived() override
    {
        return received_;
    }
    std::string ServiceName() const override { return "AppsFlyer"; }
    static std::optional<int> LastReceivedConversionHash();

    void OnConversionData(const JsonObject& data);
    // The text the change test hashes: every entry but "is_first_launch", in received order.
    static std::string HashText(const JsonObject& data);

private:
    ConcurrentEvent<IConversionSource*, const JsonObject&> received_;
    engine::ListenerId subscription_ = 0;
};

}  // namespace tarvel
