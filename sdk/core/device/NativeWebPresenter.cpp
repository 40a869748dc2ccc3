#include "sdk/core/device/NativeWebPresenter.h"

#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void NativeWebPresenter::Show(std::string_view url)
{
    Tarvel::Logger().LogInfo("NativeWebPresenter: open " + std::string(url));
}

void NativeWebPresenter::Reflect(engine::TypeBuilder<NativeWebPresenter>& t)
{
    t.Name("tarvel::NativeWebPresenter").Base<engine::Component>();
}

}  // namespace tarvel
