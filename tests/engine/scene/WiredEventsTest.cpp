/*
 * Checks how an event runs the calls wired into it from scene data. One test loads a scene whose
 * wired calls are already bound, invokes the events and reads what the receiving component
 * recorded; it then destroys the receiver and invokes again. The other builds its calls by hand
 * from a type registered on the spot, so that a throwing method can be placed ahead of a harmless
 * one.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/WiredInvoker.h"
#include "tests/engine/scene/DataTestTypes.h"

namespace datatest
{
namespace
{

using WiredEventsTest = DataTest;

TEST_F(WiredEventsTest, SceneCallsReachRegisteredMethodsWithTheirArguments)
{
    Scene* scene = LoadScene("scenes/AllFields");
    ASSERT_NE(scene, nullptr);
    auto* all = FindComponent<AllFields>(*scene, "Root");
    auto* receiver = FindComponent<Receiver>(*scene, "Root/Child");
    GameObject* other = Find(*scene, "Other");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(receiver, nullptr);
    for (const WiredCall& call : all->onFire.Wired())
        EXPECT_TRUE(call.bound) << call.method;

    std::vector<std::string> order;
    // The text is read when the listener runs, so it holds "go" only if the wired calls ran before
    // listeners added in code.
    all->onFire.AddListener([&] { order.push_back("code, after the scene's calls: " + receiver->lastText); });
    all->onFire.Invoke();
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->lastInt, 5);
    EXPECT_EQ(receiver->lastFloat, 2.5f);
    EXPECT_EQ(receiver->lastText, "go");
    EXPECT_EQ(receiver->lastTransform, &Find(*scene, "Other[1]")->GetTransform());  // the object's component
    EXPECT_FALSE(other->ActiveSelf());  // a method of the object itself
    EXPECT_EQ(order, std::vector<std::string>{"code, after the scene's calls: go"});

    // "dynamic" passes the event's own argument, converted to the method's parameter.
    all->onValue.Invoke(42);
    // 42 reaches Mode by a plain cast, with no check against the named values.
    EXPECT_EQ(receiver->lastInt, 42);
    EXPECT_EQ(receiver->lastMode, static_cast<Mode>(42));
    all->onValue.Invoke(2);
    EXPECT_EQ(receiver->lastMode, Mode::Fast);

    // A destroyed target is skipped.
    Object::Destroy(Find(*scene, "Root/Child"));
    // Capturing starts after the destroy, so the count covers just the invoke that meets the dead
    // target.
    LogCapture log;
    all->onFire.Invoke();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(WiredEventsTest, AMethodThatThrowsIsLoggedAndTheRestRun)
{
    struct Thrower : public Component
    {
        int after = 0;
        void Boom() { throw std::runtime_error("boom"); }
        void After() { ++after; }
    };
    TypeRegistry::Register<Thrower>(
        [](TypeBuilder<Thrower>& t)
        {
            t.Name("datatest::Thrower").Base<Component>();
            t.Method("Boom", &Thrower::Boom).Method("After", &Thrower::After);
        });
    GameObject* object = GameObject::Create("T");
    auto* thrower = object->AddComponent<Thrower>();
    WiredEvent<> event;
    // Boom goes first: After can reach 1 only if the loop over the calls survives the exception.
    for (const char* method : {"Boom", "After"})
    {
        WiredCall call;
        call.method = method;
        call.componentType = "datatest::Thrower";
        call.target = Ref<Object>(thrower);
        // No scene load resolves these calls, so the invoker is filled in here from the first
        // registered method of that name.
        call.bound =
            WiredInvoker{TypeRegistry::Find<Thrower>()->FindMethods(method).front(), Ref<Object>(thrower)};
        event.Wired().push_back(call);
    }
    LogCapture log;
    event.Invoke();
    EXPECT_EQ(thrower->after, 1);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], "Wired call Boom on 'T' threw: boom");
}

}  // namespace
}  // namespace datatest
