// IWebView: a web presenter that tells when its page view appears and goes (the ads hold banners and
// interstitials meanwhile).
#pragma once

#include "engine/core/Event.h"

namespace tarvel
{

class IWebView
{
public:
    virtual ~IWebView() = default;
    virtual engine::Event<>& OnShowed() = 0;
    virtual engine::Event<>& OnClosed() = 0;
};

}  // namespace tarvel
