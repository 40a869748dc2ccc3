/*
 * Plays back a text script of input and checks, one step at a time, as an input backend. Parse
 * turns the lines into steps before anything runs, and the first bad line ends the runner. After
 * Start, each Poll lets RunStep work on the current step: false keeps it for the next Poll, true
 * moves on within the same one. A step's progress lives in phase_, elapsed_ and frameCount_, which
 * Poll resets between steps. A failure or the quit step sets finished_, after which Poll does
 * nothing; a failure also leaves its text in error_.
 */
#include "engine/session/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine
{

namespace
{

constexpr float kDefaultTimeout = 10.0f;
constexpr float kCentredTolerance = 2.0f;  // pixels a centred row may be off
constexpr float kMaxSeconds = 86400.0f;    // a day: beyond it frame times stop adding up in a float
constexpr float kMaxCoordinate = 1.0e6f;   // pixels, far past any screen edge
// The largest 32-bit int, so a count that passes this limit can be cast to int.
constexpr double kMaxFrames = 2147483647.0;

// Strips the carriage return too, so scripts with Windows line ends parse the same; a blank text
// gives an empty string.
std::string Trim(std::string_view text)
{
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    const size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(begin, end - begin + 1));
}

// Words separated by blanks; a double-quoted word may hold blanks.
bool Split(const std::string& text, std::vector<std::string>& words)
{
    words.clear();
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] == ' ' || text[i] == '\t')
        {
            ++i;
            continue;
        }
        // A quote opens a quoted word only at the start of a word; inside an unquoted word it is
        // an ordinary character. The line tap "Main Menu/Play" gives the two words tap and Main
        // Menu/Play.
        if (text[i] == '"')
        {
            const size_t close = text.find('"', i + 1);
            if (close == std::string::npos)
                return false;
            words.push_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    return true;
}

// Accepts a word only when the whole of it is a finite number: "5s" fails because from_chars stops
// before the s, and "inf" parses but fails the isfinite test.
template <class T>
bool Number(const std::string& word, T& out)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// Empty when every value lies in [low, high], else the message for the first that does not.
std::string OutOfRange(std::initializer_list<float> values, float low, float high, const char* unit)
{
    // The test is written as a negation so that NaN fails it as well. For "wait -1" the message
    // reads "-1 is out of range (0 to 86400 seconds)".
    for (const float v : values)
        if (!(v >= low && v <= high))
        {
            std::ostringstream out;
            out << v << " is out of range (" << low << " to " << high << " " << unit << ")";
            return out.str();
        }
    return {};
}

// Words from `first` on joined by blanks (a path with blanks in it may be written unquoted).
std::string Join(const std::vector<std::string>& words, size_t first, size_t last)
{
    // Split has dropped the blanks, so a run of several in an unquoted path comes back as one;
    // such a path has to be quoted.
    std::string out;
    for (size_t i = first; i < last; ++i)
        out += (i > first ? " " : "") + words[i];
    return out;
}

// The object at a path, inactive ones included (for telling "inactive" from "missing").
GameObject* FindIncludingInactive(const std::string& path)
{
    std::string first = path;
    std::string rest;
    bool anchored = false;
    // A leading slash ties the first name to an object without a parent. "/Canvas/Menu/Play"
    // becomes first "Canvas" and rest "Menu/Play", and rest is then looked up below each match.
    if (!first.empty() && first[0] == '/')
    {
        anchored = true;
        first.erase(0, 1);
    }
    if (const size_t slash = first.find('/'); slash != std::string::npos)
    {
        rest = first.substr(slash + 1);
        first.resize(slash);
    }
    GameObject* found = nullptr;
    GameObject::ForEachLoadedObject(
        true,
        [&](GameObject& o)
        {
            // Several objects may share the first name, so the search goes on past one that has no
            // such child and stops taking matches after the first hit.
            if (found || o.IsPendingDestroy() || o.Name() != first || (anchored && o.GetTransform().Parent()))
                return;
            if (rest.empty())
                found = &o;
            else if (Transform* t = o.GetTransform().Find(rest))
                found = &t->GetGameObject();
        });
    return found;
}

std::string PathOf(const GameObject& object)
{
    // Built from the object upwards, each parent's name being put in front, so the result starts
    // at the root and has no leading slash.
    std::string path = object.Name();
    for (Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

std::string PointText(const Vector2& p)
{
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}

// A box as its corners, rounded to whole pixels: enough to see by how much two boxes meet.
std::string BoxText(const Rect& box)
{
    return PointText({std::round(box.XMin()), std::round(box.YMin())}) + "-" +
           PointText({std::round(box.XMax()), std::round(box.YMax())});
}

}  // namespace

// Never returns null: when parsing fails, the runner comes back already finished with its error
// set, so Parse's own result is not needed here.
std::unique_ptr<ScriptRunner> ScriptRunner::FromText(std::string_view text, std::string sourceName)
{
    std::unique_ptr<ScriptRunner> runner(new ScriptRunner());
    runner->source_ = std::move(sourceName);
    runner->Parse(text);
    return runner;
}

// A file that cannot be opened also gives a finished runner with an error, so callers handle it
// the same way as a bad script.
std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::unique_ptr<ScriptRunner> runner(new ScriptRunner());
        runner->source_ = path;
        runner->error_ = path + ": cannot open the script";
        runner->finished_ = true;
        Log::Error(runner->error_);
        return runner;
    }
    std::stringstream content;
    content << file.rdbuf();
    return FromText(content.str(), path);
}

// Start gave Input a bare pointer to this object, so it has to be taken back before the object
// goes away.
ScriptRunner::~ScriptRunner()
{
    if (registered_)
        Input::RemoveBackend(this);
}

// Reads the script line by line and stops at the first bad line. Steps parsed before it stay in
// steps_ but do not run, because Fail has set finished_.
bool ScriptRunner::Parse(std::string_view text)
{
    int lineNumber = 0;
    size_t pos = 0;
    // The <= lets a last line without a newline through; its end is the text's size, which puts
    // pos one past it and ends the loop.
    while (pos <= text.size())
    {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        // A # starts a comment only at the start of the line or after a blank, so a name such as
        // Row#2 stays whole.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            {
                line.resize(i);
                break;
            }
        line = Trim(line);
        if (line.empty())
            continue;
        Step step;
        // Set before any check, because Fail builds its message from the step's line and text.
        step.line = lineNumber;
        step.text = line;
        std::vector<std::string> w;
        auto bad = [&](const std::string& why)
        {
            Fail(step, why);
            return false;
        };
        if (!Split(line, w))
            return bad("unclosed quote");
        // The line is not empty after trimming, so a successful Split has yielded at least one
        // word.
        const std::string& verb = w[0];
        const size_t n = w.size();
        if (verb == "tap")
        {
            if (n < 2)
                return bad("tap needs an object path");
            step.kind = Kind::Tap;
            step.path = Join(w, 1, n);
        }
        else if (verb == "drag")
        {
            float v[5];
            // The form with five numbers is tried first. "drag Menu 1 300 200 0.5" has six words
            // too, but "Menu" is no number, so it falls to the next branch, which takes the last
            // three words as numbers and "Menu 1" as the path.
            if (n == 6 && Number(w[1], v[0]) && Number(w[2], v[1]) && Number(w[3], v[2]) &&
                Number(w[4], v[3]) && Number(w[5], v[4]))
            {
                step.kind = Kind::DragPoints;
                step.from = {v[0], v[1]};
                step.to = {v[2], v[3]};
                step.seconds = v[4];
            }
            else if (n >= 5 && Number(w[n - 3], v[0]) && Number(w[n - 2], v[1]) && Number(w[n - 1], v[2]))
            {
                // Only the end point is known here; the start is the widget's centre, found when
                // the step runs.
                step.kind = Kind::DragWidget;
                step.path = Join(w, 1, n - 3);
                step.to = {v[0], v[1]};
                step.seconds = v[2];
            }
            else
                return bad("drag needs X1 Y1 X2 Y2 SECONDS or PATH X2 Y2 SECONDS");
            if (std::string why = OutOfRange({step.from.x, step.from.y, step.to.x, step.to.y},
                                             -kMaxCoordinate, kMaxCoordinate, "pixels");
                !why.empty())
                return bad(why);
            if (std::string why = OutOfRange({step.seconds}, 0, kMaxSeconds, "seconds"); !why.empty())
                return bad(why);
        }
        else if (verb == "key")
        {
            std::optional<Key> key = n == 3 ? KeyFromName(w[1]) : std::nullopt;
            // The word count is tested again before w[2] is read; an unknown name is reported only
            // after the form and the seconds have passed.
            if (n != 3 || !Number(w[2], step.seconds))
                return bad("key needs NAME SECONDS");
            if (std::string why = OutOfRange({step.seconds}, 0, kMaxSeconds, "seconds"); !why.empty())
                return bad(why);
            if (!key)
                return bad("unknown key '" + w[1] + "'");
            step.kind = Kind::Key;
            step.key = *key;
        }
        else if (verb == "wait")
        {
            if (n != 2 || !Number(w[1], step.seconds))
                return bad("wait needs SECONDS");
            if (std::string why = OutOfRange({step.seconds}, 0, kMaxSeconds, "seconds"); !why.empty())
                return bad(why);
            step.kind = Kind::Wait;
        }
        else if (verb == "stall")
        {
            if (n != 2 || !Number(w[1], step.seconds) || step.seconds < 0)
                return bad("stall needs SECONDS");
            step.kind = Kind::Stall;
        }
        else if (verb == "frames")
        {
            // Read as a double because a float cannot hold every whole number up to the limit.
            // Forms such as "3.0" or "1e3" pass as well, since only the value has to be whole.
            double frames = 0;
            if (n != 2 || !Number(w[1], frames) || frames != std::floor(frames))
                return bad("frames needs a whole number");
            if (!(frames >= 0 && frames <= kMaxFrames))
                return bad(w[1] + " is out of range (0 to 2147483647 frames)");
            step.kind = Kind::Frames;
            step.frames = static_cast<int>(frames);
        }
        else if (verb == "until")
        {
            if (n < 3 || (w[1] != "active" && w[1] != "inactive"))
                return bad("until needs 'active PATH [TIMEOUT]' or 'inactive PATH [TIMEOUT]'");
            step.kind = w[1] == "active" ? Kind::UntilActive : Kind::UntilInactive;
            step.seconds = kDefaultTimeout;
            float timeout = 0;
            // A number in last place is taken as the timeout when a path word stands before it.
            // "until active Row 2" waits 2 seconds for "Row"; with "Row 2" in quotes there are
            // only three words, so the path stays whole and the default timeout applies.
            if (n >= 4 && Number(w[n - 1], timeout))
            {
                if (std::string why = OutOfRange({timeout}, 0, kMaxSeconds, "seconds"); !why.empty())
                    return bad(why);
                step.seconds = timeout;
                step.path = Join(w, 2, n - 1);
            }
            else
                step.path = Join(w, 2, n);
        }
        else if (verb == "screenshot")
        {
            if (n < 2)
                return bad("screenshot needs a file name");
            step.kind = Kind::Screenshot;
            step.path = Join(w, 1, n);
        }
        else if (verb == "apart")
        {
            if (n < 3)
                return bad("apart needs two or more paths");
            step.kind = Kind::Apart;
            // Each word is a path of its own here and nothing is joined, so a path with blanks
            // needs quotes.
            step.paths.assign(w.begin() + 1, w.end());
        }
        else if (verb == "centred")
        {
            if (n < 2)
                return bad("centred needs a path");
            step.kind = Kind::Centred;
            step.path = Join(w, 1, n);
        }
        else if (verb == "quit")
        {
            if (n != 1)
                return bad("quit takes nothing after it");
            step.kind = Kind::Quit;
        }
        else
            return bad("unknown step '" + verb + "'");
        steps_.push_back(std::move(step));
    }
    return true;
}

// May be called again without adding the backend twice. Until it has been called, Poll leaves the
// input alone.
void ScriptRunner::Start()
{
    if (!registered_)
    {
        Input::AddBackend(this);
        registered_ = true;
    }
    started_ = true;
    if (!finished_)
        Log::Info(source_ + ": " + std::to_string(steps_.size()) + " steps");
}

// Lines count from 1, so 0 can mean that no step is left. After a step fails while running,
// current_ still points at it and this gives its line.
int ScriptRunner::CurrentLine() const
{
    return current_ < steps_.size() ? steps_[current_].line : 0;
}

// Joins source, line, step and reason, as in "demo.txt:3: wait x: wait needs SECONDS", and ends
// the run. Callers must still return false themselves, so that Poll does not step past the failed
// step.
void ScriptRunner::Fail(const Step& step, const std::string& message)
{
    error_ = source_ + ":" + std::to_string(step.line) + ": " + step.text + ": " + message;
    Log::Error(error_);
    Finish();
}

void ScriptRunner::Finish()
{
    finished_ = true;
}

// Finds the point to press for a widget and checks that a press there would reach it. On false the
// step has already been failed, so the caller only has to return.
bool ScriptRunner::ResolveWidget(const Step& step, Vector2& centre)
{
    GameObject* object = GameObject::Find(step.path);
    if (!object)
    {
        // The first search sees active objects only; this second one just picks the clearer
        // message.
        GameObject* hidden = FindIncludingInactive(step.path);
        Fail(step, hidden ? "the object is inactive" : "no such object");
        return false;
    }
    RectTransform* rect = object->GetComponent<RectTransform>();
    if (!rect)
    {
        Fail(step, "the object is not a UI widget (no RectTransform)");
        return false;
    }
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their average is the middle: (100, 50) and
    // (300, 90) give (200, 70).
    centre = Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    GameObject* top = EventSystem::ObjectAt(centre);
    if (!top)
    {
        Fail(step, "nothing takes pointer events at " + PointText(centre) +
                       " (no raycast target there, or its canvas has no GraphicRaycaster)");
        return false;
    }
    // The topmost hit may be a part of the widget, such as the label on a button, so an object
    // below it in the hierarchy counts as the widget.
    if (!top->GetTransform().IsChildOf(object->GetTransform()))
    {
        Fail(step, "the widget is covered by '" + PathOf(*top) + "' at " + PointText(centre));
        return false;
    }
    // Only a warning: the function still returns true and the press is sent.
    if (Selectable* s = object->GetComponent<Selectable>(); s && !s->IsInteractable())
        Log::Warning(source_ + ":" + std::to_string(step.line) + ": '" + step.path +
                     "' is not interactable; the tap will do nothing");
    return true;
}

void ScriptRunner::Poll(InputState& state)
{
    if (!started_ || finished_)
        return;
    // The frame in which a step begins is not counted, since its time passed before the step did
    // anything.
    if (phase_ > 0)
        elapsed_ += Time::UnscaledDeltaTime();
    // Steps that complete at once run one after another within a single Poll; the loop is left as
    // soon as one has to wait or fails.
    while (!finished_ && current_ < steps_.size())
    {
        Step& step = steps_[current_];
        // RunStep raises phase_ for a step that has to wait, so each step is announced once and
        // not on every frame.
        if (phase_ == 0)
            Log::Info(source_ + ":" + std::to_string(step.line) + ": " + step.text);
        if (!RunStep(step, state))
            return;
        // All progress is cleared together, or the next step would begin in the middle of its
        // phases or with time already used up.
        ++current_;
        phase_ = 0;
        elapsed_ = 0.0f;
        frameCount_ = 0;
    }
    if (!finished_)
    {
        Log::Info(source_ + ": done");
        Finish();
    }
}

// A route, when set, takes the event instead of the input state; the two are not both told.
void ScriptRunner::MovePointer(InputState& state, Vector2 at)
{
    if (route_.pointerMove)
        route_.pointerMove(at);
    else
        state.InjectMousePosition(at);
}

void ScriptRunner::PressPointer(InputState& state, Vector2 at, bool down)
{
    if (route_.pointerButton)
        route_.pointerButton(at, down);
    else
    {
        // The position goes in before the button, so that the press or release belongs to this
        // point and not to the previous one.
        state.InjectMousePosition(at);
        state.InjectMouseButton(0, down);
    }
}

void ScriptRunner::PressKey(InputState& state, Key key, bool down)
{
    if (route_.key)
        route_.key(key, down);
    else
        state.InjectKey(key, down);
}

// Does one frame's work for the step. True means it is complete; false means it needs another
// frame or has ended the run, and Poll tells these apart by finished_.
bool ScriptRunner::RunStep(Step& step, InputState& state)
{
    switch (step.kind)
    {
        case Kind::Tap:
        case Kind::DragPoints:
        case Kind::DragWidget:
        {
            // Press, move over the duration, release, then one quiet frame so the next step's press
            // cannot fall into the release's frame.
            if (phase_ == 0)
            {
                // The widget is looked up now and not in Parse, because earlier steps may have
                // created, shown or moved it.
                if (step.kind != Kind::DragPoints && !ResolveWidget(step, step.from))
                    return false;
                if (step.kind == Kind::Tap)
                    step.to = step.from;
                PressPointer(state, step.from, true);
                phase_ = 1;
                return false;
            }
            if (phase_ == 1)
            {
                // A duration of zero goes straight to 1 and avoids a division by zero. With 1
                // second and frames of 0.25, t runs 0.25, 0.5, 0.75, 1, and fmin holds it at 1
                // when a long frame overshoots.
                const float t = step.seconds > 0 ? std::fmin(elapsed_ / step.seconds, 1.0f) : 1.0f;
                const Vector2 at = Vector2::LerpUnclamped(step.from, step.to, t);
                MovePointer(state, at);
                if (t >= 1.0f)
                {
                    // The release happens at the end point, in the same frame as the last move.
                    // Phase 2 then holds the step until the next Poll.
                    PressPointer(state, at, false);
                    phase_ = 2;
                }
                return false;
            }
            return true;
        }
        case Kind::Key:
            if (phase_ == 0)
            {
                PressKey(state, step.key, true);
                phase_ = 1;
                return false;
            }
            if (phase_ == 1)
            {
                // The key goes down in one Poll and can come up in the next at the earliest, so a
                // press of zero seconds is still seen as down for a frame. The release is followed
                // by the same quiet frame as for the pointer.
                if (elapsed_ >= step.seconds)
                {
                    PressKey(state, step.key, false);
                    phase_ = 2;
                }
                return false;
            }
            return true;
        case Kind::Wait:
            if (phase_ == 0)
            {
                phase_ = 1;
                // A wait of zero is complete at once and lets the next step start in this same
                // Poll.
                return step.seconds <= 0;
            }
            return elapsed_ >= step.seconds;
        case Kind::Frames:
            if (phase_ == 0)
            {
                phase_ = 1;
                return step.frames <= 0;
            }
            // The Poll that begins the step is not counted: "frames 3" returns false there, then
            // counts 1, 2 and 3, so the next step starts three Polls later.
            return ++frameCount_ >= step.frames;
        case Kind::UntilActive:
        case Kind::UntilInactive:
        {
            // Lets elapsed_ run from the next Poll on and keeps the step from being logged again.
            phase_ = 1;
            GameObject* object = GameObject::Find(step.path);  // active objects only
            // Find returns null for a missing object as well as for an inactive one, so "until
            // inactive" is also met by an object that does not exist.
            const bool wanted = step.kind == Kind::UntilActive ? object != nullptr : object == nullptr;
            // Tested before the timeout, so a change in the very last frame still counts, and a
            // timeout of 0 allows exactly one look.
            if (wanted)
                return true;
            if (elapsed_ >= step.seconds)
            {
                std::ostringstream why;
                why << "timed out after " << step.seconds << " s; ";
                if (step.kind == Kind::UntilActive)
                    why << (FindIncludingInactive(step.path) ? "the object exists but is inactive"
                                                             : "no such object");
                else
                    why << "the object is still active";
                Fail(step, why.str());
            }
            return false;
        }
        case Kind::Screenshot:
            // Without a screenshot hook the step passes, so the same script can run where nothing
            // is drawn; a hook that reports failure ends the run.
            if (!screenshot_)
            {
                Log::Info(source_ + ":" + std::to_string(step.line) + ": no renderer, screenshot '" +
                          step.path + "' skipped");
                return true;
            }
            if (!screenshot_(step.path))
            {
                Fail(step, "the screenshot could not be saved");
                return false;
            }
            return true;
        case Kind::Stall:
            Log::Info(source_ + ":" + std::to_string(step.line) + ": stalling the main thread");
            // Blocks the thread that called Poll, so the frame cannot go on until the sleep is
            // over; the step is then complete.
            std::this_thread::sleep_for(std::chrono::duration<double>(step.seconds));
            return true;
        case Kind::Apart:
        {
            // Boxes inside the screen and clear of each other: what a player can read.
            std::vector<std::pair<std::string, Rect>> boxes;
            const Rect screen(0.0f, 0.0f, static_cast<float>(state.ScreenWidth()),
                              static_cast<float>(state.ScreenHeight()));
            for (const std::string& path : step.paths)
            {
                GameObject* object = GameObject::Find(path);
                if (!object)
                {
                    Fail(step, path + " is not active");
                    return false;
                }
                RectTransform* rect = object->GetComponent<RectTransform>();
                Rect box;
                if (!rect)
                {
                    // A scene object: what the camera shows of it, part of which may lie past the edges.
                    if (!objectRect_)
                    {
                        Fail(step, path + " has no rectangle (no hook tells where scene objects show)");
                        return false;
                    }
                    if (!objectRect_(*object, box))
                    {
                        Fail(step, path + " does not show on the screen");
                        return false;
                    }
                    // Cuts the box down to its visible part. One from x = -20 to 30 becomes 0 to
                    // 30; one from -50 to -10 becomes 0 to -10, whose negative width shows that it
                    // lies outside.
                    box = Rect::MinMaxRect(
                        std::max(box.XMin(), screen.XMin()), std::max(box.YMin(), screen.YMin()),
                        std::min(box.XMax(), screen.XMax()), std::min(box.YMax(), screen.YMax()));
                    if (box.width <= 0.0f || box.height <= 0.0f)
                    {
                        Fail(step, path + " does not show on the screen");
                        return false;
                    }
                }
                else
                    box = rect->ScreenRect();
                // Half a pixel of slack allows for rounding in the layout. Scene objects were cut
                // to the screen above, so in effect this tests UI widgets.
                if (box.XMin() < screen.XMin() - 0.5f || box.YMin() < screen.YMin() - 0.5f ||
                    box.XMax() > screen.XMax() + 0.5f || box.YMax() > screen.YMax() + 0.5f)
                {
                    Fail(step, path + " reaches off the screen");
                    return false;
                }
                // Each box is compared with those accepted before it, which covers each pair once.
                // The strict comparisons let boxes touch: 0 to 100 and 100 to 200 do not overlap.
                for (const auto& [other, otherBox] : boxes)
                    if (box.XMin() < otherBox.XMax() && otherBox.XMin() < box.XMax() &&
                        box.YMin() < otherBox.YMax() && otherBox.YMin() < box.YMax())
                    {
                        Fail(step,
                             path + " overlaps " + other + ": " + BoxText(box) + " and " + BoxText(otherBox));
                        return false;
                    }
                boxes.emplace_back(path, box);
            }
            return true;
        }
        case Kind::Centred:
        {
            GameObject* object = GameObject::Find(step.path);
            if (!object)
            {
                Fail(step, "the object is not active");
                return false;
            }
            // The active children's span, as the player sees the row, against the screen's middle.
            float left = 0.0f;
            float right = 0.0f;
            bool any = false;
            for (Transform* child : object->GetTransform().Children())
            {
                RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>();
                // Only direct children with a RectTransform count, and the hidden ones are left
                // out, so the row is measured as it stands now.
                if (!rect || !child->GetGameObject().ActiveInHierarchy())
                    continue;
                const Rect box = rect->ScreenRect();
                if (box.XMax() < 0.0f || box.XMin() > static_cast<float>(state.ScreenWidth()))
                    continue;  // parked off the screen
                // The first box sets both ends; starting from the zeros above would stretch the
                // span to the screen's left edge.
                left = any ? std::min(left, box.XMin()) : box.XMin();
                right = any ? std::max(right, box.XMax()) : box.XMax();
                any = true;
            }
            // Negative when the row sits too far left: a span from 100 to 500 on a screen 640 wide
            // has its middle at 300, not 320, so the offset is -20 and the step fails. Only the
            // horizontal position is checked.
            const float offset = (left + right) * 0.5f - static_cast<float>(state.ScreenWidth()) * 0.5f;
            // With no child counted the offset means nothing, so any is tested first and also
            // picks the message.
            if (!any || std::fabs(offset) > kCentredTolerance)
            {
                std::ostringstream why;
                why << (any ? "the row's middle is off the screen's by " : "nothing of it shows")
                    << (any ? std::to_string(static_cast<int>(std::lround(offset))) + " pixels" : "");
                Fail(step, why.str());
                return false;
            }
            return true;
        }
        case Kind::Quit:
            // Set apart from finished_, so that a script which asks to quit can be told from one
            // that simply ran out of steps.
            quit_ = true;
            Log::Info(source_ + ":" + std::to_string(step.line) + ": quit");
            Finish();
            // False keeps Poll from moving on, so steps after a quit do not run and "done" is not
            // logged.
            return false;
    }
    // Each case above returns by itself, so only a kind without a case would get here, and it
    // would count as complete.
    return true;
}

}  // namespace engine
