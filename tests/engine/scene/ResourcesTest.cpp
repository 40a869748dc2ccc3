/*
 * Looks up data assets, texts and templates by a name relative to the resources folder and checks
 * what the caller gets back and what is logged. Repeated loads must give the same pointer,
 * whichever matching type is asked for. The tests also separate the ways of asking: a load of the
 * wrong type logs an error, while the conditional load and the existence test stay quiet and
 * construct nothing unless the type fits.
 */
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "tests/engine/scene/DataTestTypes.h"

namespace datatest
{
namespace
{

using ResourcesTest = DataTest;

TEST_F(ResourcesTest, ByNameOnceAndOfTheRightType)
{
    LogCapture log;
    auto prices = Resources::Load<PriceTable>("Prices");
    ASSERT_NE(prices, nullptr);
    // The name is the one asked for, while the path has the folder in front and no extension.
    EXPECT_EQ(prices->Name(), "Prices");
    EXPECT_EQ(prices->Path(), "resources/Prices");
    EXPECT_EQ(prices->title, "Car prices");
    ASSERT_EQ(prices->steps.size(), 2u);
    EXPECT_EQ(prices->steps[0].width, 3.5f);
    // Comparing pointers, not contents, shows that the second load hands out the object already
    // made.
    EXPECT_EQ(Resources::Load<PriceTable>("Prices"), prices);
    EXPECT_EQ(Resources::Load<DataAsset>("Prices"), prices);  // through a base type
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    EXPECT_EQ(Resources::Load<Currency>("Prices"), nullptr);
    // Fatal, because the next check indexes the first message.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0],
              "resources/Prices.json: is a datatest::PriceTable, not a datatest::Currency");

    EXPECT_EQ(Resources::Load<PriceTable>("Missing"), nullptr);  // absence is silent
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ResourcesTest, ExistenceIsTestedWithoutCreatingAnything)
{
    // The counter is static and may hold constructions from earlier code, so it starts from zero
    // here and has to be still zero at the end.
    Currency::constructions = 0;
    EXPECT_TRUE(Resources::Exists<Currency>("Currencies/Gas"));
    EXPECT_TRUE(Resources::Exists<DataAsset>("Currencies/Gas"));
    EXPECT_FALSE(Resources::Exists<PriceTable>("Currencies/Gas"));
    EXPECT_FALSE(Resources::Exists<Currency>("Currencies/Oil"));
    EXPECT_TRUE(Resources::Exists<ObjectTemplate>("Popup"));
    // Prices exists but is a settings record, so asking for it as a template must say no, just as
    // a wrong asset type does.
    EXPECT_FALSE(Resources::Exists<ObjectTemplate>("Prices"));
    EXPECT_EQ(Currency::constructions, 0);
}

TEST_F(ResourcesTest, LoadIfMakesOnlyWhatExistsAsTheTypeAndStaysSilentOtherwise)
{
    LogCapture log;
    Currency::constructions = 0;
    EXPECT_EQ(Resources::LoadIf<PriceTable>("Currencies/Gas"), nullptr);  // another type: nothing made
    EXPECT_EQ(Resources::LoadIf<Currency>("Currencies/Oil"), nullptr);    // missing
    EXPECT_EQ(Resources::LoadIf<ObjectTemplate>("Prices"), nullptr);
    // Checked before the matching load below, which does construct a Currency.
    EXPECT_EQ(Currency::constructions, 0);
    auto gas = Resources::LoadIf<Currency>("Currencies/Gas");
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->id, "gas");
    EXPECT_EQ(Resources::LoadIf<DataAsset>("Currencies/Gas"), gas);  // the cached one, through a base type
    EXPECT_EQ(Resources::LoadIf<PriceTable>("Currencies/Gas"), nullptr);
    EXPECT_EQ(Resources::Load<Currency>("Currencies/Gas"), gas);
    EXPECT_NE(Resources::LoadIf<ObjectTemplate>("Popup"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ResourcesTest, AllOfATypeInAFolderTextsAndTemplates)
{
    auto currencies = Resources::LoadAll<Currency>("Currencies");
    ASSERT_EQ(currencies.size(), 2u);  // the price table in the same folder is skipped
    // The order of the result matters to these indexes: Coins comes before Gas.
    EXPECT_EQ(currencies[0]->id, "coins");
    EXPECT_EQ(currencies[1]->id, "gas");
    EXPECT_EQ(currencies[1], Resources::Load<Currency>("Currencies/Gas"));
    EXPECT_TRUE(Resources::LoadAll<Currency>("NoFolder").empty());

    EXPECT_EQ(Resources::LoadText("RemoteDataTypes"), "AbTestData\nFilterData\n");
    // A missing text is an empty optional, which a caller can tell from a file with no text in it.
    EXPECT_FALSE(Resources::LoadText("Nothing").has_value());

    auto popup = Resources::LoadTemplate("Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Resources::Load<PriceTable>("Prices")->popup, popup);  // the template a settings record holds
    GameObject* copy = popup->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Popup");
    EXPECT_EQ(copy->Layer(), 5);
    // The copy keeps the inactive state written in the file; instantiating does not switch it on.
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_NE(copy->GetComponent<Receiver>(), nullptr);
}

TEST_F(ResourcesTest, TemplatesSurviveAWorldReset)
{
    auto popup = Resources::LoadTemplate("Popup");
    ASSERT_NE(popup, nullptr);
    // The handle is taken before the shutdown and used after it, so the template must not depend
    // on objects of the old world. The component copier is installed again before the template is
    // asked for its root or a copy.
    Runtime::Shutdown();
    ReflectedComponentCopier::Install();
    EXPECT_EQ(popup->Root().Name(), "Popup");  // rebuilt from the file's text
    EXPECT_NE(popup->Instantiate(), nullptr);
}

}  // namespace
}  // namespace datatest
