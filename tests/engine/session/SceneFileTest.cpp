/*
 * Plays a menu from a JSON scene file through the same path a player's tap would take. The fixture
 * writes the file to a temporary folder and registers it as scene 0. The test loads it, checks the
 * button's scaled rectangle, and lets a script tap the button. The wired SetActive call must then
 * show the object that the script waits for.
 */
#include <fstream>
#include <memory>

#include "engine/base/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/scene/ReflectedComponentCopier.h"
#include "engine/session/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestPaths.h"

namespace uitest
{
namespace
{

// A menu as a level designer writes it: a canvas, a play button wired to show an object, a label.
constexpr const char* kMenu = R"({
  "objects": [
    {"name": "Done", "active": false},
    {"name": "Canvas", "components": [
      {"type": "engine::RectTransform"},
      {"type": "engine::Canvas", "fields": {"sortingOrder": 5}},
      {"type": "engine::CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                                  "referenceResolution": [400, 300]}},
      {"type": "engine::GraphicRaycaster"}]},
    {"name": "Play", "parent": "Canvas", "components": [
      {"type": "engine::RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                   "anchoredPosition": [0, 40], "sizeDelta": [120, 40]}},
      {"type": "engine::Image", "fields": {"color": [0.2, 0.6, 1, 1]}},
      {"type": "engine::Button", "fields": {"onClick": [
        {"target": "Done", "method": "SetActive", "argumentKind": "bool", "argument": "true"}]}}]},
    {"name": "Label", "parent": "Canvas/Play", "components": [
      {"type": "engine::RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
      {"type": "engine::Text", "fields": {"text": "<color=#FFFFFF>Play</color>", "fontSize": 24,
                                          "alignment": "Center", "raycastTarget": false}}]}
  ]
})";

class SceneFileTest : public UiFixture
{
protected:
    // Types and the component copier are set up before any scene is loaded, because the file names
    // its components by type.
    void SetUp() override
    {
        UiFixture::SetUp();
        RegisterUiTypes();
        ReflectedComponentCopier::Install();
        const auto folder = testsupport::MakeTempDir("ui-scene");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the source reads it.
        std::ofstream(folder / "Menu.json") << kMenu;
        AssetStore::SetContentRoot(folder);
        source.SetScenes({{"Menu", folder / "Menu.json", "Menu.json"}});
        // The manager gets a pointer to a fixture member, so source must outlive the loads made
        // through it.
        SceneManager::SetSource(&source);
    }
    ContentSceneSource source;
};

TEST_F(SceneFileTest, ASceneFileMenuIsPlayedByAScript)
{
    LogCapture log;
    ASSERT_NE(SceneManager::LoadScene(0), nullptr);
    EXPECT_EQ(source.LastErrorCount(), 0) << (log.Texts().empty() ? "" : log.Texts().front());
    Button* play = GameObject::Find("Canvas/Play")->GetComponent<Button>();
    ASSERT_NE(play, nullptr);
    // The one wired call comes from the onClick list in the file; without it the tap below would
    // have no effect.
    ASSERT_EQ(play->onClick.Wired().size(), 1u);
    // Scaled 2x (800 x 600 over 400 x 300): the button sits 80 px above the bottom edge, 240 x 80 px.
    const Rect onScreen = play->GetComponent<RectTransform>()->ScreenRect();
    // The anchor is the middle of the bottom edge: 400 - 240 / 2 = 280 across, and 40 * 2 = 80 up
    // to the centre, less half the height of 80, gives 40.
    EXPECT_NEAR(onScreen.x, 280, 1e-3f);
    EXPECT_NEAR(onScreen.y, 40, 1e-3f);
    EXPECT_NEAR(onScreen.width, 240, 1e-3f);
    EXPECT_EQ(GameObject::Find("Canvas/Play/Label")->GetComponent<Text>()->LineCount(), 1);

    auto runner = ScriptRunner::FromText("tap Canvas/Play\nuntil active Done 1\n");
    runner->Start();
    // 100 frames are about 1.67 s, longer than the script's 1 s wait, so a failed wait ends with
    // the runner's own error rather than at this cap.
    for (int i = 0; i < 100 && !runner->Finished(); ++i)
        Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(runner->Result(), 0) << runner->Error();
    EXPECT_TRUE(GameObject::Find("Done"));
}

}  // namespace
}  // namespace uitest
