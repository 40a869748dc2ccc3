/*
 * Checks how events behave when listeners change the list during a raise, and how wired calls and
 * code listeners share one event. Each listener appends its name and argument to a list, so order
 * and omissions show in one comparison. A raise takes in removals at once but leaves additions for
 * the next raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/WiredEvent.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;
using Strings = std::vector<std::string>;

namespace
{

TEST(EventTest, RaiseUsesASnapshotOfItsListeners)
{
    Event<int> event;
    Strings calls;
    // Declared ahead of the listeners, which capture the ids by reference: each gets its value
    // when Add returns, before the event is raised.
    ListenerId second = 0;
    ListenerId self = 0;
    self = event.Add(
        [&](int v)
        {
            calls.push_back("self " + std::to_string(v));
            event.Remove(self);
            event.Remove(second);  // not run yet in this raise: skipped
            event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
        });
    second = event.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("third " + std::to_string(v)); });

    event.Invoke(1);
    EXPECT_EQ(calls, (Strings{"self 1", "third 1"}));  // the listener added mid-raise waits for the next one
    calls.clear();
    event.Invoke(2);
    // The first two listeners removed themselves or were removed in the first raise. The added one
    // comes last, behind the older "third".
    EXPECT_EQ(calls, (Strings{"third 2", "added 2"}));
}

TEST(EventTest, ClearDuringRaiseStopsTheRest)
{
    Event<> event;
    int calls = 0;
    event.Add(
        [&]
        {
            ++calls;
            event.Clear();
        });
    event.Add([&] { ++calls; });
    event.Invoke();
    // The second listener was still waiting its turn when the list was cleared, so it must not
    // run.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, OneShotEventIsClearedByItsRaise)
{
    OneShotEvent<int> event;
    Strings calls;
    ListenerId late = 0;
    event.Add(
        [&](int v)
        {
            calls.push_back("first " + std::to_string(v));
            event.Remove(late);
            event.Add([&](int w) { calls.push_back("next " + std::to_string(w)); });
        });
    late = event.Add([&](int v) { calls.push_back("late " + std::to_string(v)); });
    event.InvokeAndClear(7);
    // "late" was removed by the first listener before its turn, and "next" was added too late for
    // this raise.
    EXPECT_EQ(calls, Strings{"first 7"});
    EXPECT_FALSE(event.Empty());  // the listener added during the raise is kept for the next one

    // Ids never repeat, so a stale id cannot remove a newer listener.
    calls.clear();
    // This id was already removed during the first raise. Using it again must leave "next" in
    // place, which the raise of 8 then proves.
    event.Remove(late);
    event.InvokeAndClear(8);
    EXPECT_EQ(calls, Strings{"next 8"});
    EXPECT_TRUE(event.Empty());
    event.InvokeAndClear(9);
    EXPECT_EQ(calls, Strings{"next 8"});
}

class WiredEventTest : public coretest::CoreFixture
{
};

TEST_F(WiredEventTest, WiredCallsRunBeforeCodeListenersAndSkipGoneTargets)
{
    WiredEvent<int> event;
    Strings calls;
    event.AddListener([&](int v) { calls.push_back("code " + std::to_string(v)); });
    GameObject* target = GameObject::Create("Target");
    WiredCall call;
    call.targetPath = "Target";
    call.method = "SetVal";
    call.argumentKind = "dynamic";
    call.target = target;
    call.bound = [&](const std::vector<std::any>& args)
    {
        // The raised value arrives as the first argument. any_cast throws unless it is held as
        // exactly an int.
        calls.push_back("wired " + std::to_string(std::any_cast<int>(args.at(0))));
    };
    event.Wired().push_back(call);

    event.Invoke(1);
    // The wired call goes first although the code listener was added before it.
    EXPECT_EQ(calls, (Strings{"wired 1", "code 1"}));
    calls.clear();
    // The bound function never touches the target, so it could still run. Its absence below shows
    // that the event itself checks the target.
    Object::Destroy(target);
    event.Invoke(2);
    EXPECT_EQ(calls, Strings{"code 2"});
}

}  // namespace
