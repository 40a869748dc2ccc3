// ICrossPromoClickProcessor: what happens when the player taps a cross-promotion ad (attribution and the
// promoted app's store page).
#pragma once

#include "sdk/analytics/ads/ICrossPromoAdActionParams.h"

namespace tarvel
{

class ICrossPromoClickProcessor
{
public:
    virtual ~ICrossPromoClickProcessor() = default;
    virtual void OnClick(const ICrossPromoAdActionParams& adData) = 0;
};

}  // namespace tarvel
