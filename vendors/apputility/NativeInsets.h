// NativeInsets: the insets object the native screen utility returns (int fields "top", "right", "bottom",
// "left").
#pragma once

namespace vendors
{

struct NativeInsets
{
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    bool operator==(const NativeInsets&) const = default;
};

}  // namespace vendors
