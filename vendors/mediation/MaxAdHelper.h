// MaxAdHelper: the ad-destroy helper on a machine without the platform class; it only remembers which
// class it stands for (the mediation stand-in records its creation).
#pragma once

#include <string>

#include "vendors/mediation/IAdHelper.h"

namespace vendors
{

class MaxAdHelper final : public IAdHelper
{
public:
    explicit MaxAdHelper(std::string nativeClass) : nativeClass_(std::move(nativeClass)) {}
    const std::string& NativeClass() const override { return nativeClass_; }

private:
    std::string nativeClass_;
};

}  // namespace vendors
