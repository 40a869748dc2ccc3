/*
 * Counts a warning in every mode, but logs it only when not quiet.
 */
#include "engine/data/WriteContext.h"

#include "engine/base/Log.h"

namespace engine
{

void WriteContext::Warning(std::string_view problem)
{
    ++warnings_;
    if (!quiet_)
        Log::Warning(Describe(problem));
}

}  // namespace engine
