// AdActionResultType: the outcome handed to every ad show, hide and event.
#pragma once

namespace engine
{
template <class E>
class EnumBuilder;
}  // namespace engine

namespace tarvel
{

enum class AdActionResultType : int
{
    Unknown = -1,
    Error = 0,
    Success = 1,
    Skip = 2,  // a rewarded video closed before it was fully watched
    NoInternet = 3,
    NotAvailable = 4,
};

void Reflect(engine::EnumBuilder<AdActionResultType>& e);

}  // namespace tarvel
