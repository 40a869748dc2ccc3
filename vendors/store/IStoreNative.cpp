/*
 * Builds the price label with to_chars, which ignores the locale, and falls back to "0" if the
 * conversion fails.
 */
#include "vendors/store/IStoreNative.h"

#include <array>
#include <cctype>
#include <charconv>

namespace vendors
{

std::string PriceText(const StoreProduct& product)
{
    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), product.price);
    std::string text = ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    text += ' ';
    // toupper is undefined for negative char values, hence the cast to unsigned char.
    for (char c : product.currencyCode)
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace vendors
