// EnumerationsUtility: names of platform enumerations as analytics reports them.
#pragma once

#include <string>

#include "vendors/platform/ScreenOrientation.h"

namespace tarvel
{

class EnumerationsUtility
{
public:
    // 3 is always "LandscapeLeft"; a value without a name gives its number.
    static std::string GetName(vendors::ScreenOrientation orientation);
};

}  // namespace tarvel
