// IronSourceSettings: the IronSource app keys and the banner's place and size.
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

// Plain data with read-only getters: outside code cannot change a field through them, and the
// private members are exposed for filling only by Reflect.
class IronSourceSettings
{
public:
    // Numbering starts at 1, so a zeroed value is neither Top nor Bottom; the field's initializer
    // keeps a fresh record at a named position.
    enum class BannerPosition : int
    {
        Top = 1,
        Bottom = 2,
    };
    // Alternatives, not flags: Smart is 3 but does not mean Large plus Rectangle, so compare with
    // ==.
    enum class BannerSize : int
    {
        Banner = 0,
        Large = 1,
        Rectangle = 2,
        Smart = 3,
    };

    const std::string& IronSourceIosAppKey() const { return ironSourceIosAppKey_; }
    const std::string& IronSourceAndroidAppKey() const { return ironSourceAndroidAppKey_; }
    // Returns the same string as IronSourceAndroidAppKey(); the iOS key is reachable only through
    // its own getter.
    const std::string& AppKey() const { return ironSourceAndroidAppKey_; }  // this platform's; never logged
    BannerPosition GetBannerPosition() const { return bannerPosition_; }
    BannerSize GetBannerSize() const { return bannerSize_; }

    static void Reflect(engine::TypeBuilder<IronSourceSettings>& t);

private:
    std::string ironSourceIosAppKey_;
    std::string ironSourceAndroidAppKey_;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    BannerSize bannerSize_ = BannerSize::Smart;
};

void Reflect(engine::EnumBuilder<IronSourceSettings::BannerPosition>& e);
void Reflect(engine::EnumBuilder<IronSourceSettings::BannerSize>& e);

}  // namespace tarvel
