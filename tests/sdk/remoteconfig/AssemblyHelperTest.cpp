/*
 * Checks that each entry GetRemoteDataTypes returns can be used as it stands: its name agrees with
 * its reflection data, its factory yields an object, and its recorded base is AbstractRemoteData
 * of that same class.
 */
#include "sdk/remoteconfig/AssemblyHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/FilterData.h"

namespace
{

TEST(AssemblyHelperTest, FindsEveryRemoteDataClassWithItsRegistration)
{
    std::vector<std::string> names;
    for (const tarvel::RemoteDataTypes::Type& type : tarvel::AssemblyHelper::GetRemoteDataTypes())
    {
        names.push_back(type.fullName);
        EXPECT_EQ(type.reflect().FullName(), type.fullName);
        EXPECT_TRUE(type.create()) << type.fullName;
    }
    // Compares the whole list, order included, so a newly listed class must be added here.
    EXPECT_EQ(names, (std::vector<std::string>{"tarvel::AbTestData", "tarvel::FilterData"}));
    const auto& types = tarvel::AssemblyHelper::GetRemoteDataTypes();
    EXPECT_EQ(types[0].remoteDataBase, typeid(tarvel::AbstractRemoteData<tarvel::AbTestData>));
    EXPECT_EQ(types[1].remoteDataBase, typeid(tarvel::AbstractRemoteData<tarvel::FilterData>));
}

}  // namespace
