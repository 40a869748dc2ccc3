// AnalyticsSettings: which analytics vendors a build sends to.
#pragma once

namespace engine
{
// Declared here and not included, since the header names the builder only in a reference
// parameter.
template <class T>
class TypeBuilder;
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

class AnalyticsSettings
{
public:
    // Independent of the vendor switches: it neither turns a vendor on nor affects
    // IsAnyAnalyticsEnabled.
    bool UseLegacyEventSystem() const { return useLegacyEventSystem_; }
    bool IsFacebookEnabled() const { return isFacebookEnabled_; }
    bool IsGameAnalyticsEnabled() const { return isGameAnalyticsEnabled_; }
    bool IsAppMetricaEnabled() const { return isAppMetricaEnabled_; }
    bool IsAppsFlyerEnabled() const { return isAppsFlyerEnabled_; }
    bool IsFirebaseEnabled() const { return isFirebaseEnabled_; }
    bool IsOrvantaEnabled() const { return isOrvantaEnabled_; }
    // Any of the six vendor switches.
    bool IsAnyAnalyticsEnabled() const;

    static void Reflect(engine::TypeBuilder<AnalyticsSettings>& t);

private:
    // All switches start off, so a default object reports no analytics until values are filled in.
    // There are no setters; Reflect hands out the member pointers.
    bool useLegacyEventSystem_ = false;
    bool isFacebookEnabled_ = false;
    bool isGameAnalyticsEnabled_ = false;
    bool isAppMetricaEnabled_ = false;
    bool isAppsFlyerEnabled_ = false;
    bool isFirebaseEnabled_ = false;
    bool isOrvantaEnabled_ = false;
};

}  // namespace tarvel
