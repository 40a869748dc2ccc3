// TarvelDebug: the switch of the SDK's in-game debug panel. Off in every shipped build; a tester's build
// turns it on before the SDK's entry points run.
#pragma once

namespace tarvel
{

class TarvelDebug
{
public:
    static bool IsDebug();
    static void SetDebug(bool enabled);  // before the load-time entry points; tests reset it
};

}  // namespace tarvel
