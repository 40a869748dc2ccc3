// The container: binding strategies, refused binds, resolving by interface, bind subscribers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/LogCapture.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/container/InvalidCastError.h"
#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/logging/Logger.h"

namespace
{

using tarvel::BindInfo;
using tarvel::IServiceLocator;

// Exercises the service locator with small services that count their constructions here and are
// told apart by Id. A test binds a type, picks a strategy and resolves it; the counter shows when
// objects are really made, and the captured log shows refused binds and subscribers. NeedsA covers
// the step where a new object gets its own dependencies from the locator. Multi and Registered
// cover lookups by interface, where the pointer has to be converted to another base.
int gCreated = 0;  // objects of the test services made so far

struct IService
{
    virtual ~IService() = default;
    virtual int Id() const = 0;
};
struct IOther
{
    virtual ~IOther() = default;
};
// None of the services implements this, so it serves as the case for refused conversions and
// lookups without a match.
struct IUnrelated
{
    virtual ~IUnrelated() = default;
};

struct ServiceA : IService
{
    ServiceA() { ++gCreated; }
    int Id() const override { return 1; }
};
struct ServiceB : IService
{
    ServiceB() { ++gCreated; }
    int Id() const override { return 2; }
};
struct Other : IOther
{
    Other() { ++gCreated; }
};
// IService sits at a non-zero offset, so a wrong pointer conversion shows.
struct Multi : IOther, IService
{
    Multi() { ++gCreated; }
    int Id() const override { return 3; }
};
// Records how often its dependencies are filled in, so a test can tell a shared object from one
// that is resolved again.
struct NeedsA : tarvel::IResolvable
{
    NeedsA() { ++gCreated; }
    void ResolveDependencies(IServiceLocator& locator) override
    {
        ++resolveCalls;
        // Stays null when ServiceA is not bound at the time of this call.
        a = locator.Resolve<ServiceA>();
    }
    std::shared_ptr<ServiceA> a;
    int resolveCalls = 0;
};

// Known to the type registry under another name: the container's names and conversions come from there.
struct Registered : IOther, IService
{
    Registered() { ++gCreated; }
    int Id() const override { return 4; }
    static void Reflect(engine::TypeBuilder<Registered>& t)
    {
        t.Name("shop::Shown").Base<IOther>().Base<IService>();
    }
};

class ContainerTest : public ::testing::Test
{
protected:
    // The counter is global, so the absolute counts in the tests hold only if it starts from 0
    // each time.
    void SetUp() override { gCreated = 0; }

    // The message part of the one line at `level` (after "Tarvel:W: "), or "" when there is none.
    std::string OnlyMessage(engine::LogLevel level) const
    {
        auto texts = capture.Texts(level);
        // No line and several lines give the same empty result, so a match with some text also
        // proves that the line is the only one at its level.
        if (texts.size() != 1)
        {
            return "";
        }
        const std::string& text = texts[0];
        // Looks for a colon followed by a blank. In "Tarvel:W: text" the first colon is followed
        // by W and is passed over; the cut is made two characters after the second.
        const size_t colon = text.find(": ");
        return colon == std::string::npos ? text : text.substr(colon + 2);
    }

    // Declared before the locator, so it is already capturing when the logger and the locator are
    // built, and it is destroyed after them.
    engine::LogCapture capture;
    tarvel::ServiceLocator locator{std::make_shared<tarvel::Logger>(tarvel::LogLevel::Info)};
};

TEST_F(ContainerTest, LazySingletonIsMadeOnFirstResolveAndShared)
{
    locator.Bind<IService>().AsSingleton<ServiceA>();
    EXPECT_EQ(gCreated, 0);
    auto first = locator.Resolve<IService>();
    auto second = locator.Resolve<IService>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(gCreated, 1);
}

TEST_F(ContainerTest, EagerSingletonIsMadeAtBindWithItsDependencies)
{
    locator.Bind<ServiceA>().AsSingleton();
    // The argument false switches lazy creation off, so NeedsA is built inside this call. ServiceA
    // therefore has to be bound on the line before.
    locator.Bind<NeedsA>().AsSingleton(false);
    EXPECT_EQ(gCreated, 2);  // NeedsA at bind time, and ServiceA through its dependencies
    auto needsA = locator.Resolve<NeedsA>();
    ASSERT_TRUE(needsA);
    EXPECT_EQ(needsA->resolveCalls, 1);
    EXPECT_EQ(needsA->a, locator.Resolve<ServiceA>());
    EXPECT_EQ(gCreated, 2);
}

TEST_F(ContainerTest, EagerSingletonResolvesWhatIsBoundAtThatMoment)
{
    // The reverse order of the test above: NeedsA is built while ServiceA is unbound, and the
    // later bind does not fill the gap.
    locator.Bind<NeedsA>().AsSingleton(false);
    locator.Bind<ServiceA>().AsSingleton();
    EXPECT_FALSE(locator.Resolve<NeedsA>()->a);
}

TEST_F(ContainerTest, TransientIsNewOnEveryResolveWithItsDependencies)
{
    locator.Bind<ServiceA>().AsSingleton();
    locator.Bind<NeedsA>().AsTransient();
    auto first = locator.Resolve<NeedsA>();
    auto second = locator.Resolve<NeedsA>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->resolveCalls, 1);
    // The two transients are different objects, but both get the one ServiceA singleton.
    EXPECT_EQ(first->a, second->a);
}

TEST_F(ContainerTest, MethodIsCalledOnEveryResolveAndAnEmptyOneGivesNothing)
{
    int calls = 0;
    locator.Bind<IService>().FromMethod(
        [&calls]
        {
            ++calls;
            return std::make_shared<ServiceB>();
        });
    EXPECT_EQ(calls, 0);
    // Both results are alive during the comparison, so a reused address cannot make two objects
    // look the same.
    EXPECT_NE(locator.Resolve<IService>(), locator.Resolve<IService>());
    EXPECT_EQ(calls, 2);

    // An empty function is accepted as a strategy; resolving then gives null and does not throw.
    locator.Bind<IOther>().FromMethod(nullptr);
    EXPECT_FALSE(locator.Resolve<IOther>());
}

TEST_F(ContainerTest, InstanceIsReturnedAsGiven)
{
    auto instance = std::make_shared<ServiceA>();
    locator.Bind<IService>().FromInstance(instance);
    EXPECT_EQ(locator.Resolve<IService>(), instance);
}

TEST_F(ContainerTest, UntypedInstanceIsConvertedOrRefusedWithACastError)
{
    // Held as IOther, which has no relation to IService. Only the real class of the object has
    // both bases, so the conversion must happen at run time, and Id 3 shows that it reached the
    // IService part.
    std::shared_ptr<IOther> multi = std::make_shared<Multi>();
    locator.Bind<IService>().FromInstance(multi);
    ASSERT_TRUE(locator.Resolve<IService>());
    EXPECT_EQ(locator.Resolve<IService>()->Id(), 3);

    std::shared_ptr<IOther> other = std::make_shared<Other>();
    BindInfo<IUnrelated>& binding = locator.Bind<IUnrelated>();
    EXPECT_THROW(binding.FromInstance(other), tarvel::InvalidCastError);
    // The failed conversion must leave no half-set strategy behind.
    EXPECT_FALSE(binding.HasStrategy());

    // A null pointer is not a failed cast: nothing is thrown, and resolving gives null.
    locator.Bind<ServiceA>().FromInstance(std::shared_ptr<IOther>());
    EXPECT_FALSE(locator.Resolve<ServiceA>());
}

TEST_F(ContainerTest, UnboundTypesAndBindingsWithoutStrategyResolveToNothingSilently)
{
    EXPECT_FALSE(locator.Resolve<IService>());
    locator.Bind<IService>();
    EXPECT_FALSE(locator.Resolve<IService>());
    EXPECT_TRUE(locator.ResolveMany<IService>().empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ContainerTest, SecondBindIsRefusedAndTheChainedStrategyIgnored)
{
    locator.Bind<IService>().AsSingleton<ServiceA>();
    // A refused bind still returns a usable reference, which tests as false, so callers can chain
    // a strategy without checking first.
    BindInfo<IService>& refused = locator.Bind<IService>();
    EXPECT_FALSE(refused);
    refused.AsSingleton<ServiceB>(false).AsTransient<ServiceB>().FromMethod(
        [] { return std::make_shared<ServiceB>(); });

    EXPECT_EQ(OnlyMessage(engine::LogLevel::Warning), "IService is already binded! Skipped.");
    EXPECT_EQ(locator.Resolve<IService>()->Id(), 1);
    EXPECT_EQ(gCreated, 1) << "the refused eager singleton must not be created";
}

TEST_F(ContainerTest, ResolveManyResolvesOnlyMatchingBindingsInBindingOrder)
{
    locator.Bind<IService>().AsSingleton<ServiceA>();
    locator.Bind<IOther>().AsSingleton<Other>();
    // Bound under its own class and not under IService, so ResolveMany has to find it through its
    // base. The expected ids 1, 3, 2 follow the order of the binds.
    locator.Bind<Multi>().AsSingleton();
    locator.Bind<ServiceB>().AsSingleton();

    auto services = locator.ResolveMany<IService>();
    ASSERT_EQ(services.size(), 3u);
    EXPECT_EQ(services[0]->Id(), 1);
    EXPECT_EQ(services[1]->Id(), 3);
    EXPECT_EQ(services[2]->Id(), 2);
    EXPECT_EQ(gCreated, 3) << "the IOther singleton must not be created";
    // Multi is a singleton, so a second lookup must give the same object.
    EXPECT_EQ(services[1], locator.ResolveMany<IService>()[1]);
}

TEST_F(ContainerTest, ResolveInterfaceGivesTheFirstMatchAndCreatesNoOther)
{
    locator.Bind<IOther>().AsSingleton<Other>();
    // The first match in binding order wins, so Multi with Id 3 comes before ServiceA, although
    // the latter is bound to IService itself.
    locator.Bind<Multi>().AsSingleton();
    locator.Bind<IService>().AsSingleton<ServiceA>();

    auto first = locator.ResolveInterface<IService>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id(), 3);
    // Other was passed over and ServiceA never reached, and neither was built to find that out.
    EXPECT_EQ(gCreated, 1);
    EXPECT_FALSE(locator.ResolveInterface<IUnrelated>());
}

TEST_F(ContainerTest, UnBindForgetsTheBindingSoItCanBeBoundAgain)
{
    locator.Bind<IService>().AsSingleton<ServiceA>();
    EXPECT_TRUE(locator.UnBind<IService>());
    EXPECT_FALSE(locator.UnBind<IService>());
    EXPECT_FALSE(locator.Resolve<IService>());
    locator.Bind<IService>().AsSingleton<ServiceB>();
    EXPECT_EQ(locator.Resolve<IService>()->Id(), 2);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ContainerTest, SubscriberHearsTheFirstStrategyOnlyOnce)
{
    int calls = 0;
    BindInfo<IService>* heard = nullptr;
    locator.SubscribeToBind<IService>(
        [&](BindInfo<IService>& binding)
        {
            ++calls;
            heard = &binding;
        });
    BindInfo<IService>& binding = locator.Bind<IService>();
    EXPECT_EQ(calls, 0);
    // The subscriber is told when a strategy is chosen, not when Bind is called, so it sees a
    // binding that can already be resolved.
    binding.FromInstance(std::make_shared<ServiceA>());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, &binding);
    // The strategy may be changed afterwards, but the change is not announced.
    binding.AsTransient<ServiceB>();
    EXPECT_EQ(calls, 1);
}

TEST_F(ContainerTest, SecondSubscriberReplacesTheFirstWithAnError)
{
    int first = 0;
    int second = 0;
    locator.SubscribeToBind<IService>([&](BindInfo<IService>&) { ++first; });
    locator.SubscribeToBind<IService>([&](BindInfo<IService>&) { ++second; });
    // A null callback is turned down with a warning and leaves the second subscriber in place.
    locator.SubscribeToBind<IService>(nullptr);
    locator.Bind<IService>().AsSingleton<ServiceA>();

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(OnlyMessage(engine::LogLevel::Error),
              "Subscriber for type bind already added - overriding: IService");
    EXPECT_EQ(OnlyMessage(engine::LogLevel::Warning), "Callback cannot be null.");
}

TEST_F(ContainerTest, DisposeDropsBindingsButKeepsSubscribers)
{
    int calls = 0;
    locator.Bind<IService>().AsSingleton<ServiceA>();
    locator.SubscribeToBind<IOther>([&](BindInfo<IOther>&) { ++calls; });
    locator.Dispose();
    EXPECT_FALSE(locator.Resolve<IService>());
    // The subscription was made before Dispose and still hears this bind.
    locator.Bind<IOther>().AsSingleton<Other>();
    EXPECT_EQ(calls, 1);
}

TEST_F(ContainerTest, RegisteredTypesAreNamedAndConvertedByTheTypeRegistry)
{
    engine::TypeRegistry::Register<Registered>();
    locator.Bind<Registered>().AsSingleton();
    locator.Bind<Registered>();
    // The type registered itself as shop::Shown; the message uses only the part after the scope.
    EXPECT_EQ(OnlyMessage(engine::LogLevel::Warning), "Shown is already binded! Skipped.");

    auto services = locator.ResolveMany<IService>();
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0]->Id(), 4);
    // Registered is a singleton, so both ways of looking it up must lead to the same IOther
    // pointer.
    EXPECT_EQ(locator.ResolveInterface<IOther>(), locator.ResolveMany<IOther>().front());
}

}  // namespace
