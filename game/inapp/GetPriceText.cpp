#include "game/inapp/GetPriceText.h"

#include <array>
#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/inapp/InAppController.h"
#include "game/inapp/InAppData.h"
#include "vendors/store/StoreStandIn.h"

namespace game
{

namespace
{
// The shortest text that reads back as the same float, with a point whatever the device language.
std::string ShortestText(float value)
{
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}
}  // namespace

void GetPriceText::Reflect(engine::TypeBuilder<GetPriceText>& t)
{
    t.Name("game::GetPriceText").Base<engine::Component>();
    t.Field("inApp", &GetPriceText::inApp).Tooltip("the catalogue entry whose price shows");
}

std::string GetPriceText::PriceText(const InAppData& entry)
{
    if (const auto product = vendors::StoreStandIn::Current()->Product(entry.ProductId))
    {
        std::string code = product->currencyCode;
        for (char& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return ShortestText(product->price) + " " + code;
    }
    return ShortestText(entry.PriceUSD) + " USD";
}

void GetPriceText::OnCreate()
{
    storeHook_ = InAppController::OnStoreStarted().Add([this] { refreshPending_ = true; });
}

void GetPriceText::OnDestroy()
{
    InAppController::OnStoreStarted().Remove(storeHook_);
}

void GetPriceText::OnEnable()
{
    Refresh();
}

void GetPriceText::OnLateUpdate()
{
    if (!refreshPending_)
        return;
    refreshPending_ = false;
    Refresh();
}

void GetPriceText::Refresh()
{
    if (!inApp)
        return;
    if (engine::Text* text = GetGameObject().GetComponent<engine::Text>())
        text->SetText(PriceText(*inApp));
}

}  // namespace game
