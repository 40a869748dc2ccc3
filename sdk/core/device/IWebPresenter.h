// IWebPresenter: opens a page for the player (in-app web view or the system browser).
#pragma once

#include <string_view>

namespace tarvel
{

class IWebPresenter
{
public:
    virtual ~IWebPresenter() = default;
    virtual void Show(std::string_view url) = 0;
};

}  // namespace tarvel
