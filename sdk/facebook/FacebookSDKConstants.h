// FacebookSDKConstants: the limited-data-use options the Facebook SDK is started with.
#pragma once

#include <string>
#include <vector>

namespace tarvel::FacebookSDKConstants
{

inline const std::vector<std::string> DataProcessingOptions{"LDU"};
inline constexpr int DataProcessingCountry = 0;  // let the SDK geolocate
inline constexpr int DataProcessingState = 0;    // let the SDK geolocate
inline constexpr const char* AppIdLabel = "Facebook App ID";
inline constexpr const char* ClientTokenLabel = "Facebook Client Token";

}  // namespace tarvel::FacebookSDKConstants
