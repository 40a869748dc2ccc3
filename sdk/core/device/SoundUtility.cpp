#include "sdk/core/device/SoundUtility.h"

#include "vendors/Natives.h"

namespace tarvel
{

SoundUtility& SoundUtility::Instance()
{
    static SoundUtility instance;
    return instance;
}

bool SoundUtility::IsMuted() const
{
    return vendors::Natives::SoundUtility()->IsMuted();
}

float SoundUtility::Volume() const
{
    const auto native = vendors::Natives::SoundUtility();
    const int volume = native->GetVolume();
    const int maxVolume = native->GetMaxVolume();
    // A device without a volume range would otherwise report infinity or NaN to analytics.
    if (maxVolume <= 0)
        return 0.0f;
    return static_cast<float>(volume) / static_cast<float>(maxVolume);
}

}  // namespace tarvel
