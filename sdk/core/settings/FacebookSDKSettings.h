// FacebookSDKSettings: the Facebook app's identity for this build.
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

class FacebookSDKSettings
{
public:
    const std::string& AppName() const { return appName_; }
    const std::string& AppId() const { return appId_; }
    const std::string& ClientToken() const { return clientToken_; }  // secret: never logged

    static void Reflect(engine::TypeBuilder<FacebookSDKSettings>& t);

private:
    std::string appName_;
    std::string appId_;
    std::string clientToken_;
};

}  // namespace tarvel
