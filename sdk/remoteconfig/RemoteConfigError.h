// RemoteConfigError: one failed fetch or activation, as the front end's Error event carries it.
#pragma once

#include <string>
#include <utility>

#include "sdk/remoteconfig/ErrorType.h"

namespace tarvel
{

class RemoteConfigError
{
public:
    RemoteConfigError(tarvel::ErrorType errorType, std::string log)
        : errorType_(errorType), log_(std::move(log))
    {
    }

    tarvel::ErrorType ErrorType() const { return errorType_; }
    const std::string& Log() const { return log_; }

private:
    tarvel::ErrorType errorType_;
    std::string log_;
};

}  // namespace tarvel
