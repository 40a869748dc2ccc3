// UrlOpeners: the URL opener in use; a recording stand-in by default, the desktop opener in a window.
#pragma once

#include <memory>

#include "vendors/platform/IUrlOpener.h"

namespace vendors
{

class UrlOpeners
{
public:
    static std::shared_ptr<IUrlOpener> Current();
    static void Install(std::shared_ptr<IUrlOpener> opener);  // null restores a fresh stand-in
};

}  // namespace vendors
