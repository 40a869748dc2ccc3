// AdMobSettings: the AdMob app ids per platform.
#pragma once

#include <string>

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class AdMobSettings
{
public:
    const std::string& AdMobIosAppID() const { return adMobIosAppID_; }
    const std::string& ADMobAndroidAppId() const { return aDMobAndroidAppId_; }
    const std::string& AppId() const { return aDMobAndroidAppId_; }  // this platform's

    bool operator==(const AdMobSettings&) const = default;

    static void Reflect(engine::TypeBuilder<AdMobSettings>& t);

private:
    std::string adMobIosAppID_;
    std::string aDMobAndroidAppId_;
};

}  // namespace tarvel
