/*
 * Keeps a trace of SDK calls and plays out initialisation. With autoAnswer on, Init completes
 * before it returns; otherwise it holds the callback for AnswerInit, which decides the result. The
 * remaining recorded calls do not check whether Init has run.
 */
#include "vendors/facebook/FacebookSdkStandIn.h"

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{

std::string Options(const std::vector<std::string>& options, int country, int state)
{
    std::string text = "[";
    // The comma depends on the index, not on the text so far, so an empty first option still
    // shows: "" and "a" give [,a].
    for (std::size_t i = 0; i < options.size(); ++i)
        text += (i ? "," : "") + options[i];
    return text + "], " + std::to_string(country) + ", " + std::to_string(state);
}

}  // namespace

void FacebookSdkStandIn::Init(std::function<void()> onInitComplete)
{
    calls.Record("Init");
    EventJournal::Append("Facebook", "Init");
    if (autoAnswer)
    {
        // Set before the callback, which may ask IsInitialized() straight away.
        initialized_ = true;
        if (onInitComplete)
            onInitComplete();
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    onInit_ = std::move(onInitComplete);
}

bool FacebookSdkStandIn::AnswerInit(bool initialized)
{
    std::function<void()> callback;
    {
        // The lock covers only the move. std::mutex is not recursive, so a callback that called
        // Init again under it could deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        callback = std::move(onInit_);
    }
    // Also the result when Init was given an empty callback; initialized_ then keeps its value.
    if (!callback)
        return false;
    initialized_ = initialized;
    // Runs for a failed initialisation too, so the callback has to ask IsInitialized() for the
    // outcome.
    callback();
    return true;
}

void FacebookSdkStandIn::ActivateApp()
{
    calls.Record("ActivateApp");
    EventJournal::Append("Facebook", "ActivateApp");
}

void FacebookSdkStandIn::SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                                  int state)
{
    calls.Record("SetDataProcessingOptions(" + Options(options, country, state) + ")");
    EventJournal::Append("Facebook", "SetDataProcessingOptions",
                         {{"options", options}, {"country", country}, {"state", state}});
}

void FacebookSdkStandIn::SetAdvertiserTrackingEnabled(bool enabled)
{
    calls.Record(std::string("SetAdvertiserTrackingEnabled(") + (enabled ? "true" : "false") + ")");
    EventJournal::Append("Facebook", "SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
}

void FacebookSdkStandIn::SetAdvertiserIDCollectionEnabled(bool enabled)
{
    calls.Record(std::string("SetAdvertiserIDCollectionEnabled(") + (enabled ? "true" : "false") + ")");
    EventJournal::Append("Facebook", "SetAdvertiserIDCollectionEnabled", {{"enabled", enabled}});
}

}  // namespace vendors
