// PrivacyPolicySettings: the privacy popup's template, the policy and terms links and its texts.
#pragma once

#include <memory>
#include <string>

namespace engine
{
class ObjectTemplate;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class PrivacyPolicyTexts;  // the consent module's texts record

class PrivacyPolicySettings
{
public:
    const std::shared_ptr<engine::ObjectTemplate>& PrivacyPolicyTemplate() const
    {
        return privacyPolicyTemplate_;
    }
    const std::string& IosPrivacyPolicyLink() const { return iosPrivacyPolicyLink_; }
    const std::string& IosTermsLink() const { return iosTermsLink_; }
    const std::string& AndroidPrivacyPolicyLink() const { return androidPrivacyPolicyLink_; }
    const std::string& AndroidTermsLink() const { return androidTermsLink_; }
    // This platform's (Android) links.
    const std::string& PrivacyPolicyLink() const { return androidPrivacyPolicyLink_; }
    const std::string& TermsLink() const { return androidTermsLink_; }
    bool UseAdMobConsentForm() const { return useAdMobConsentForn_; }

    const std::shared_ptr<tarvel::PrivacyPolicyTexts>& PrivacyPolicyTexts() const
    {
        return privacyPolicyTexts_;
    }
    // Stores the texts; an empty record is refused with an error.
    void SetPrivacyPolicyTexts(std::shared_ptr<tarvel::PrivacyPolicyTexts> texts);

    static void Reflect(engine::TypeBuilder<PrivacyPolicySettings>& t);

private:
    std::shared_ptr<engine::ObjectTemplate> privacyPolicyTemplate_;  // the popup's object template
    std::string iosPrivacyPolicyLink_;
    std::string iosTermsLink_;
    std::string androidPrivacyPolicyLink_;
    std::string androidTermsLink_;
    bool useAdMobConsentForn_ = false;
    std::shared_ptr<tarvel::PrivacyPolicyTexts> privacyPolicyTexts_;
};

}  // namespace tarvel
