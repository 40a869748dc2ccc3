/*
 * Opens web pages outside the app: an address that passes the web-address check is logged and
 * given to the current URL opener, while any other is logged as an error and goes no further.
 */
#include "sdk/core/device/NativeWebPresenter.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/platform/UrlOpeners.h"
#include "vendors/platform/WebAddress.h"

namespace tarvel
{

void NativeWebPresenter::Show(std::string_view url)
{
    const std::string address(url);
    // Tested before the opener is called, so schemes such as tel: or file: do not reach the
    // system.
    if (!vendors::IsWebAddress(address))
    {
        Tarvel::Logger().LogError("NativeWebPresenter: refused to open '" + address +
                                  "': only http and https addresses are opened");
        return;
    }
    Tarvel::Logger().LogInfo("NativeWebPresenter: open " + address);
    vendors::UrlOpeners::Current()->Open(address);
}

void NativeWebPresenter::Reflect(engine::TypeBuilder<NativeWebPresenter>& t)
{
    t.Name("tarvel::NativeWebPresenter").Base<engine::Component>();
}

}  // namespace tarvel
