// WebViews: makes the in-app web views; the stand-in by default, replaceable by tests.
#pragma once

#include <functional>
#include <memory>

#include "vendors/webview/IWebViewNative.h"

namespace vendors
{

class WebViews
{
public:
    using Factory = std::function<std::shared_ptr<IWebViewNative>()>;
    static std::shared_ptr<IWebViewNative> Create();
    static void SetFactory(Factory factory);  // empty restores the stand-in
};

}  // namespace vendors
