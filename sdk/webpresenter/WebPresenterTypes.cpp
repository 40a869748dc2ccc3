#include "sdk/webpresenter/WebPresenterTypes.h"

#include "engine/data/TypeRegistry.h"
#include "sdk/webpresenter/InAppWebPresenter.h"

namespace tarvel
{

void RegisterWebPresenterTypes()
{
    engine::TypeRegistry::Register<InAppWebPresenter>();
}

}  // namespace tarvel
