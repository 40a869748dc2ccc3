/*
 * Tests how object trees are copied, searched and tracked for change. Each test builds a small
 * tree with GameObject::Create, changes it through the objects or their Transforms, and then asks
 * the lookups or the version counters what they see. Component labels stand for the objects they
 * sit on, so a lookup's result can be compared as a list of strings. A LogCapture has to exist
 * before the call whose message it should hold.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/base/LogCapture.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/core/LinkComponent.h"
#include "tests/engine/core/RecordingComponent.h"

using namespace engine;
using coretest::LinkComponent;
using coretest::RecordingComponent;

namespace
{

// A component type the copier installed for the test does not know, so Instantiate has to leave it
// out of the copy.
class Unclonable : public Component
{
};

class GameObjectTest : public coretest::CoreFixture
{
};

// Copies a two-object tree and follows each reference: one to an object or component inside the
// tree must point at its counterpart in the copy, while one to an object outside must keep its
// target.
TEST_F(GameObjectTest, InstantiateRemapsReferencesInsideTheTreeOnly)
{
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->GetTransform());
    child->SetActive(false);
    child->SetLayer(5);
    child->SetTag("Player");
    auto* inner = root->AddComponent<LinkComponent>();
    inner->target = child;
    inner->component = root->AddComponent<RecordingComponent>("r");
    auto* outer = child->AddComponent<LinkComponent>();
    outer->target = outside;
    root->GetTransform().SetPosition({1, 2, 3});

    Transform& parent = GameObject::Create("Parent")->GetTransform();
    parent.SetPosition({10, 0, 0});
    GameObject* copy = GameObject::Instantiate(*root, &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Root");
    EXPECT_EQ(copy->GetTransform().Parent(), &parent);
    EXPECT_EQ(copy->GetTransform().Position().x, 11.0f);  // local values kept under the parent
    GameObject* childCopy = &copy->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FALSE(childCopy->ActiveSelf());
    EXPECT_EQ(childCopy->Layer(), 5);
    EXPECT_EQ(childCopy->Tag(), "Player");

    auto* innerCopy = copy->GetComponent<LinkComponent>();
    EXPECT_EQ(innerCopy->target.Get(), childCopy);
    EXPECT_EQ(innerCopy->component.Get(), copy->GetComponent<RecordingComponent>());
    EXPECT_EQ(childCopy->GetComponent<LinkComponent>()->target.Get(), outside);

    // The overload with a position and rotation replaces the root's own placement: y becomes 5
    // where the source has 2.
    GameObject* world = GameObject::Instantiate(*root, {0, 5, 0}, Quaternion::Identity());
    EXPECT_EQ(world->GetTransform().Position().y, 5.0f);
}

// A component that cannot be copied costs only itself: Instantiate logs its type and its object's
// name, and still returns a copy with the rest.
TEST_F(GameObjectTest, ComponentsThatCannotBeCopiedAreSkippedWithAnError)
{
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Unclonable>();
    root->AddComponent<RecordingComponent>("kept");
    LogCapture log;
    GameObject* copy = GameObject::Instantiate(*root);
    EXPECT_EQ(copy->GetComponent<Unclonable>(), nullptr);
    EXPECT_NE(copy->GetComponent<RecordingComponent>(), nullptr);
    EXPECT_TRUE(log.Contains("Unclonable on 'Root' cannot be copied (unknown type)"));

    // With no copier installed even RecordingComponent, copied a moment ago, is skipped, and the
    // logged reason changes.
    SetComponentCopier(nullptr);
    GameObject* bare = GameObject::Instantiate(*root);
    // The one component left is the Transform, which comes with the new object and not through the
    // copier.
    EXPECT_EQ(bare->Components().size(), 1u);
    EXPECT_TRUE(log.Contains("RecordingComponent on 'Root' cannot be copied (no object cloner installed)"));
}

TEST_F(GameObjectTest, LookupsWalkPreOrderAndSkipInactiveUnlessAsked)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->GetTransform());
    GameObject* a1 = GameObject::Create("A1", &a->GetTransform());
    GameObject* b = GameObject::Create("B", &root->GetTransform());
    // Added in the order a1, b, a, which differs from the expected a, a1, b, so the results must
    // come from the tree walk and not from the order of creation.
    a1->AddComponent<RecordingComponent>("a1");
    b->AddComponent<RecordingComponent>("b");
    a->AddComponent<RecordingComponent>("a")->SetEnabled(false);
    auto labels = [](const std::vector<RecordingComponent*>& list)
    {
        std::vector<std::string> out;
        for (auto* c : list)
            out.push_back(c->label);
        return out;
    };
    EXPECT_EQ(labels(root->GetComponentsInChildren<RecordingComponent>()),
              (std::vector<std::string>{"a", "a1", "b"}));  // disabled components count
    // A1 keeps its own active flag but drops out with its parent, which leaves b.
    a->SetActive(false);
    EXPECT_EQ(labels(root->GetComponentsInChildren<RecordingComponent>()), std::vector<std::string>{"b"});
    EXPECT_EQ(labels(root->GetComponentsInChildren<RecordingComponent>(true)),
              (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(labels(GameObject::FindAll<RecordingComponent>(false)), std::vector<std::string>{"b"});
    EXPECT_EQ(labels(GameObject::FindAll<RecordingComponent>(true)),
              (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(root->GetComponentInChildren<RecordingComponent>()->label, "b");
    EXPECT_EQ(root->GetComponentInChildren<RecordingComponent>(true)->label, "a");
    // The upward search starts at the object itself, and finds a1 although its parent A is
    // inactive here.
    EXPECT_EQ(a1->GetComponentInParent<RecordingComponent>()->label, "a1");
    EXPECT_EQ(GameObject::Find("A1"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/B"), b);
    EXPECT_EQ(GameObject::Find("/B"), nullptr);

    // A destroyed object and its subtree are gone from the walks at once; a second root comes after the
    // first.
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<RecordingComponent>("o");
    // Active again, so that Find missing A below is due to its destruction and not to its flag.
    a->SetActive(true);
    Object::Destroy(a);
    EXPECT_EQ(labels(root->GetComponentsInChildren<RecordingComponent>(true)), std::vector<std::string>{"b"});
    EXPECT_EQ(labels(GameObject::FindAll<RecordingComponent>(true)), (std::vector<std::string>{"b", "o"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("Other"), other);
}

// Repeats the same queries around each change, so an answer remembered from before the change, a
// miss included, would fail the next check.
TEST_F(GameObjectTest, FindSeesEveryChangeBetweenTwoAsks)
{
    GameObject* parent = GameObject::Create("Parent");
    EXPECT_EQ(GameObject::Find("Parent/Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    EXPECT_EQ(GameObject::Find("Parent/Child"), child);
    EXPECT_EQ(GameObject::Find("Child"), child);

    child->SetName("Renamed");
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Parent/Renamed"), child);
    parent->SetActive(false);
    EXPECT_EQ(GameObject::Find("Parent/Renamed"), nullptr);
    parent->SetActive(true);
    // A root made now is placed after Parent, so without the move the child would still be the
    // first "Renamed" in pre-order.
    GameObject* earlier = GameObject::Create("Renamed");
    earlier->GetTransform().SetSiblingIndex(0);  // a root before Parent now comes first
    EXPECT_EQ(GameObject::Find("Renamed"), earlier);
    Object::Destroy(earlier);
    EXPECT_EQ(GameObject::Find("Renamed"), child);
}

// A list of everything under the roots, inactive objects included, holds while the tree version stands;
// only the active flags leave it standing while the structure version moves.
TEST_F(GameObjectTest, TheTreeVersionMovesWithEveryChangeButActiveFlags)
{
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->GetTransform());
    GameObject* other = GameObject::Create("Other");
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        bool movesTree;
    };
    // The cases run in order on the same three objects and build on each other: the component
    // added in the fourth is the one destroyed in the ninth, and the child goes last because
    // earlier cases still use it.
    const Case cases[] = {
        {"deactivate", [&] { parent->SetActive(false); }, false},
        {"activate", [&] { parent->SetActive(true); }, false},
        {"create", [&] { GameObject::Create("New", &parent->GetTransform()); }, true},
        {"add a component", [&] { child->AddComponent<RecordingComponent>("r"); }, true},
        {"reorder", [&] { other->GetTransform().SetSiblingIndex(0); }, true},
        {"reparent", [&] { child->GetTransform().SetParent(&other->GetTransform()); }, true},
        {"rename", [&] { child->SetName("Renamed"); }, true},
        {"hide", [&] { other->SetHidden(true); }, true},
        {"destroy a component", [&] { Object::Destroy(child->GetComponent<RecordingComponent>()); }, true},
        {"destroy", [&] { Object::Destroy(child); }, true},
    };
    for (const Case& c : cases)
    {
        const uint64_t structure = GameObject::StructureVersion();
        const uint64_t tree = GameObject::TreeVersion();
        c.apply();
        EXPECT_NE(GameObject::StructureVersion(), structure) << c.change;
        EXPECT_EQ(GameObject::TreeVersion() != tree, c.movesTree) << c.change;
    }
}

}  // namespace
