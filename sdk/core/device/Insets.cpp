/*
 * Formats the four insets as one line of text, clockwise from the top.
 */
#include "sdk/core/device/Insets.h"

#include "engine/base/TextFormat.h"

namespace tarvel
{

std::string Insets::ToString() const
{
    return engine::TextFormat::Format("Top: {0}, Right: {1}, Bottom: {2}, Left: {3}", Top, Right, Bottom,
                                      Left);
}

}  // namespace tarvel
