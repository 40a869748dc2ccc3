// TextLocalizer: shows the translation of its key in the text label on its object, following language
// changes while enabled.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine
{
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class ILocalizationManager;

class TextLocalizer : public engine::Component
{
public:
    const std::string& TextKey() const { return textKey_; }
    void SetTextKey(std::string textKey) { textKey_ = std::move(textKey); }

    // Shows the key's translation; a blank translation leaves the label's text as it is.
    void UpdateText();

    static void Reflect(engine::TypeBuilder<TextLocalizer>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ILocalizationManager* LocalizationManager();

    std::string textKey_;
    engine::Ref<engine::Text> textComponent_;
    std::shared_ptr<ILocalizationManager> localizationManager_;  // resolved on first use
    engine::ListenerId languageListener_ = 0;                    // 0 while not following
};

}  // namespace tarvel
