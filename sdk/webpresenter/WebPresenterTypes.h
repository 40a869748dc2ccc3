// WebPresenterTypes: registers the web presenter module's types.
#pragma once

namespace tarvel
{

void RegisterWebPresenterTypes();

}  // namespace tarvel
