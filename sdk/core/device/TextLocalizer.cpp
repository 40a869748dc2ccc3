/*
 * Ties a text label to the localization manager. Enabling shows the current translation and then
 * subscribes to language changes; disabling unsubscribes, and the next enable catches up on
 * changes made meanwhile. Setting a new key does not refresh the label by itself, so UpdateText
 * has to follow.
 */
#include "sdk/core/device/TextLocalizer.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/ILocalizationManager.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

}  // namespace

void TextLocalizer::OnCreate()
{
    textComponent_ = GetComponent<engine::Text>();
    if (!textComponent_)
    {
        Tarvel::Logger().LogWarning("TextLocalizer on " + Name() + " has no text label");
    }
}

ILocalizationManager* TextLocalizer::LocalizationManager()
{
    // A failed lookup leaves the pointer empty, so the next call tries again.
    if (!localizationManager_)
    {
        localizationManager_ = Tarvel::ServiceLocator().Resolve<ILocalizationManager>();
    }
    return localizationManager_.get();
}

void TextLocalizer::OnEnable()
{
    UpdateText();
    ILocalizationManager* manager = LocalizationManager();
    // A non-zero id means already subscribed, which prevents a second listener.
    if (manager && languageListener_ == 0)
    {
        // The listener captures this, so OnDisable has to remove it before the component goes
        // away.
        languageListener_ = manager->OnLanguageChanged().Add([this](Language) { UpdateText(); });
    }
}

void TextLocalizer::OnDisable()
{
    // Uses the stored manager, not a new lookup, because the id belongs to the event that issued
    // it.
    if (languageListener_ != 0 && localizationManager_)
    {
        localizationManager_->OnLanguageChanged().Remove(languageListener_);
    }
    languageListener_ = 0;
}

void TextLocalizer::UpdateText()
{
    ILocalizationManager* manager = LocalizationManager();
    if (!textComponent_ || !manager)
    {
        return;
    }
    std::string translation = manager->Translate(textKey_);
    // Translate returns an empty string for an unknown key, and the label then keeps its earlier
    // text.
    if (!IsBlank(translation))
    {
        textComponent_->SetText(std::move(translation));
    }
}

void TextLocalizer::Reflect(engine::TypeBuilder<TextLocalizer>& t)
{
    t.Name("tarvel::TextLocalizer").Base<engine::Component>().Requires<engine::Text>();
    t.Field("_textKey", &TextLocalizer::textKey_).Tooltip("key of the translated text");
}

}  // namespace tarvel
