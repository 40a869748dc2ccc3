// UiFixture: a clean world with input and pointer routing installed, a 800 x 600 screen and widget helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest
{

using namespace engine;

// Tests build a tree with the Make helpers, then drive it with the pointer helpers, which run
// frames themselves. Canvas positions count from the centre and screen positions from the
// bottom-left corner, so on an unscaled canvas a root-level rect at (0, 0) is centred at (400,
// 300) on screen.
class UiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Shutdown();
        Input::Reset();
        EventSystem::Reset();
        EventSystem::Install();
        // The size is held in the input state, so it is set after Input::Reset.
        Input::State().SetScreenSize(800, 600);
    }
    void TearDown() override
    {
        Runtime::Shutdown();
        Input::Reset();
        EventSystem::Reset();
    }

    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0)
    {
        GameObject* object = GameObject::Create(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // A centre-anchored rect of the given size at an offset from the parent's centre.
    static RectTransform* MakeRect(const std::string& name, Transform& parent, Vector2 position, Vector2 size)
    {
        GameObject* object = GameObject::Create(name, &parent);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    // Whatever T is, the object gets an Image; when T is Image that one is returned, so a second
    // is not added.
    template <class T = Image>
    static T* MakeWidget(const std::string& name, Transform& parent, Vector2 position, Vector2 size)
    {
        RectTransform* rect = MakeRect(name, parent, position, size);
        if constexpr (std::is_same_v<T, Image>)
            return rect->GetGameObject().AddComponent<Image>();
        else
        {
            rect->GetGameObject().AddComponent<Image>();
            return rect->GetGameObject().AddComponent<T>();
        }
    }

    // Leaves the button down, so MoveTo calls that follow are a drag until Release. Injected input
    // takes effect in the frame run here.
    static void Press(Vector2 at)
    {
        Input::State().InjectMousePosition(at);
        Input::State().InjectMouseButton(0, true);
        Runtime::Frame(1.0f / 60.0f);
    }
    static void MoveTo(Vector2 at)
    {
        Input::State().InjectMousePosition(at);
        Runtime::Frame(1.0f / 60.0f);
    }
    // Lets go wherever the pointer was last put.
    static void Release()
    {
        Input::State().InjectMouseButton(0, false);
        Runtime::Frame(1.0f / 60.0f);
    }
    // Takes two frames, so the press and the release are handled separately.
    static void Click(Vector2 at)
    {
        Press(at);
        Release();
    }
};

}  // namespace uitest
