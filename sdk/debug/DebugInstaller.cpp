#include "sdk/debug/DebugInstaller.h"

namespace tarvel
{

void DebugInstaller::Install() {}

}  // namespace tarvel
