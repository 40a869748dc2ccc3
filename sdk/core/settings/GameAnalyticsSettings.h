// GameAnalyticsSettings: the GameAnalytics game and secret keys per platform and the web event mask.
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

// Holds a game key and a secret key for each platform. The strings start empty, and the getters
// return references into this record, so a caller must not keep one longer than the record lives.
class GameAnalyticsSettings
{
public:
    // Bit flags: each kind owns one bit so that kinds can share one mask, and a further kind would
    // have to take 4, not 3.
    enum class AnalyticsTypes : int
    {
        None = 0,
        GameProgressAnalytics = 1,
        AdsAnalytics = 2,
    };

    const std::string& IosGameAnalyticsGameKey() const { return iosGameAnalyticsGameKey_; }
    const std::string& IosGameAnalyticsSecretKey() const { return iosGameAnalyticsSecretKey_; }
    const std::string& AndroidGameAnalyticsGameKey() const { return androidGameAnalyticsGameKey_; }
    const std::string& AndroidGameAnalyticsSecretKey() const { return androidGameAnalyticsSecretKey_; }
    const std::string& WebGlGameAnalyticsGameKey() const { return webGlGameAnalyticsGameKey_; }
    const std::string& WebGlGameAnalyticsSecretKey() const { return webGlGameAnalyticsSecretKey_; }
    // This platform's (Android) keys; secrets are never logged.
    const std::string& GameKey() const { return androidGameAnalyticsGameKey_; }
    const std::string& SecretKey() const { return androidGameAnalyticsSecretKey_; }
    // The raw mask. The enum has no & operator here, so IsEventEnabled, which casts to int, is the
    // simpler way to test it.
    AnalyticsTypes WebGlAnalyticsTypesMask() const { return webGlAnalyticsTypesMask_; }
    // Every given bit is set in the mask.
    bool IsEventEnabled(AnalyticsTypes flags) const;

    static void Reflect(engine::TypeBuilder<GameAnalyticsSettings>& t);

private:
    std::string iosGameAnalyticsGameKey_;
    std::string iosGameAnalyticsSecretKey_;
    std::string androidGameAnalyticsGameKey_;
    std::string androidGameAnalyticsSecretKey_;
    std::string webGlGameAnalyticsGameKey_;
    std::string webGlGameAnalyticsSecretKey_;
    // 3 is 1 + 2, so both kinds are on by default; the cast is needed because no enumerator has
    // that value.
    AnalyticsTypes webGlAnalyticsTypesMask_ = static_cast<AnalyticsTypes>(3);
};

void Reflect(engine::EnumBuilder<GameAnalyticsSettings::AnalyticsTypes>& e);

}  // namespace tarvel
