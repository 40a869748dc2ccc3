/*
 * Measures how long a consent form was open and copies the stored consent strings into its record.
 */
#include "sdk/privacypolicy/CmpInfo.h"

#include <string>

#include "engine/core/Time.h"
#include "sdk/core/device/AppUtility.h"
#include "sdk/privacypolicy/PrivacyPolicyKeys.h"

namespace tarvel
{

CmpInfo::CmpInfo(int num) : num_(num), createdAt_(engine::Time::RealtimeSinceStartup()) {}

void CmpInfo::Update()
{
    const AppUtility appUtility;
    tcfString_ = appUtility.GetCachedStringValue(PrivacyPolicyKeys::TcString);
    additionalConsents_ = appUtility.GetCachedStringValue(PrivacyPolicyKeys::AdditionalConsent);
    // Created at 12.0 s and updated at 15.5 s, the record holds 3.5 s.
    time_ = engine::Time::RealtimeSinceStartup() - createdAt_;
}

}  // namespace tarvel
