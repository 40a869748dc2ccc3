// Resolve<T> of a bound singleton in a container about as full as the SDK's (goal: under 50 ns).
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/logging/Logger.h"

namespace
{

struct IService
{
    virtual ~IService() = default;
    virtual int Value() const = 0;
};
struct Service : IService
{
    int Value() const override { return 42; }
};
// Each N makes a distinct type, so a container can hold one binding per number.
template <int N>
struct Filler
{
    int value = N;
};

// N... is deduced from the sequence argument, and the fold over the comma operator binds
// Filler<0>, Filler<1> and so on in order.
template <int... N>
void BindFillers(tarvel::ServiceLocator& locator, std::integer_sequence<int, N...>)
{
    (locator.Bind<Filler<N>>().AsSingleton(), ...);
}

void BM_ResolveBoundSingleton(benchmark::State& state)
{
    tarvel::ServiceLocator locator(std::make_shared<tarvel::Logger>(tarvel::LogLevel::Warning));
    BindFillers(locator, std::make_integer_sequence<int, 40>());
    locator.Bind<IService>().AsSingleton<Service>();
    locator.Resolve<IService>();  // created outside the loop: the cost measured is the lookup
    for (auto _ : state)
    {
        // Resolve hands back a shared_ptr, so taking and dropping a reference on each pass is part
        // of the measured cost.
        std::shared_ptr<IService> service = locator.Resolve<IService>();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ResolveBoundSingleton);

// The same 40 fillers but no binding for IService, so each pass measures a lookup that finds no
// binding for the type.
void BM_ResolveUnbound(benchmark::State& state)
{
    tarvel::ServiceLocator locator(std::make_shared<tarvel::Logger>(tarvel::LogLevel::Warning));
    BindFillers(locator, std::make_integer_sequence<int, 40>());
    for (auto _ : state)
    {
        std::shared_ptr<IService> service = locator.Resolve<IService>();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ResolveUnbound);

}  // namespace
