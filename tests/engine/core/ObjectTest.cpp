/*
 * Tests when a destroyed object disappears from handles and lookups and when its memory is freed,
 * which are separate moments in play mode. Probe counts its destructor runs, so a test can tell a
 * handle that has been emptied from an object that is gone. Runtime::Frame carries out the delayed
 * freeing.
 */
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace
{

int freedProbes = 0;

class Probe : public Component
{
public:
    ~Probe() override { ++freedProbes; }
};

class ObjectTest : public coretest::CoreFixture
{
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        // The counter is global and outlives a test, so it is reset here, after the base set-up,
        // for Probes freed earlier not to count.
        freedProbes = 0;
    }
};

TEST_F(ObjectTest, PlayModeDestroyEmptiesHandlesAtOnceAndFreesAtFrameEnd)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    GameObject* grandchild = GameObject::Create("Grandchild", &child->GetTransform());
    Probe* probe = grandchild->AddComponent<Probe>();
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(probe);
    Ref<Transform> transformRef(&grandchild->GetTransform());

    // Reaches the whole subtree: the handles to the grandchild's component and Transform empty as
    // well, while the raw pointers stay usable until the frame ends.
    Object::Destroy(child);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(child->IsPendingDestroy());
    EXPECT_TRUE(grandchild->IsPendingDestroy());
    // Still listed under its parent until the frame ends, but invisible to lookups.
    EXPECT_EQ(parent->GetTransform().ChildCount(), 1);
    EXPECT_EQ(parent->GetTransform().GetChild(0), &child->GetTransform());
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(true), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(freedProbes, 0);

    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(freedProbes, 1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);

    // Slots are reused under a new generation: the old handle stays empty.
    for (int i = 0; i < 10; ++i)
        GameObject::Create("Filler");
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.Get(), nullptr);
}

TEST_F(ObjectTest, EditModeDestroyIsCompleteAtOnce)
{
    // Outside play mode there is no frame end to wait for, so child and its Probe must not be used
    // after Destroy.
    Runtime::SetPlaying(false);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    child->AddComponent<Probe>();
    Object::Destroy(child);
    EXPECT_EQ(freedProbes, 1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
}

TEST_F(ObjectTest, SingleComponentDestroy)
{
    GameObject* o = GameObject::Create("Holder");
    Probe* probe = o->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    Object::Destroy(probe);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(o->Components().size(), 2u);  // memory goes at the end of the frame
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(freedProbes, 1);
    EXPECT_EQ(o->Components().size(), 1u);

    LogCapture log;
    Object::Destroy(&o->GetTransform());
    EXPECT_TRUE(log.Contains("cannot be destroyed on its own"));
    EXPECT_FALSE(o->IsPendingDestroy());
}

TEST_F(ObjectTest, DelayedDestroyCountsScaledTime)
{
    GameObject* o = GameObject::Create("Later");
    Ref<GameObject> ref(o);
    Object::Destroy(o, 0.5f);
    // Set after the Destroy call, yet it slows the countdown: 0.5 s at half speed take 120 frames
    // of 1/120 s. The checks at 119 and 121 leave out frame 120, where rounding could decide.
    Time::SetTimeScale(0.5f);
    Runtime::RunFrames(119);  // 0.496 s of game time
    EXPECT_TRUE(ref);
    Runtime::RunFrames(2);
    EXPECT_FALSE(ref);
}

}  // namespace
