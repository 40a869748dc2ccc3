// AbTestData: the active A/B tests, filled by the remote service's A/B reader (it has no bound fields).
#pragma once

#include <vector>

#include "sdk/remoteconfig/ABTest.h"
#include "sdk/remoteconfig/AbstractRemoteData.h"

namespace tarvel
{

class AbTestData : public AbstractRemoteData<AbTestData>
{
public:
    static constexpr bool kIsPermanent = false;

    const std::vector<ABTest>& ABTests() const { return abTests_; }
    int ActiveABTestsCount() const { return static_cast<int>(abTests_.size()); }
    bool ActiveABTestsExist() const { return !abTests_.empty(); }

    // Ignored as a whole when any test lacks a name or a group; else stored and announced.
    void SetAbTestData(std::vector<ABTest> tests);

    static void Reflect(engine::TypeBuilder<AbTestData>& t);

private:
    std::vector<ABTest> abTests_;
};

}  // namespace tarvel
