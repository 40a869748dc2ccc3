/*
 * Drives a popup that has two alternative window views and tracks one of them as active. OnCreate
 * resolves the services, sets the canvas scale and pushes texts and icon into both windows, so a
 * later switch between them needs no refill. OnStart and each orientation or size event then run
 * UpdateView, which anchors the panel first and picks the window from the resulting width. Clicks
 * on the active window go to the privacy service, which stores the acceptance; nothing here closes
 * the popup.
 */
#include "sdk/privacypolicy/PrivacyPolicyController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IScreenOrientationService.h"
#include "sdk/core/device/ScreenUtility.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyTexts.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"
#include "vendors/Natives.h"

namespace tarvel
{

namespace
{

const char* const kFirstParagraph =
    "Please read our Terms of Use, which sets out the terms of use of this game, and our Privacy Policy, "
    "which "
    "explains what information of yours we process, how we process your information, the privacy rights "
    "available to you, and instructions on exercising such privacy rights.";
const char* const kTcfChoices =
    "Tap the \u201cContinue\u201d button to select your privacy choices before you start the game. You can "
    "change your selection later in the Privacy Settings section in the game settings menu.";
const char* const kTcfConfirm =
    "By tapping the \u201cContinue\u201d button and setting up your privacy choices, you confirm that you "
    "acknowledge and accept our Terms of Use and Privacy Policy.";

}  // namespace

// Joins shared paragraphs with blank lines into three descriptions: plain acceptance, first
// acceptance with privacy choices, and choices for a player who had already accepted. Only the
// first two open with kFirstParagraph; the third has its own opening.
PrivacyPolicyTexts PrivacyPolicyController::GetDefaultTexts()
{
    // A std::string is needed here because + cannot join two character pointers.
    const std::string first = kFirstParagraph;
    const std::string defaultDescription =
        first +
        "\n\nBy tapping the \u201cContinue\u201d button, you confirm that you acknowledge and accept our "
        "Terms of Use and Privacy Policy.";
    const std::string tcfDescription = first + "\n\n" + kTcfChoices + "\n\n" + kTcfConfirm;
    const std::string defaultToTcfDescription =
        std::string(
            "To be consistent with data protection laws in the EU, we are asking you to take a moment to "
            "review our Terms of Use, which sets out the terms of use of this game, and our Privacy "
            "Policy, which explains what information of yours we process, how we process your "
            "information, the privacy rights available to you, and instructions on exercising such "
            "privacy rights.") +
        "\n\n" + kTcfChoices + "\n\n" + kTcfConfirm;
    // All seven arguments are strings, so a swapped pair would still compile and show up only in
    // the popup.
    return PrivacyPolicyTexts("Thanks for choosing this game", defaultDescription, tcfDescription,
                              "Privacy Policy", "Terms of Use", "Continue", defaultToTcfDescription);
}

void PrivacyPolicyController::OnCreate()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    _privacyPolicyService = locator.Resolve<IPrivacyPolicyService>();
    _privacyPolicyTexts = locator.Resolve<PrivacyPolicyTexts>();
    // SetTexts dereferences this pointer without a check, so it must be set before the windows are
    // filled.
    if (!_privacyPolicyTexts)
        _privacyPolicyTexts = std::make_shared<PrivacyPolicyTexts>(GetDefaultTexts());
    _screenOrientationService = locator.Resolve<IScreenOrientationService>();
    _screenUtility = locator.Resolve<ScreenUtility>();
    // UpdateSafeArea relies on this fallback, as it calls the utility without a null check.
    if (!_screenUtility)
        _screenUtility = std::make_shared<ScreenUtility>();

    if (engine::CanvasScaler* scaler = _canvasScaler.Get())
    {
        // UpdatePopupRect compares a width in canvas units, so this scale also influences which
        // window is chosen.
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = _screenUtility->GetScreenScale();
    }
    if (_screenOrientationService)
    {
        // The event arguments are ignored because UpdateView reads the insets and screen size
        // afresh. The returned ids are kept so that OnDestroy can remove these callbacks, which
        // capture this.
        orientationListener_ = _screenOrientationService->OnOrientationChanged().Add(
            [this](vendors::ScreenOrientation) { UpdateView(); });
        sizeListener_ =
            _screenOrientationService->OnScreenSizeChanged().Add([this](float, float) { UpdateView(); });
    }
    if (PrivacyWindowView* window = _portraitWindow.Get())
        SetTexts(*window);
    if (PrivacyWindowView* window = _landscapeWindow.Get())
        SetTexts(*window);
    SetIcon();
}

// Reads the consent state at the moment of the call. OnCreate is the only caller, so a state that
// changes while the popup is open does not alter its wording.
void PrivacyPolicyController::SetTexts(PrivacyWindowView& window)
{
    const PrivacyPolicyTexts& texts = *_privacyPolicyTexts;
    // Without a service both flags are false, which selects the default description.
    const bool tcfNeeded = _privacyPolicyService && _privacyPolicyService->IsTcfGdprNeeded();
    const bool accepted = _privacyPolicyService && _privacyPolicyService->IsGdprAccepted();
    window.HeaderText(texts.Header);
    // With TCF needed, a new player gets TcfDescription and one who accepted earlier gets
    // DefaultToTcfDescription. Without it, the earlier acceptance makes no difference.
    window.DescriptionText(tcfNeeded ? (accepted ? texts.DefaultToTcfDescription : texts.TcfDescription)
                                     : texts.DefaultDescription);
    window.PrivacyPolicyLinkText(texts.PrivacyPolicyLinkText);
    window.TermsLinkText(texts.TermsOfUseLinkText);
    window.AcceptText(texts.AcceptButton);
}

// The app icon from the settings takes precedence over _defaultIcon. Both windows share the one
// sprite, which is null when neither source supplies one.
void PrivacyPolicyController::SetIcon()
{
    std::shared_ptr<engine::Sprite> icon = _defaultIcon;
    if (const auto& texture = Tarvel::Settings().AppIconTexture())
        icon = engine::Sprite::Create(texture->Name(), texture->Path());  // the whole texture
    if (PrivacyWindowView* window = _portraitWindow.Get())
        window->SetAppIcon(icon);
    if (PrivacyWindowView* window = _landscapeWindow.Get())
        window->SetAppIcon(icon);
}

void PrivacyPolicyController::OnStart()
{
    UpdateView();
}

// The order matters: UpdatePopupRect measures the panel that UpdateSafeArea has just anchored, and
// the reverse would choose a window by the old width.
void PrivacyPolicyController::UpdateView()
{
    UpdateSafeArea();
    UpdatePopupRect();
}

// Turns the insets into fractions of the screen and uses them as anchors. A top inset of 120 on a
// height of 2400 gives 120 / 2400 = 0.05, so the upper anchor lands at 0.95.
void PrivacyPolicyController::UpdateSafeArea()
{
    engine::RectTransform* panel = _safeAreaRect.Get();
    if (!panel)
        return;
    const Insets insets = _screenUtility->GetScreenInsets();
    const auto screen = vendors::Natives::Screen();
    const float width = static_cast<float>(screen->Width());
    const float height = static_cast<float>(screen->Height());
    // Avoids dividing by zero; the panel keeps its previous anchors.
    if (width <= 0.0f || height <= 0.0f)
        return;
    // The absolute value makes the sign of an inset irrelevant.
    panel->SetAnchorMin({std::fabs(insets.Left / width), std::fabs(insets.Bottom / height)});
    panel->SetAnchorMax({1.0f - std::fabs(insets.Right / width), 1.0f - std::fabs(insets.Top / height)});
    // Offsets are cleared so that the anchors alone decide the panel's rectangle.
    panel->SetSizeDelta({0.0f, 0.0f});
    panel->SetAnchoredPosition({0.0f, 0.0f});
}

void PrivacyPolicyController::UpdatePopupRect()
{
    engine::RectTransform* panel = _safeAreaRect.Get();
    if (!panel)
        return;
    const float width = panel->Width();
    // The limit itself counts as landscape: with the default of 481, a width of 480 picks portrait
    // and 481 picks landscape.
    PrivacyWindowView* next =
        width >= static_cast<float>(_landscapeStartWidth) ? _landscapeWindow.Get() : _portraitWindow.Get();
    // With no window assigned for this width, the current one stays active and keeps its
    // listeners.
    if (!next)
        return;
    PrivacyWindowView* current = _currentActiveWindow.Get();
    // Only the size can have changed. Adding the listeners again would overwrite the stored ids
    // and leave the earlier callbacks registered.
    if (current == next)
    {
        next->UpdateViewSize();
        return;
    }
    // The first pass has no current window, so it hides nothing.
    if (current)
    {
        RemoveListeners(*current);
        current->Hide();
    }
    _currentActiveWindow = next;
    // Sized before it is shown, so that it does not appear with an outdated size.
    next->UpdateViewSize();
    next->Show();
    AddListeners(*next);
}

// There is one set of ids for both windows, so the previous window's listeners must be removed
// before this is called for another.
void PrivacyPolicyController::AddListeners(PrivacyWindowView& window)
{
    acceptListener_ = window.OnAcceptClicked().Add([this] { AcceptPrivatePolicy(); });
    privacyListener_ = window.OnPrivacyLinkClicked().Add(
        [this]
        {
            if (_privacyPolicyService)
                _privacyPolicyService->OpenPrivacyPolicyLink();
        });
    termsListener_ = window.OnTermsLinkClicked().Add(
        [this]
        {
            if (_privacyPolicyService)
                _privacyPolicyService->OpenTermsOfUseLink();
        });
}

// Must receive the window last given to AddListeners, since the stored ids belong to that window's
// events.
void PrivacyPolicyController::RemoveListeners(PrivacyWindowView& window)
{
    window.OnAcceptClicked().Remove(acceptListener_);
    window.OnPrivacyLinkClicked().Remove(privacyListener_);
    window.OnTermsLinkClicked().Remove(termsListener_);
}

// Records the general acceptance, then the TCF stage if it is still open.
// PrivacyPolicyService::ShowGdpr waits for both, so one tap on the button can end its wait.
void PrivacyPolicyController::AcceptPrivatePolicy()
{
    if (!_privacyPolicyService)
        return;
    _privacyPolicyService->AcceptPrivacyPolicy();
    if (_privacyPolicyService->IsTcfGdprNeeded())
        _privacyPolicyService->AcceptTcfPrivacyPolicy();
}

// Null until UpdatePopupRect has found a window to show.
PrivacyWindowView* PrivacyPolicyController::CurrentWindow() const
{
    return _currentActiveWindow.Get();
}

// The callbacks capture this, so they must not outlive the controller. The window is looked up
// again because it may already be gone.
void PrivacyPolicyController::OnDestroy()
{
    if (_screenOrientationService)
    {
        _screenOrientationService->OnOrientationChanged().Remove(orientationListener_);
        _screenOrientationService->OnScreenSizeChanged().Remove(sizeListener_);
    }
    if (PrivacyWindowView* window = _currentActiveWindow.Get())
        RemoveListeners(*window);
}

// Exposes the configurable fields by name. The private state is left out because it is filled at
// run time.
void PrivacyPolicyController::Reflect(engine::TypeBuilder<PrivacyPolicyController>& t)
{
    t.Name("tarvel::PrivacyPolicyController").Base<engine::Component>();
    t.Field("_safeAreaRect", &PrivacyPolicyController::_safeAreaRect);
    t.Field("_canvasScaler", &PrivacyPolicyController::_canvasScaler);
    t.Field("_landscapeStartWidth", &PrivacyPolicyController::_landscapeStartWidth);
    t.Field("_portraitWindow", &PrivacyPolicyController::_portraitWindow);
    t.Field("_landscapeWindow", &PrivacyPolicyController::_landscapeWindow);
    t.Field("_defaultIcon", &PrivacyPolicyController::_defaultIcon);
}

}  // namespace tarvel
