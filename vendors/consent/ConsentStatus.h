// ConsentStatus: the consent platform's view of the user's consent.
#pragma once

namespace vendors
{

enum class ConsentStatus : int
{
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};

const char* ConsentStatusName(ConsentStatus status);

}  // namespace vendors
