#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace
{

// Interfaces beside the component base sit at other offsets inside the object than the component.
struct IFirst
{
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond
{
    virtual ~ISecond() = default;
    int second = 2;
};

class Plain : public Component
{
};
class Both : public Component, public IFirst, public ISecond
{
};
class SecondOnly : public Component, public ISecond
{
};
class DerivedBoth : public Both
{
};

class ComponentCastTest : public coretest::CoreFixture
{
};

// Every component answers like dynamic_cast, on the first ask and on the remembered ones after, whatever
// order the types come in.
TEST_F(ComponentCastTest, AnswersAsTheFullCastDoes)
{
    GameObject* object = GameObject::Create("Holder");
    std::vector<Component*> components = {object->AddComponent<Plain>(), object->AddComponent<Both>(),
                                          object->AddComponent<SecondOnly>(),
                                          object->AddComponent<DerivedBoth>(), &object->GetTransform()};
    for (int round = 0; round < 3; ++round)
        for (Component* c : components)
        {
            SCOPED_TRACE(c->TypeName());
            EXPECT_EQ(ComponentCast<IFirst>(c), dynamic_cast<IFirst*>(c));
            EXPECT_EQ(ComponentCast<ISecond>(c), dynamic_cast<ISecond*>(c));
            EXPECT_EQ(ComponentCast<Both>(c), dynamic_cast<Both*>(c));
            EXPECT_EQ(ComponentCast<const ISecond>(static_cast<const Component*>(c)),
                      dynamic_cast<const ISecond*>(c));
            EXPECT_EQ(ComponentCast<Component>(c), c);
        }
    EXPECT_EQ(ComponentCast<ISecond>(static_cast<Component*>(nullptr)), nullptr);

    // The searches by type go the same way.
    EXPECT_EQ(object->GetComponent<ISecond>(), dynamic_cast<ISecond*>(components[1]));
    EXPECT_EQ(object->GetComponents<ISecond>().size(), 3u);
    EXPECT_EQ(
        GameObject::FindAll<IFirst>(true),
        (std::vector<IFirst*>{dynamic_cast<IFirst*>(components[1]), dynamic_cast<IFirst*>(components[3])}));
}

}  // namespace
