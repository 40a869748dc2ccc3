/*
 * Wraps one window layout of the popup. Texts and icon pass straight through to the widgets, and
 * button clicks are raised again as the view's own events, so the controller can subscribe without
 * knowing the buttons. The view makes no consent decisions and does not choose when it is shown.
 * Widget references are optional: a missing one makes the matching step do nothing.
 */
#include "sdk/privacypolicy/PrivacyWindowView.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace tarvel
{

namespace
{

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* t = label.Get())
        t->SetText(text);
}

// Takes a share of the available length, limits it and drops the fraction. A length of 1001 with
// share 0.5 gives 500; a cap of 400 lowers that to 400, while a cap of 0 or less means no limit.
int Sized(float available, float share, int cap)
{
    float size = available * share;
    if (cap > 0 && size > static_cast<float>(cap))
        size = static_cast<float>(cap);
    return static_cast<int>(size);
}

}  // namespace

// Each listener only forwards the click. The ids are stored for OnDestroy, which needs them to
// remove exactly these listeners.
void PrivacyWindowView::OnCreate()
{
    if (engine::Button* b = _acceptButton.Get())
        acceptListener_ = b->onClick.AddListener([this] { onAcceptClicked_.Invoke(); });
    if (engine::Button* b = _privacyLinkButton.Get())
        privacyListener_ = b->onClick.AddListener([this] { onPrivacyLinkClicked_.Invoke(); });
    if (engine::Button* b = _termsLinkButton.Get())
        termsListener_ = b->onClick.AddListener([this] { onTermsLinkClicked_.Invoke(); });
}

// The listeners capture this, so they must go before the view does, as a button may live longer
// than this component.
void PrivacyWindowView::OnDestroy()
{
    if (engine::Button* b = _acceptButton.Get())
        b->onClick.RemoveListener(acceptListener_);
    if (engine::Button* b = _privacyLinkButton.Get())
        b->onClick.RemoveListener(privacyListener_);
    if (engine::Button* b = _termsLinkButton.Get())
        b->onClick.RemoveListener(termsListener_);
}

void PrivacyWindowView::HeaderText(const std::string& text)
{
    SetText(_headerText, text);
}
void PrivacyWindowView::DescriptionText(const std::string& text)
{
    SetText(_descriptionText, text);
}
void PrivacyWindowView::PrivacyPolicyLinkText(const std::string& text)
{
    SetText(_privacyLinkText, text);
}
void PrivacyWindowView::TermsLinkText(const std::string& text)
{
    SetText(_termsLinkText, text);
}
void PrivacyWindowView::AcceptText(const std::string& text)
{
    SetText(_acceptButtonText, text);
}

// A null icon is assigned as well and replaces the earlier sprite.
void PrivacyWindowView::SetAppIcon(std::shared_ptr<engine::Sprite> icon)
{
    if (engine::Image* image = _iconSource.Get())
        image->sprite = std::move(icon);
}

// Measures this object's own rectangle, not the screen, so the controller must anchor the
// safe-area panel first. It is also called before Show, and so has to work while the object is
// inactive.
void PrivacyWindowView::UpdateViewSize()
{
    auto* own = GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* popup = _popupRect.Get();
    // With either rectangle missing, the popup keeps the size it had.
    if (!own || !popup)
        return;
    const int width = Sized(own->Width(), _widthRelativeToScreen, _maxWidth);
    const int height = Sized(own->Height(), _heightRelativeToScreen, _maxHeight);
    popup->SetSizeDelta({static_cast<float>(width), static_cast<float>(height)});
}

void PrivacyWindowView::Show()
{
    GetGameObject().SetActive(true);
}

void PrivacyWindowView::Hide()
{
    GetGameObject().SetActive(false);
}

// Null when no button is assigned, so callers must check.
engine::Button* PrivacyWindowView::AcceptButton() const
{
    return _acceptButton.Get();
}

engine::RectTransform* PrivacyWindowView::PopupRect() const
{
    return _popupRect.Get();
}

void PrivacyWindowView::Reflect(engine::TypeBuilder<PrivacyWindowView>& t)
{
    t.Name("tarvel::PrivacyWindowView").Base<engine::Component>();
    t.Field("_maxHeight", &PrivacyWindowView::_maxHeight);
    t.Field("_acceptButton", &PrivacyWindowView::_acceptButton);
    t.Field("_privacyLinkButton", &PrivacyWindowView::_privacyLinkButton);
    t.Field("_termsLinkButton", &PrivacyWindowView::_termsLinkButton);
    t.Field("_popupRect", &PrivacyWindowView::_popupRect);
    t.Field("_headerText", &PrivacyWindowView::_headerText);
    t.Field("_descriptionText", &PrivacyWindowView::_descriptionText);
    t.Field("_privacyLinkText", &PrivacyWindowView::_privacyLinkText);
    t.Field("_termsLinkText", &PrivacyWindowView::_termsLinkText);
    t.Field("_acceptButtonText", &PrivacyWindowView::_acceptButtonText);
    t.Field("_iconSource", &PrivacyWindowView::_iconSource);
    // The shares are declared as fractions from 0 to 1, where 1 stands for the full length of the
    // view's own rectangle before the cap applies.
    t.Field("_widthRelativeToScreen", &PrivacyWindowView::_widthRelativeToScreen).Range(0, 1);
    t.Field("_heightRelativeToScreen", &PrivacyWindowView::_heightRelativeToScreen).Range(0, 1);
    t.Field("_maxWidth", &PrivacyWindowView::_maxWidth);
}

}  // namespace tarvel
