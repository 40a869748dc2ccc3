// PrivacyPolicyModuleConfiguration: the privacy module's load-time entry points.
#pragma once

namespace tarvel
{

class PrivacyPolicyModuleConfiguration
{
public:
    // Before the first scene's objects exist: binds the consent manager (unless one is bound) and sets
    // up the facade's form-close forwarding.
    static void Setup();
    // After the first scene's objects exist: registers the PrivacyPolicyModuleInstaller.
    static void Configure();
    // Adds both to the SDK's load-time entry points.
    static void RegisterEntryPoints();
};

}  // namespace tarvel
