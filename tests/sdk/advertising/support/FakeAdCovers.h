// FakeAdCovers: what covers the game and holds ads back, as tests drive it: a consent manager whose form
// events a test raises, and a web presenter whose page view a test opens and closes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/device/IWebView.h"
#include "sdk/privacypolicy/IConsentManager.h"

namespace advertisingtest
{

class FakeConsentManager : public tarvel::IConsentManager
{
public:
    engine::Event<>& OnConsentStatusUpdate() override { return statusUpdate; }
    engine::Event<>& OnConsentFormShowed() override { return formShowed; }
    engine::Event<>& OnConsentFormClosed() override { return formClosed; }
    std::string PluginVersion() const override { return "1"; }
    bool IsUserConsentRequired() const override { return false; }
    bool IsUserConsentMutable() const override { return isMutable; }
    bool IsConsentFormAvailable() const override { return true; }
    engine::Routine Initialize() override { co_return; }
    engine::Routine LoadConsentForm() override { co_return; }
    engine::Routine ShowInitialConsentForm() override { co_return; }
    void TryShowUpdateConsentForm() override {}
    void ResetConsentStatus() override {}

    bool isMutable = true;
    engine::Event<> statusUpdate, formShowed, formClosed;
};

class FakeWebView : public tarvel::IWebPresenter, public tarvel::IWebView
{
public:
    void Show(std::string_view url) override { shown = std::string(url); }
    engine::Event<>& OnShowed() override { return showed; }
    engine::Event<>& OnClosed() override { return closed; }

    std::string shown;
    engine::Event<> showed, closed;
};

}  // namespace advertisingtest
