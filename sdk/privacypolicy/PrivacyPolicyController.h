// PrivacyPolicyController: the privacy popup's root: fits its panel to the safe area, picks the portrait
// or landscape window by the safe area's width, fills the texts once and accepts on "Continue".
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine
{
class CanvasScaler;
class RectTransform;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class IPrivacyPolicyService;
class IScreenOrientationService;
class PrivacyPolicyTexts;
class PrivacyWindowView;
class ScreenUtility;

class PrivacyPolicyController : public engine::Component
{
public:
    // The texts used when the settings carry none.
    static PrivacyPolicyTexts GetDefaultTexts();

    void UpdateView();
    void UpdateSafeArea();
    void UpdatePopupRect();
    void AcceptPrivatePolicy();

    PrivacyWindowView* CurrentWindow() const;

    static void Reflect(engine::TypeBuilder<PrivacyPolicyController>& t);

    engine::Ref<engine::RectTransform> _safeAreaRect;
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    int _landscapeStartWidth = 481;  // safe-area width (canvas units) from which the landscape window is used
    engine::Ref<PrivacyWindowView> _portraitWindow;
    engine::Ref<PrivacyWindowView> _landscapeWindow;
    std::shared_ptr<engine::Sprite> _defaultIcon;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SetTexts(PrivacyWindowView& window);
    void SetIcon();
    void AddListeners(PrivacyWindowView& window);
    void RemoveListeners(PrivacyWindowView& window);

    std::shared_ptr<IScreenOrientationService> _screenOrientationService;
    std::shared_ptr<IPrivacyPolicyService> _privacyPolicyService;
    std::shared_ptr<ScreenUtility> _screenUtility;
    std::shared_ptr<PrivacyPolicyTexts> _privacyPolicyTexts;
    engine::Ref<PrivacyWindowView> _currentActiveWindow;
    uint64_t orientationListener_ = 0;
    uint64_t sizeListener_ = 0;
    uint64_t acceptListener_ = 0;
    uint64_t privacyListener_ = 0;
    uint64_t termsListener_ = 0;
};

}  // namespace tarvel
