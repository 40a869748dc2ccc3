/*
 * Owns the platform watchdog, turns its JSON text into records and raises them as events. The
 * first checker in the process claims a static flag and creates the platform object. A later one
 * leaves anrChecker_ null, which makes its forwarding methods do nothing. Live reports and the one
 * stored from the previous session go through ParseReport, so bad text is logged and never reaches
 * a listener.
 */
#include "sdk/anrchecker/AnrChecker.h"

#include <exception>

#include "sdk/anrchecker/AnrCheckerAndroid.h"
#include "sdk/anrchecker/AnrCheckerData.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

std::atomic<bool> AnrChecker::_isInitialized = false;

AnrChecker::AnrChecker(const CheckerSettings& settings)
    : analyticsVerbosityLevel_(settings.AnalyticsVerbosityLevel())
{
    // exchange sets the flag and returns its old value in one step, so of two checkers constructed
    // at the same moment only one reads false and goes on.
    if (_isInitialized.exchange(true))
    {
        Tarvel::Logger().LogError(
            "[Anr Checker] One Anr Checker is already active. Please delete your existing initialization");
        return;
    }
    try
    {
        anrChecker_ = std::make_unique<AnrCheckerAndroid>(settings);
    }
    catch (...)
    {
        _isInitialized = false;  // nothing is watching: a later checker may try again
        throw;
    }
    anrChecker_->OnPossibleAnrDetected().Add([this](const std::string* text) { OnPossibleAnr(text); });
    anrChecker_->OnFalseAnrDetected().Add([this](const std::string* text) { OnFalseAnr(text); });
}

AnrChecker::~AnrChecker()
{
    // The platform side (and its watchdog thread) goes first, while the handlers can still run.
    anrChecker_.reset();
}

void AnrChecker::ResetForTests()
{
    // Clears just the flag: a checker that is still alive keeps its platform object and goes on
    // working.
    _isInitialized = false;
}

void AnrChecker::StartChecking()
{
    if (anrChecker_)
        anrChecker_->StartChecking();
}

void AnrChecker::StopChecking()
{
    if (anrChecker_)
        anrChecker_->StopChecking();
}

void AnrChecker::GenerateTestAnr()
{
    if (anrChecker_)
        anrChecker_->GenerateTestAnr();
}

void AnrChecker::SetStackTraceMaxLinesNumber(int lines)
{
    if (anrChecker_)
        anrChecker_->SetStackTraceMaxLinesNumber(lines);
}

void AnrChecker::SetLogAllThreads(bool logAllThreads)
{
    if (anrChecker_)
        anrChecker_->SetLogAllThreads(logAllThreads);
}

IAnrChecker::Report AnrChecker::ParseReport(const std::string* text)
{
    try
    {
        // Thrown inside the try so that missing text takes the same path as malformed JSON: one
        // logged error and a null report.
        if (!text)
            throw std::invalid_argument("the watchdog sent no report");
        return AnrCheckerData::Parse(*text);
    }
    catch (const std::exception& error)
    {
        Tarvel::Logger().LogError(std::string("Error parsing received ANR: ") + error.what());
        return nullptr;
    }
}

void AnrChecker::OnPossibleAnr(const std::string* text)
{
    // The raw text is logged before parsing, so it is kept even when no event follows. Null text
    // is logged as empty.
    Tarvel::Logger().LogInfo("[Anr Checker] PossibleAnrDetected. StackTrace: " +
                             (text ? *text : std::string()));
    if (Report report = ParseReport(text))
        possible_.Invoke(report);
}

void AnrChecker::OnFalseAnr(const std::string* text)
{
    Tarvel::Logger().LogInfo("[Anr Checker] FalseAnrDetected. StackTrace: " + (text ? *text : std::string()));
    if (Report report = ParseReport(text))
        falseAlarm_.Invoke(report);
}

bool AnrChecker::WasAnrInPreviousSession(Report& data)
{
    std::string text;
    if (!anrChecker_ || !anrChecker_->WasAnrInPreviousSession(text))
        return false;
    Report report = ParseReport(&text);
    if (!report)
        return false;
    // The caller's record is replaced only on success; each false return leaves it as it was.
    data = std::move(report);
    return true;
}

void AnrChecker::GenerateFalsePositiveEvents(std::string_view stackTrace)
{
    if (!anrChecker_)
        return;
    // The handlers take a pointer to std::string, so the view is copied once for both. The events
    // come in the order of a freeze that ended, possible and then false, on the calling thread.
    // Text that does not parse gives two logged errors and no event.
    const std::string text(stackTrace);
    OnPossibleAnr(&text);
    OnFalseAnr(&text);
}

}  // namespace tarvel
