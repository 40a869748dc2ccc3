/*
 * Pins down which component callbacks run, in what order, and when they are left out.
 * RecordingComponent writes "label.Callback" entries to one shared journal, which the fixture
 * empties around each test. A test builds objects, clears the journal of the setup's own calls,
 * triggers a change or a frame, and compares the entries with the expected list. Frames of 1/120 s
 * are used where physics steps would get in the way, and frames of 0.05 s where steps are wanted
 * or must be shown to stay out.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/core/RecordingComponent.h"

using namespace engine;
using coretest::RecordingComponent;
using Strings = std::vector<std::string>;

namespace
{

// Has a late update only: the walks of the other phases leave it out after its first call.
class LateOnly : public Component
{
protected:
    // Written in the same "label.Callback" form as the recorder's entries, so
    // Entries("OnLateUpdate") lists it among them.
    void OnLateUpdate() override { RecordingComponent::Journal().push_back("late.OnLateUpdate"); }
};

class ComponentTest : public coretest::CoreFixture
{
protected:
    static Strings& Journal() { return RecordingComponent::Journal(); }
    // On an active object this already runs OnCreate and OnEnable, so tests that look at later
    // calls clear the journal after adding.
    static RecordingComponent* Add(GameObject* o, const std::string& label)
    {
        return o->AddComponent<RecordingComponent>(label);
    }
};

TEST_F(ComponentTest, InstantiatedTreeCreatesEverythingBeforeAnyStart)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", &a->GetTransform());
    GameObject* c = GameObject::Create("C", &b->GetTransform());
    GameObject* d = GameObject::Create("D", &a->GetTransform());
    Add(a, "a1");
    Add(a, "a2");
    Add(b, "b1");
    Add(c, "c1");
    Add(d, "d1")->SetEnabled(false);
    Journal().clear();

    // The copy is created depth first: all components of A, then B, then B's child C, and only
    // then B's sibling D. Each component gets its OnEnable right after its OnCreate. d1 was copied
    // as disabled, so it gets OnCreate alone.
    GameObject* copy = GameObject::Instantiate(*a);
    ASSERT_NE(copy, nullptr);
    Strings creation = Journal();
    Object::Destroy(a);  // the original's own callbacks are not what this test is about
    Journal().clear();

    EXPECT_EQ(creation, (Strings{"a1.OnCreate", "a1.OnEnable", "a2.OnCreate", "a2.OnEnable", "b1.OnCreate",
                                 "b1.OnEnable", "c1.OnCreate", "c1.OnEnable", "d1.OnCreate"}));

    Runtime::Frame(1.0f / 120.0f);  // no physics step in this frame: starts come at the update phase
    // Each phase finishes for the whole tree before the next begins, so every OnStart here
    // precedes the first OnUpdate. d1 is still disabled and takes no part.
    EXPECT_EQ(Journal(), (Strings{"a1.OnStart", "a2.OnStart", "b1.OnStart", "c1.OnStart", "a1.OnUpdate",
                                  "a2.OnUpdate", "b1.OnUpdate", "c1.OnUpdate", "a1.OnLateUpdate",
                                  "a2.OnLateUpdate", "b1.OnLateUpdate", "c1.OnLateUpdate"}));

    Journal().clear();
    copy->GetComponentsInChildren<RecordingComponent>(true).back()->SetEnabled(true);  // d1
    Runtime::Frame(1.0f / 120.0f);
    // OnEnable comes from SetEnabled itself, ahead of the frame. The frame then starts d1 alone,
    // as the others had their one OnStart in the frame before.
    EXPECT_EQ(Journal().front(), "d1.OnEnable");
    EXPECT_EQ(RecordingComponent::Entries("OnStart"), Strings{"d1.OnStart"});
}

TEST_F(ComponentTest, StartRunsBeforeTheFirstPhysicsStep)
{
    Add(GameObject::Create("X"), "x");
    Journal().clear();
    Runtime::Frame(0.05f);  // two steps of 0.02 s
    // 0.05 s holds two steps of 0.02 s, with 0.01 s left over. OnStart moves ahead of the first
    // step instead of waiting for the update phase, while the update and late update still come
    // once for the frame.
    EXPECT_EQ(Journal(),
              (Strings{"x.OnStart", "x.OnPhysicsStep", "x.OnPhysicsStep", "x.OnUpdate", "x.OnLateUpdate"}));
}

TEST_F(ComponentTest, PhasesCallComponentsInAttachOrderAcrossObjects)
{
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    // The object created last gets its component first, so the expected order can come from
    // attaching and not from the age of the objects.
    Add(second, "s");
    Add(first, "f");
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnUpdate"), (Strings{"s.OnUpdate", "f.OnUpdate"}));

    // Re-enabled later, it keeps its place.
    second->GetComponent<RecordingComponent>()->SetEnabled(false);
    second->GetComponent<RecordingComponent>()->SetEnabled(true);
    Journal().clear();
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnUpdate"), (Strings{"s.OnUpdate", "f.OnUpdate"}));
}

TEST_F(ComponentTest, AComponentWithSomeHandlersOnlyKeepsItsPlaceInTheOthers)
{
    GameObject* o = GameObject::Create("O");
    RecordingComponent* a = Add(o, "a");
    auto* late = o->AddComponent<LateOnly>();
    Add(o, "b");
    const Strings lateOrder{"a.OnLateUpdate", "late.OnLateUpdate", "b.OnLateUpdate"};
    // The first frame calls every phase on the late-only component and later ones may leave it
    // out, so the order is checked on both sides of that change.
    for (int frame = 0; frame < 3; ++frame)
    {
        Journal().clear();
        Runtime::Frame(1.0f / 120.0f);
        EXPECT_EQ(RecordingComponent::Entries("OnUpdate"), (Strings{"a.OnUpdate", "b.OnUpdate"}));
        EXPECT_EQ(RecordingComponent::Entries("OnLateUpdate"), lateOrder) << "frame " << frame;
    }

    // Disabled and enabled again during the update walk, it is back in its place for the late update.
    a->onUpdate = [&](RecordingComponent&)
    {
        // This runs inside a's OnUpdate, so the component leaves and rejoins while the walk is
        // under way. Being put back at the end would show as "late" after "b".
        late->SetEnabled(false);
        late->SetEnabled(true);
    };
    Journal().clear();
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnLateUpdate"), lateOrder);

    // Disabled during the update walk, it misses the late update of that frame only.
    a->onUpdate = [&](RecordingComponent&)
    {
        late->SetEnabled(false);
    };
    Journal().clear();
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnLateUpdate"), (Strings{"a.OnLateUpdate", "b.OnLateUpdate"}));
    // Without this, a would disable the component again in the next update, before its late update
    // could be seen.
    a->onUpdate = nullptr;
    late->SetEnabled(true);
    Journal().clear();
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnLateUpdate"), lateOrder);
}

TEST_F(ComponentTest, DeactivationAndDestructionOrder)
{
    GameObject* p = GameObject::Create("P");
    GameObject* q = GameObject::Create("Q", &p->GetTransform());
    Add(p, "p1");
    Add(p, "p2");
    Add(q, "q1");
    Runtime::Frame(1.0f / 120.0f);

    Journal().clear();
    p->SetActive(false);
    // The calls come during SetActive, with no frame needed, and the parent's components go before
    // the child's.
    EXPECT_EQ(Journal(), (Strings{"p1.OnDisable", "p2.OnDisable", "q1.OnDisable"}));
    Journal().clear();
    p->SetActive(true);
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnEnable"),
              (Strings{"p1.OnEnable", "p2.OnEnable", "q1.OnEnable"}));
    // Reactivating repeats OnEnable only. OnCreate and OnStart come once in a component's life,
    // and both had already run.
    EXPECT_TRUE(RecordingComponent::Entries("OnCreate").empty());
    EXPECT_TRUE(RecordingComponent::Entries("OnStart").empty());

    Journal().clear();
    Object::Destroy(p);
    // Destruction goes over the tree twice: every component is disabled before the first
    // OnDestroy. When p1 is destroyed, q1 is therefore already disabled but not yet destroyed.
    EXPECT_EQ(Journal(), (Strings{"p1.OnDisable", "p2.OnDisable", "q1.OnDisable", "p1.OnDestroy",
                                  "p2.OnDestroy", "q1.OnDestroy"}));
}

TEST_F(ComponentTest, InactiveObjectsAndDisabledComponentsWaitForTheirTurn)
{
    GameObject* hidden = GameObject::Create("Hidden");
    // Deactivated before the component is added, which holds back even OnCreate until the object
    // is activated below.
    hidden->SetActive(false);
    Add(hidden, "h");
    GameObject* shown = GameObject::Create("Shown");
    shown->SetActive(false);
    Add(shown, "off")->SetEnabled(false);
    shown->SetActive(true);
    // Activating the object creates the disabled component but does not enable it, and the frame
    // that follows does not start it. There is no entry for "h" either, as its object is still
    // inactive.
    EXPECT_EQ(Journal(), Strings{"off.OnCreate"});
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(Journal(), Strings{"off.OnCreate"});

    Journal().clear();
    hidden->SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"h.OnCreate", "h.OnEnable"}));
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(RecordingComponent::Entries("OnStart"), Strings{"h.OnStart"});

    // Destroying a never-created component calls nothing on it.
    GameObject* never = GameObject::Create("Never");
    never->SetActive(false);
    Add(never, "n");
    Journal().clear();
    Object::Destroy(never);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ComponentTest, CopyThatDestroysItselfAtCreationGetsNothingMore)
{
    GameObject* original = GameObject::Create("Singleton");
    GameObject* child = GameObject::Create("Child", &original->GetTransform());
    Add(original, "s1");
    Add(original, "s2")->destroyObjectInCreate =
        true;  // set after its own creation: only the copy acts on it
    Add(child, "c");
    Journal().clear();

    // The copy is gone by the time the call would return it, so the caller gets null and must
    // check for it.
    EXPECT_EQ(GameObject::Instantiate(*original), nullptr);
    // s2 destroyed its object in OnCreate: no OnEnable after it, and the child was never created.
    EXPECT_EQ(Journal(), (Strings{"s1.OnCreate", "s1.OnEnable", "s2.OnCreate", "s1.OnDisable", "s1.OnDestroy",
                                  "s2.OnDestroy"}));
    Object::Destroy(original);
    Journal().clear();
    // The copy's s1 had been enabled and was due an OnStart. Frames long enough for physics steps
    // show that nothing is still called on it.
    Runtime::RunFrames(3, 0.05f);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ComponentTest, ThrowingCallbackIsLoggedAndTheFrameGoesOn)
{
    GameObject* o = GameObject::Create("Thrower");
    Add(o, "first");
    Add(o, "bad")->throwIn = "OnUpdate";
    Add(o, "last");
    LogCapture log;
    Runtime::Frame(1.0f / 120.0f);
    // The entry for "bad" is there because the callback was reached before it threw, and "last"
    // shows that the walk went on past it.
    EXPECT_EQ(RecordingComponent::Entries("OnUpdate"),
              (Strings{"first.OnUpdate", "bad.OnUpdate", "last.OnUpdate"}));
    // All three get their late update, so a throw does not disable the component.
    EXPECT_EQ(RecordingComponent::Entries("OnLateUpdate").size(), 3u);
    EXPECT_TRUE(log.Contains("RecordingComponent on 'Thrower' threw in OnUpdate: boom in OnUpdate"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

// Differs from its base only in asking to run in edit mode, so any difference between the two
// journals comes from that answer.
class EditTool : public RecordingComponent
{
public:
    using RecordingComponent::RecordingComponent;

protected:
    bool RunsInEditMode() const override { return true; }
};

TEST_F(ComponentTest, EditModeRunsOnlyComponentsThatAskForIt)
{
    // Set before the components are added, because the mode decides which callbacks adding them
    // triggers.
    Runtime::SetPlaying(false);
    GameObject* o = GameObject::Create("Tool");
    Add(o, "plain");
    o->AddComponent<EditTool>("tool");
    // OnReset reaches both components when they are added in edit mode, but creation and enabling
    // follow only for the one that asks for it.
    EXPECT_EQ(Journal(), (Strings{"plain.OnReset", "tool.OnReset", "tool.OnCreate", "tool.OnEnable"}));
    Journal().clear();
    Runtime::Frame(0.05f);  // no physics steps in edit mode
    EXPECT_EQ(Journal(), (Strings{"tool.OnStart", "tool.OnUpdate", "tool.OnLateUpdate"}));
    Journal().clear();
    Object::Destroy(o);
    // The plain component was never created, so its destruction calls nothing.
    EXPECT_EQ(Journal(), (Strings{"tool.OnDisable", "tool.OnDestroy"}));
}

TEST_F(ComponentTest, FocusAndPauseReachActiveComponents)
{
    Add(GameObject::Create("On"), "on");
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Add(off, "off");
    Journal().clear();
    Runtime::SetFocus(false);
    Runtime::SetPause(true);
    Runtime::SetPause(true);  // no change, no call
    // The component on the inactive object hears of neither change, and the repeated pause adds no
    // second entry.
    EXPECT_EQ(Journal(), (Strings{"on.OnFocus(false)", "on.OnPause(true)"}));
    EXPECT_FALSE(Runtime::IsFocused());
    EXPECT_TRUE(Runtime::IsPaused());
}

}  // namespace
