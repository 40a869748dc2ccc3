/*
 * Checks that SDK components can be stored in scene files and work when they come from one. The
 * first test builds an inactive tree with the registered SDK components, writes it, reads it back
 * and compares types, fields, object references and the second written text. The second reads the
 * hand-written popup and uses it: the panel is fitted, the title translated and the buttons
 * pressed. Both depend on the types being registered in SetUp, because files refer to components
 * by type name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "engine/scene/SceneWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/core/CoreTypes.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/CanvasSafeAreaApplier.h"
#include "sdk/core/device/DestroyButton.h"
#include "sdk/core/device/ILocalizationManager.h"
#include "sdk/core/device/TextLocalizer.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/Natives.h"
#include "vendors/apputility/ScreenUtilityStandIn.h"
#include "vendors/platform/PlatformScreenStandIn.h"

namespace tarvel
{
namespace
{

// A safe-area popup as a designer writes it: a panel fitted to the insets, a translated title, a close
// button that removes the popup and a dismiss button that removes only itself.
constexpr const char* kPopup = R"({
  "objects": [
    {"name": "Popup", "components": [
      {"type": "engine::RectTransform"},
      {"type": "engine::Canvas"},
      {"type": "engine::CanvasScaler", "fields": {"scaleFactor": 2}},
      {"type": "tarvel::CanvasSafeAreaApplier", "fields": {
        "_safeAreaTransforms": [{"object": "Popup/Panel", "component": "engine::RectTransform"}, null]}}]},
    {"name": "Panel", "parent": "Popup", "components": [
      {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]},
    {"name": "Title", "parent": "Popup/Panel", "components": [
      {"type": "engine::RectTransform"},
      {"type": "engine::Text", "fields": {"text": "Title"}},
      {"type": "tarvel::TextLocalizer", "fields": {"_textKey": "popup_title"}}]},
    {"name": "Close", "parent": "Popup/Panel", "components": [
      {"type": "engine::RectTransform"},
      {"type": "engine::Image"},
      {"type": "engine::Button"},
      {"type": "tarvel::DestroyButton", "fields": {"_targetObject": "Popup"}}]},
    {"name": "Dismiss", "parent": "Popup/Panel", "components": [
      {"type": "engine::RectTransform"},
      {"type": "engine::Image"},
      {"type": "engine::Button"},
      {"type": "tarvel::DestroyButton"}]},
    {"name": "Keep", "parent": "Popup/Panel", "components": [
      {"type": "engine::RectTransform"},
      {"type": "engine::Image"},
      {"type": "engine::Button"},
      {"type": "tarvel::DestroyButton"}]}
  ]
})";

class SafeAreaSceneFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        // Has to run before the first read: the reader finds a component by its registered name,
        // and SdkComponentNames would find no SDK types.
        RegisterCoreTypes();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        vendors::Natives::Install(screen);
        vendors::Natives::Install(screenUtility);
        engine::Input::State().SetScreenSize(1080, 1920);
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
        vendors::Natives::Reset();
        engine::Input::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    static std::vector<engine::GameObject*> Read(const std::string& text)
    {
        // ordered_json keeps the keys in the order of the text. Malformed text throws in parse and
        // fails the test before the reader is reached.
        const engine::SceneReader::Result result =
            engine::SceneReader::Read(nlohmann::ordered_json::parse(text), "popup", nullptr);
        // Reading problems are counted and not thrown, so they are checked here for both tests,
        // with the text shown on failure.
        EXPECT_EQ(result.errors, 0) << text;
        return result.roots;
    }

    static std::set<std::string> SdkComponentNames()
    {
        std::set<std::string> names;
        // Abstract types and plain data types are left out, as they cannot be attached to an
        // object. The set also gives the names a fixed order, in which the components are later
        // attached.
        for (const engine::TypeInfo* type : engine::TypeRegistry::Types())
            if (type->IsComponent() && type->CanCreate() && type->FullName().starts_with("tarvel::"))
                names.insert(type->FullName());
        return names;
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::PlatformScreenStandIn> screen =
        std::make_shared<vendors::PlatformScreenStandIn>();
    std::shared_ptr<vendors::ScreenUtilityStandIn> screenUtility =
        std::make_shared<vendors::ScreenUtilityStandIn>();
};

// Every SDK component the registry knows, with its authored fields, survives a write and a read, and the
// read objects write the same bytes again.
TEST_F(SafeAreaSceneFileTest, EverySdkComponentRoundTripsThroughASceneFile)
{
    const std::set<std::string> sdkComponents = SdkComponentNames();
    // These names are spelled out because the comparison further down works from the registry
    // alone: a type missing there would be missing on both sides and go unnoticed.
    for (const char* name : {"tarvel::CanvasSafeAreaApplier", "tarvel::TextLocalizer",
                             "tarvel::DestroyButton", "tarvel::DevelopmentBuild", "tarvel::TarvelBootstrap",
                             "tarvel::MainThreadDispatcher", "tarvel::ScreenOrientationService"})
        EXPECT_TRUE(sdkComponents.contains(name)) << name << " is not registered";

    // Starts before the tree is built and is checked at the end, so a complaint from building,
    // writing or reading fails the test.
    engine::LogCapture log;
    // Inactive, so that nothing runs: only what the file holds is compared.
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    popup->SetActive(false);
    popup->AddComponent<engine::RectTransform>();
    popup->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("Panel", &popup->GetTransform());
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    auto* applier = popup->AddComponent<CanvasSafeAreaApplier>();
    // Not the setting the popup file relies on, so that the value has to be carried by the file.
    applier->SetInsetsType(InsetsType::SystemBars);
    // A reference from a parent to a component below it; the close button's target further down
    // points the other way, from a child up to the root.
    applier->SafeAreaTransforms().push_back(panelRect);
    engine::GameObject* title = engine::GameObject::Create("Title", &panel->GetTransform());
    title->AddComponent<engine::Text>();
    title->AddComponent<TextLocalizer>()->SetTextKey("popup_title");
    engine::GameObject* close = engine::GameObject::Create("Close", &panel->GetTransform());
    close->AddComponent<engine::Button>();
    close->AddComponent<DestroyButton>()->SetTargetObject(popup);
    engine::GameObject* others = engine::GameObject::Create("Others", &popup->GetTransform());
    // Whatever else is registered goes onto one object with its default fields, so a newly
    // registered component is covered without changing this test.
    for (const std::string& name : sdkComponents)
    {
        // These three were added above with authored values; a second copy would bring nothing
        // new.
        if (name == "tarvel::CanvasSafeAreaApplier" || name == "tarvel::TextLocalizer" ||
            name == "tarvel::DestroyButton")
            continue;
        others->AttachComponent(engine::TypeRegistry::FindByName(name)->Create<engine::Component>());
    }
    const std::string written = engine::SceneWriter::Write({popup}, "popup");
    // Removes the originals before reading, so references in the file cannot resolve to them. The
    // pointers taken above must not be used after this.
    engine::Runtime::Shutdown();

    const std::vector<engine::GameObject*> roots = Read(written);
    ASSERT_EQ(roots.size(), 1u);
    std::set<std::string> read;
    // The argument true includes inactive objects. The whole tree is inactive, so without it the
    // set would miss the components.
    for (engine::Component* component : roots[0]->GetComponentsInChildren<engine::Component>(true))
        if (const engine::TypeInfo* type = engine::TypeRegistry::Of(*component))
            if (type->FullName().starts_with("tarvel::"))
                read.insert(type->FullName());
    EXPECT_EQ(read, sdkComponents);

    auto* readApplier = roots[0]->GetComponent<CanvasSafeAreaApplier>();
    ASSERT_NE(readApplier, nullptr);
    EXPECT_EQ(readApplier->GetInsetsType(), InsetsType::SystemBars);
    // Asserted, not just expected, because the first entry is used below.
    ASSERT_EQ(readApplier->SafeAreaTransforms().size(), 1u);
    // Inactive objects are reached through their transforms.
    const engine::Transform& readRoot = roots[0]->GetTransform();
    // The checks below dereference these three results without testing them again.
    ASSERT_TRUE(readRoot.Find("Panel") && readRoot.Find("Panel/Title") && readRoot.Find("Panel/Close"));
    // Compares addresses: the entry must point to the RectTransform of the panel that was just
    // read, not merely to one with equal values.
    EXPECT_EQ(readApplier->SafeAreaTransforms()[0].Get(),
              readRoot.Find("Panel")->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(readRoot.Find("Panel/Title")->GetGameObject().GetComponent<TextLocalizer>()->TextKey(),
              "popup_title");
    EXPECT_EQ(readRoot.Find("Panel/Close")->GetGameObject().GetComponent<DestroyButton>()->TargetObject(),
              roots[0]);

    // Writing the read tree again catches fields that are lost or reordered even though no check
    // above looks at them.
    EXPECT_EQ(engine::SceneWriter::Write(roots, "popup"), written);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(SafeAreaSceneFileTest, PopupFromAFileIsFittedTranslatedAndClosed)
{
    screenUtility->SetSafeAreaInsets({0, 100, 0, 0});
    // Binds the services before the popup exists, so it is fitted and translated as it comes to
    // life and no later frame is needed.
    Tarvel::Instance();
    std::shared_ptr<ILocalizationManager> manager = Tarvel::ServiceLocator().Resolve<ILocalizationManager>();
    manager->AddTranslation("popup_title", Language::English, "Welcome");

    const std::vector<engine::GameObject*> roots = Read(kPopup);
    ASSERT_EQ(roots.size(), 1u);
    // The popup is active, unlike the tree in the round trip, so its components get to run their
    // creation step here, before anything is checked.
    roots[0]->RunDeferredCreation();

    auto* panel = engine::GameObject::Find("Popup/Panel")->GetComponent<engine::RectTransform>();
    // A right inset of 100 at scaleFactor 2 is 50 canvas units, and the panel shifts by half of
    // that. The null entry in the file's list must not get in the way.
    EXPECT_EQ(panel->SizeDelta(), engine::Vector2(-50, 0));
    EXPECT_EQ(panel->AnchoredPosition(), engine::Vector2(-25, 0));
    EXPECT_EQ(engine::GameObject::Find("Popup/Panel/Title")->GetComponent<engine::Text>()->GetText(),
              "Welcome");

    // Without a target the button's own object goes.
    engine::GameObject::Find("Popup/Panel/Dismiss")->GetComponent<engine::Button>()->Press();
    // The object is gone for Find right after the press, with no frame between.
    EXPECT_EQ(engine::GameObject::Find("Popup/Panel/Dismiss"), nullptr);
    // The button sits inside the popup, so this shows that a missing target does not fall back to
    // a parent.
    ASSERT_NE(engine::GameObject::Find("Popup"), nullptr);

    // A destroyed DestroyButton takes only its own listener off the button.
    engine::GameObject* keep = engine::GameObject::Find("Popup/Panel/Keep");
    auto* keepButton = keep->GetComponent<engine::Button>();
    int otherClicks = 0;
    // Stands for a listener that belongs to someone else; it counts clicks so that both a lost and
    // a doubled call would show.
    keepButton->onClick.AddListener([&] { ++otherClicks; });
    // Destroys the component alone. The button and its object stay, so the press below goes to
    // whatever listeners are left.
    engine::Object::Destroy(keep->GetComponent<DestroyButton>());
    engine::Runtime::Frame(1.0f / 60.0f);
    keepButton->Press();
    EXPECT_EQ(otherClicks, 1);
    // Had the removed component left its listener behind, the press would have destroyed this
    // object.
    EXPECT_EQ(engine::GameObject::Find("Popup/Panel/Keep"), keep);

    // The target is an ancestor of the button, so the button is destroyed from within its own
    // click.
    engine::GameObject::Find("Popup/Panel/Close")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::GameObject::Find("Popup"), nullptr);
    // One more frame lets the engine finish with the destroyed tree while the test's locals still
    // exist.
    engine::Runtime::Frame(1.0f / 60.0f);
}

}  // namespace
}  // namespace tarvel
