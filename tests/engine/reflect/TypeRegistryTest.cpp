/*
 * Exercises the runtime type registry: finding types by C++ type or by name, asking about bases,
 * creating objects, and reading or writing fields through their descriptions. Types are registered
 * first, then looked up as TypeInfo, whose field views lead to the FieldInfo accessors that work
 * on a live object. The fixture registers one record of its own on top of what DataTest sets up,
 * and the last test registers local types to check fields that sit in a base class.
 */
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/ValueCodec.h"

#include <gtest/gtest.h>

#include "engine/core/MeshFilter.h"
#include "tests/engine/scene/DataTestTypes.h"

namespace datatest
{
namespace
{

// A remote-data style record: public and static fields, remote keys, a class flag as an attribute.
struct RemoteRecord
{
    // Lives outside any instance, so the registry writes it with a null object pointer.
    static inline std::string sharedText = "static";
    std::string filter = "{}";
    int32_t level = 1;
    int64_t seed = 5;
    bool enabled = false;
    float ratio = 0.5f;
    double precise = 0.25;
    Mode mode = Mode::Off;
    Vector3 other;
};

// Never passed to Register, so that looking it up by type gives null.
struct Unregistered
{
};

class TypeRegistryTest : public DataTest
{
protected:
    // Runs before each test, so the same registration is requested again every time. The base
    // SetUp comes first.
    void SetUp() override
    {
        DataTest::SetUp();
        TypeRegistry::Register<RemoteRecord>(
            [](TypeBuilder<RemoteRecord>& t)
            {
                // The registered name decides lookups, not the C++ one: this type is found as
                // "tarvel::RemoteRecord" although it is declared in datatest, and its short name
                // is the part after the last "::".
                t.Name("tarvel::RemoteRecord").Attribute("IsPermanent", false);
                t.StaticField("sharedText", &RemoteRecord::sharedText);
                // Only this field has a key that differs from its name; for the others
                // RemoteKeyOrName falls back to the name.
                t.Field("filter", &RemoteRecord::filter).RemoteKey("AMEventsFilter");
                t.Field("level", &RemoteRecord::level);
                t.Field("seed", &RemoteRecord::seed);
                t.Field("enabled", &RemoteRecord::enabled);
                t.Field("ratio", &RemoteRecord::ratio);
                t.Field("precise", &RemoteRecord::precise);
                t.Field("mode", &RemoteRecord::mode);
                t.Field("other", &RemoteRecord::other);
            });
    }
};

TEST_F(TypeRegistryTest, TypeQuestionsNeedNoInstance)
{
    // The counter is static, so it is reset here to make the counts below independent of earlier
    // constructions. It must still be 0 after the questions and exactly 1 after the two Create
    // calls, as the refused one constructs nothing.
    CountedService::constructions = 0;
    const TypeInfo* service = TypeRegistry::FindByName("datatest::CountedService");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Name(), "CountedService");
    EXPECT_EQ(service->FullName(), "datatest::CountedService");
    EXPECT_TRUE(service->IsAssignableTo<IService>());
    EXPECT_TRUE(service->IsAssignableTo<Component>());
    EXPECT_TRUE(service->IsAssignableTo<Object>());  // through Component, transitively
    EXPECT_FALSE(service->IsAssignableTo<Receiver>());
    EXPECT_FALSE(TypeRegistry::Find<Receiver>()->IsAssignableTo<IService>());
    EXPECT_EQ(TypeRegistry::FindByName("CountedService"), service);  // a unique short name resolves too
    EXPECT_EQ(CountedService::constructions, 0);

    // The factory hands out the object through any of its bases, pointer adjusted.
    std::unique_ptr<IService> asInterface = service->Create<IService>();
    ASSERT_NE(asInterface, nullptr);
    // Casting back from the interface shows that a complete CountedService was made and that the
    // pointer was converted properly.
    EXPECT_NE(dynamic_cast<CountedService*>(asInterface.get()), nullptr);
    EXPECT_EQ(service->Create<Receiver>(), nullptr);  // not assignable: nothing is made
    EXPECT_EQ(CountedService::constructions, 1);

    // A type can be registered, and so be found, without being creatable.
    EXPECT_FALSE(TypeRegistry::Find<Transform>()->CanCreate());
    EXPECT_EQ(TypeRegistry::Find<Unregistered>(), nullptr);
    EXPECT_EQ(TypeRegistry::FindByName("NoSuchType"), nullptr);
}

TEST_F(TypeRegistryTest, RegistrationIsIdempotentAndPullsInUsedTypes)
{
    const TypeInfo& first = TypeRegistry::Register<AllFields>();
    // Compares addresses: a repeated registration must return the same TypeInfo, not an equal
    // copy.
    EXPECT_EQ(&TypeRegistry::Register<AllFields>(), &first);
    // Adding a field to the AllFields registration or removing one means changing this number.
    EXPECT_EQ(first.OwnFields().size(), 27u);  // declared once, not twice
    // The record, the enums and the asset type used by AllFields' fields came with it.
    EXPECT_NE(TypeRegistry::Find<Waypoint>(), nullptr);
    EXPECT_NE(TypeRegistry::Find<PriceTable>(), nullptr);
    EXPECT_NE(TypeRegistry::FindEnum<AdKind>(), nullptr);
    // Required components too.
    EXPECT_NE(TypeRegistry::Find<MeshFilter>(), nullptr);
    ASSERT_EQ(TypeRegistry::Find<Builder>()->RequiredComponents().size(), 1u);
}

TEST_F(TypeRegistryTest, FieldsInDeclarationOrderWithHints)
{
    const TypeInfo& type = *TypeRegistry::Find<AllFields>();
    std::vector<std::string> names;
    for (const FieldView& f : type.Fields())
        names.push_back(f.Field().Name());
    // Stops the test here if the list is too short, since the indexing below would otherwise run
    // past its end.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "flag");
    EXPECT_EQ(names[1], "count");
    EXPECT_EQ(names.back(), "onValue");

    const FieldInfo& count = type.FindField("count")->Field();
    EXPECT_EQ(count.Kind(), FieldKind::Int32);
    EXPECT_TRUE(count.HasRange());
    EXPECT_EQ(count.RangeMin(), 0);
    EXPECT_EQ(count.RangeMax(), 10);
    EXPECT_EQ(count.Tooltip(), "how many");
    EXPECT_TRUE(type.FindField("groundMask")->Field().IsLayerMask());
    // Names of composed types are built from the wrapper and the full name of the element,
    // namespace included.
    EXPECT_EQ(type.FindField("waypoints")->Field().Type().Name(), "list<datatest::Waypoint>");
    EXPECT_EQ(type.FindField("peer")->Field().Type().Name(), "ref<datatest::AllFields>");

    // Defaults are those of a new instance.
    AllFields fresh;
    // FieldToText reads the value out of the object it is given, so the expected texts follow the
    // member initialisers of AllFields.
    EXPECT_EQ(ValueCodec::FieldToText(count, &fresh), "3");
    EXPECT_EQ(ValueCodec::FieldToText(type.FindField("mode")->Field(), &fresh), "Slow");
}

TEST_F(TypeRegistryTest, RemoteDataFieldsWithKeysKindsAndAccessors)
{
    const TypeInfo& type = *TypeRegistry::FindByName("tarvel::RemoteRecord");
    EXPECT_EQ(type.Name(), "RemoteRecord");
    ASSERT_NE(type.Attribute<bool>("IsPermanent"), nullptr);
    EXPECT_FALSE(*type.Attribute<bool>("IsPermanent"));

    struct Expected
    {
        const char* key;
        FieldKind kind;
        bool isStatic;
    };
    // Rows are matched to Fields() by index, so they must stay in registration order. The static
    // field takes its place in that order like the others.
    const Expected expected[] = {
        {"sharedText", FieldKind::String, true}, {"AMEventsFilter", FieldKind::String, false},
        {"level", FieldKind::Int32, false},      {"seed", FieldKind::Int64, false},
        {"enabled", FieldKind::Bool, false},     {"ratio", FieldKind::Float, false},
        {"precise", FieldKind::Double, false},   {"mode", FieldKind::Enum, false},
        {"other", FieldKind::Vector3, false},
    };
    // Must be an ASSERT: the loop indexes Fields() by the table's size.
    ASSERT_EQ(type.Fields().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const FieldInfo& f = type.Fields()[i].Field();
        EXPECT_EQ(f.RemoteKeyOrName(), expected[i].key);
        EXPECT_EQ(f.Kind(), expected[i].kind) << expected[i].key;
        EXPECT_EQ(f.IsStatic(), expected[i].isStatic) << expected[i].key;
    }

    std::unique_ptr<RemoteRecord> record = type.Create<RemoteRecord>();
    ASSERT_NE(record, nullptr);
    const FieldInfo& level = type.FindField("level")->Field();
    EXPECT_TRUE(level.Set<int32_t>(record.get(), 42));
    // The type must match exactly; 43 would fit an int32_t, yet it is refused and level stays 42.
    EXPECT_FALSE(level.Set<int64_t>(record.get(), 43));  // the wrong type changes nothing
    EXPECT_EQ(record->level, 42);
    EXPECT_EQ(level.Get<int32_t>(record.get()), 42);
    // Enum fields can be set by number, without naming the C++ enum: 2 becomes Mode::Fast.
    EXPECT_TRUE(type.FindField("mode")->Field().SetEnumValue(record.get(), 2));
    EXPECT_EQ(record->mode, Mode::Fast);
    EXPECT_TRUE(type.FindField("sharedText")->Field().Set<std::string>(nullptr, "changed"));
    EXPECT_EQ(RemoteRecord::sharedText, "changed");
    EXPECT_EQ(ValueCodec::FieldToText(type.FindField("ratio")->Field(), record.get()), "0.5");
    EXPECT_EQ(ValueCodec::FieldToText(type.FindField("enabled")->Field(), record.get()), "False");
}

TEST_F(TypeRegistryTest, InheritedFieldsComeFirstAndAdjustThePointer)
{
    struct Base
    {
        virtual ~Base() = default;
        int32_t a = 1;
    };
    struct Padding
    {
        virtual ~Padding() = default;
        double pad = 0;
    };
    // Padding comes first and has a virtual destructor and a double, so the Base part does not
    // start where Derived does. That offset is what gives Adjust something to do.
    struct Derived : Padding, Base
    {
        int32_t b = 2;
    };
    TypeRegistry::Register<Base>([](TypeBuilder<Base>& t) { t.Field("a", &Base::a); });
    const TypeInfo& derived = TypeRegistry::Register<Derived>(
        [](TypeBuilder<Derived>& t)
        {
            // Only Base is declared to the registry as a base. Padding is not, so the list holds
            // two fields: a from Base, then b.
            t.Base<Base>();
            t.Field("b", &Derived::b);
        });
    ASSERT_EQ(derived.Fields().size(), 2u);
    EXPECT_EQ(derived.Fields()[0].Field().Name(), "a");
    Derived d;
    // Differs from the default 1, so that reading 11 proves the value came from this object.
    d.a = 11;
    // The accessor for a expects a pointer to the Base part. Adjust turns the Derived address into
    // that one; passing &d unadjusted would read bytes belonging to Padding.
    EXPECT_EQ(derived.Fields()[0].Field().Get<int32_t>(derived.Fields()[0].Adjust(&d)), 11);
    EXPECT_EQ(derived.Fields()[1].Field().Get<int32_t>(derived.Fields()[1].Adjust(&d)), 2);
}

}  // namespace
}  // namespace datatest
