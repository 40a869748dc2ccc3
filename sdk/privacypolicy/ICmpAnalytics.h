// ICmpAnalytics: where the consent manager reports consent-form attempts and episodes (the analytics
// user service implements it).
#pragma once

#include "sdk/privacypolicy/ICmpInfo.h"

namespace tarvel
{

class ICmpAnalytics
{
public:
    virtual ~ICmpAnalytics() = default;
    virtual void SendTryShowUpdateCmp(int formNum) = 0;
    virtual void SendCmpClosed(const ICmpInfo& info) = 0;
};

}  // namespace tarvel
