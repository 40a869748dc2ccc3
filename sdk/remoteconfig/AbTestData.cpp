/*
 * Accepts a list of tests when each has a name and a group, which lets readers dereference both;
 * an empty list passes the check, replaces the old one and is announced too.
 */
#include "sdk/remoteconfig/AbTestData.h"

#include <algorithm>

namespace tarvel
{

void AbTestData::Reflect(engine::TypeBuilder<AbTestData>& t)
{
    t.Name("tarvel::AbTestData").Base<AbstractRemoteData<AbTestData>>();
}

void AbTestData::SetAbTestData(std::vector<ABTest> tests)
{
    if (std::any_of(tests.begin(), tests.end(),
                    [](const ABTest& test) { return !test.Name() || !test.Group(); }))
        return;
    abTests_ = std::move(tests);
    UpdateNotify();
}

}  // namespace tarvel
