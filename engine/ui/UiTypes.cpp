/*
 * Registers the UI components and the value and asset types they use with the reflection registry,
 * after the scene types. Types with their own Reflect need only be named here, while Rect and
 * Graphic pass a lambda. A new reflected UI type needs a line here as well as its Reflect
 * function.
 */
#include "engine/ui/UiTypes.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"
#include "engine/math/Rect.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/SceneTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine
{

void RegisterUiTypes()
{
    RegisterSceneTypes();
    // A math value without a field kind of its own; sprites store their region as one.
    TypeRegistry::Register<Rect>(
        [](TypeBuilder<Rect>& t)
        {
            // Rect is described here field by field, and before Sprite, whose region field has
            // this type.
            t.Name("engine::Rect");
            t.Field("x", &Rect::x);
            t.Field("y", &Rect::y);
            t.Field("width", &Rect::width);
            t.Field("height", &Rect::height);
        });
    TypeRegistry::Register<InputBinding>();
    TypeRegistry::Register<InputAction>();
    TypeRegistry::Register<Sprite>();
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<CanvasScaler>();
    TypeRegistry::Register<GraphicRaycaster>();
    TypeRegistry::Register<CanvasGroup>();
    TypeRegistry::Register<RectMask2D>();
    // Graphic is registered with NoFactory, so it describes shared fields without being offered
    // for creation by itself. Text names it as its base.
    TypeRegistry::Register<Graphic>([](TypeBuilder<Graphic>& t) { Graphic::Reflect(t.NoFactory()); });
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<Text>();
    // Keeps the base ahead of Slider and Toggle, which both declare it through Base<Selectable>.
    TypeRegistry::Register<Selectable>();
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Slider>();
    TypeRegistry::Register<Toggle>();
    TypeRegistry::Register<Dropdown>();
    TypeRegistry::Register<InputField>();
    TypeRegistry::Register<ScrollRect>();
    // The general layout group likewise comes before the vertical and horizontal ones.
    TypeRegistry::Register<LayoutGroup>();
    TypeRegistry::Register<VerticalLayoutGroup>();
    TypeRegistry::Register<HorizontalLayoutGroup>();
    TypeRegistry::Register<ContentSizeFitter>();
}

}  // namespace engine
