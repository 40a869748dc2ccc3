// OrvantaSettings: the in-house analytics API keys and server regions per platform.
#pragma once

#include <string>
#include <string_view>

namespace engine
{
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class OrvantaSettings
{
public:
    static constexpr std::string_view DefaultServerName = "EU1";

    const std::string& IosApiKey() const { return iosApiKey_; }  // secret: never logged
    const std::string& AndroidApiKey() const { return androidApiKey_; }
    const std::string& IosServerName() const { return iosServerName_; }
    const std::string& AndroidServerName() const { return adnroidServerName_; }
    // This platform's (Android) values.
    const std::string& PlatformApiKey() const { return androidApiKey_; }
    const std::string& PlatformServerName() const { return adnroidServerName_; }

    static void Reflect(engine::TypeBuilder<OrvantaSettings>& t);

private:
    std::string iosApiKey_;
    std::string androidApiKey_;
    std::string iosServerName_{DefaultServerName};
    std::string adnroidServerName_{DefaultServerName};
};

}  // namespace tarvel
