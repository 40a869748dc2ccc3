// PurchaseEventsMask: which purchase reports a vendor's adapter sends.
#pragma once

namespace tarvel
{

enum class PurchaseEventsMask : int
{
    PurchaseClick = 1,
    PurchaseSuccess = 2,
    PurchaseFailed = 4,
};

constexpr PurchaseEventsMask operator|(PurchaseEventsMask a, PurchaseEventsMask b)
{
    return static_cast<PurchaseEventsMask>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(PurchaseEventsMask mask, PurchaseEventsMask flag)
{
    return (static_cast<int>(mask) & static_cast<int>(flag)) != 0;
}

}  // namespace tarvel
