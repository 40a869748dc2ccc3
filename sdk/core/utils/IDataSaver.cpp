/*
 * Reports a stored value that could not be read as a logged error that quotes the key and gives
 * the reason.
 */
#include "sdk/core/utils/IDataSaver.h"

#include <string>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void IDataSaver::LogUnreadable(std::string_view prefKey, std::string_view reason)
{
    Tarvel::Logger().LogError("DataSaver: stored value of \"" + std::string(prefKey) +
                              "\" cannot be read: " + std::string(reason));
}

}  // namespace tarvel
