/*
 * Raises the error count, then logs the problem with its location.
 */
#include "engine/data/ReadContext.h"

#include "engine/base/Log.h"

namespace engine
{

void ReadContext::Error(std::string_view problem)
{
    ++errors_;
    Log::Error(Describe(problem));
}

}  // namespace engine
