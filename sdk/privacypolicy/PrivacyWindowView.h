// PrivacyWindowView: one layout (portrait or landscape) of the privacy popup: its texts, icon and the
// accept and link buttons, sized relative to its own rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class PrivacyWindowView : public engine::Component
{
public:
    engine::Event<>& OnAcceptClicked() { return onAcceptClicked_; }
    engine::Event<>& OnPrivacyLinkClicked() { return onPrivacyLinkClicked_; }
    engine::Event<>& OnTermsLinkClicked() { return onTermsLinkClicked_; }

    void HeaderText(const std::string& text);
    void DescriptionText(const std::string& text);
    void PrivacyPolicyLinkText(const std::string& text);
    void TermsLinkText(const std::string& text);
    void AcceptText(const std::string& text);
    void SetAppIcon(std::shared_ptr<engine::Sprite> icon);
    // The popup panel takes the relative share of this window's rectangle, capped where a cap is set.
    void UpdateViewSize();

    void Show();
    void Hide();

    engine::Button* AcceptButton() const;
    engine::RectTransform* PopupRect() const;

    static void Reflect(engine::TypeBuilder<PrivacyWindowView>& t);

    int _maxHeight = 0;  // cap of the popup's height (canvas units); 0 leaves it uncapped
    engine::Ref<engine::Button> _acceptButton;
    engine::Ref<engine::Button> _privacyLinkButton;
    engine::Ref<engine::Button> _termsLinkButton;
    engine::Ref<engine::RectTransform> _popupRect;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Text> _privacyLinkText;
    engine::Ref<engine::Text> _termsLinkText;
    engine::Ref<engine::Text> _acceptButtonText;
    engine::Ref<engine::Image> _iconSource;
    float _widthRelativeToScreen = 0.8f;   // share of the window's width the popup takes
    float _heightRelativeToScreen = 0.8f;  // share of the window's height the popup takes
    int _maxWidth = 0;                     // cap of the popup's width (canvas units); 0 leaves it uncapped

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Event<> onAcceptClicked_;
    engine::Event<> onPrivacyLinkClicked_;
    engine::Event<> onTermsLinkClicked_;
    uint64_t acceptListener_ = 0;
    uint64_t privacyListener_ = 0;
    uint64_t termsListener_ = 0;
};

}  // namespace tarvel
