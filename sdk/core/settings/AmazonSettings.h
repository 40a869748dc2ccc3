// AmazonSettings: the Amazon ads app id and slot ids.
#pragma once

#include <string>

namespace engine
{
// A declaration is enough because Reflect only takes a reference; the .cpp includes the registry
// header, so users of these settings don't have to.
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class AmazonSettings
{
public:
    const std::string& AppId() const { return appId_; }
    const std::string& BannerSlotId() const { return bannerSlotId_; }
    const std::string& RewardSlotId() const { return rewardSlotId_; }
    const std::string& InterVideoSlotId() const { return interVideoSlotId_; }
    const std::string& InterStaticSlotId() const { return interStaticSlotId_; }

    static void Reflect(engine::TypeBuilder<AmazonSettings>& t);

private:
    // The strings start empty and have no setters; the getters return references, which stay valid
    // only while this object lives.
    std::string appId_;
    std::string bannerSlotId_;
    std::string rewardSlotId_;
    std::string interVideoSlotId_;
    std::string interStaticSlotId_;
};

}  // namespace tarvel
