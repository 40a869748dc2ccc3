/*
 * Builds and runs the on-screen debug panel: a tree of tabs whose leaves hold sections, which in
 * turn hold rows called elements. Instance() builds the single panel on first use; a Create call
 * then makes a row and passes it to Add, which finds the tab, finds or makes the section and lays
 * the tab out again. Sections own their elements, while update lists and listeners keep plain
 * pointers to them, so an element must live as long as the panel. Two routines poll the rows that
 * came with an update check and stop once alive_ expires.
 */
#include "sdk/debug/TVSDKDebug.h"

#include <algorithm>

#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IRoutineRunner.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/DebugSettings.h"
#include "sdk/debug/DebugUi.h"

namespace tarvel
{

// Panel layout in canvas units (a 1280 x 720 reference screen).
namespace
{
constexpr float kTabHeight = 52.0f;
constexpr float kTabWidth = 230.0f;
constexpr float kRowHeight = 58.0f;
constexpr float kMargin = 12.0f;
// Leaves room for two rows of tabs: 2 * (52 + 12) + 12 = 140. A third level of tabs would overlap
// the content.
constexpr float kContentTop = 2 * (kTabHeight + kMargin) + kMargin;
// The reference width of 1280 less a margin of 12 on either side.
constexpr float kContentWidth = 1256.0f;

std::unique_ptr<TVSDKDebug>& TheInstance()
{
    // Created on first use, which avoids depending on the order in which statics of different
    // source files are initialized.
    static std::unique_ptr<TVSDKDebug> instance;
    return instance;
}

// Read afresh each time, so a changed preference shows in whatever is built afterwards.
float FontSize()
{
    return static_cast<float>(DebugSettings::FontSize());
}

}  // namespace

// One live element of a section: its row object, activity check and update need.
class TVSDKDebug::Element
{
public:
    // Sections delete elements through this base type, so the destructor has to be virtual.
    virtual ~Element() = default;

    // An empty check counts as active.
    TVSDKDebug::Check ActivityCheck;
    // Never left empty by InitUpdate, so UpdateStep can call it without a test. The default means
    // no refresh while the row simply stays visible.
    TVSDKDebug::Check IsUpdateNeeded = []
    {
        return false;
    };
    // The engine owns the object and may destroy it first, so users of Object test what Get()
    // returns.
    engine::Ref<engine::GameObject> Object;

    // The update need is replaced only when given; the activity check applies at once.
    void InitUpdate(TVSDKDebug::Check isUpdateNeeded, TVSDKDebug::Check activityCheck)
    {
        if (isUpdateNeeded)
            IsUpdateNeeded = std::move(isUpdateNeeded);
        ActivityCheck = std::move(activityCheck);
        Refresh();
    }
    void Refresh() { Apply(!ActivityCheck || ActivityCheck()); }
    // Hidden rows cost almost nothing: neither check runs for them. A row that has just come into
    // view is refreshed without asking IsUpdateNeeded, since its content may have gone stale while
    // it was hidden.
    void UpdateStep()
    {
        engine::GameObject* object = Object.Get();
        const bool shown = object && object->ActiveInHierarchy();
        const bool shownAgain = shown && !wasShown_;
        wasShown_ = shown;
        if (shown && (shownAgain || IsUpdateNeeded()))
            Refresh();
    }
    virtual void Apply(bool active) = 0;

private:
    // Whether the row was visible at the previous step; starts as false, so the first visible step
    // refreshes.
    bool wasShown_ = false;
};

namespace
{

class ButtonElement : public TVSDKDebug::Element
{
public:
    engine::Ref<engine::Button> button;
    void Apply(bool active) override
    {
        // An inactive button stays in its place and only stops reacting.
        if (engine::Button* b = button.Get())
            b->SetInteractable(active);
    }
};

class SliderElement : public TVSDKDebug::Element
{
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> valueText;
    // Shows one decimal even on whole-number sliders, so 30 reads "30.0".
    void ShowValue()
    {
        if (engine::Text* text = valueText.Get())
            text->SetText(engine::TextFormat::Format("{0:F1}", slider->Value()));
    }
    void Apply(bool active) override
    {
        if (engine::Slider* s = slider.Get())
            s->SetInteractable(active);
        if (engine::GameObject* object = Object.Get())
            object->SetActive(active);
    }
};

// Shrinks a text to its box only when it wraps: measured at its own size, with sizing off.
void FitToLines(engine::Text& text)
{
    text.enableAutoSizing = false;
    text.enableAutoSizing = text.LineCount() > 1;
}

// Fits after the layout of the new text has settled: one frame later.
engine::Routine FitNextFrame(engine::Ref<engine::Text> ref)
{
    co_await engine::WaitFrame{};
    // The text may be gone after the wait. The routine holds its own Ref and asks it again instead
    // of keeping a raw pointer across the frame.
    if (engine::Text* text = ref.Get())
        FitToLines(*text);
}

class InfoElement : public TVSDKDebug::Element
{
public:
    std::function<std::string()> info;
    engine::Ref<engine::Text> infoText;
    // The activity flag has no meaning for a text row; a refresh is simply the moment to fetch the
    // text again.
    void Apply(bool) override
    {
        engine::Text* text = infoText.Get();
        if (!text || !info)
            return;
        std::string next = info();
        // Stops here on unchanged text, so that rows polled each frame don't set their text and
        // start a fitting routine each time.
        if (next == text->GetText())
            return;
        text->SetText(std::move(next));
        // Without a runner there is nothing to wait a frame with, so the text is fitted at once.
        if (std::shared_ptr<IRoutineRunner> runner = Tarvel::ServiceLocator().Resolve<IRoutineRunner>())
            runner->Run(FitNextFrame(text));
        else
            FitToLines(*text);
    }
};

// Serves both toggles and read-only status rows: a light and a word that show IsActive.
class StatusElement : public TVSDKDebug::Element
{
public:
    static constexpr engine::Color OnColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr engine::Color OffColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool IsActive = false;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Image> light;
    void Show()
    {
        if (engine::Text* text = valueText.Get())
            text->SetText(IsActive ? "Active" : "Inactive");
        if (engine::Image* image = light.Get())
            image->SetColor(IsActive ? OnColor : OffColor);
    }
    void Apply(bool active) override
    {
        // The activity check's answer becomes the state itself, rather than enabling or disabling
        // the row.
        IsActive = active;
        Show();
    }
};

// Dropdowns and input fields: they never change with activity.
class FixedElement : public TVSDKDebug::Element
{
public:
    void Apply(bool) override {}
};

}  // namespace

// A titled, foldable group of rows within one tab.
struct TVSDKDebug::Section
{
    std::string label;
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> foldSign;
    bool isFolded = false;
    // Held by pointer so that elements keep their address when the vector grows; update lists and
    // listeners rely on that.
    std::vector<std::unique_ptr<Element>> elements;
};

// The body of one leaf tab. Tabs with sub-tabs have a Panel instead.
struct TVSDKDebug::Content
{
    std::string label;
    engine::Ref<engine::GameObject> object;
    // Held by pointer, since each fold button's listener captures the address of its section.
    std::vector<std::unique_ptr<Section>> sections;
};

// One strip of tab buttons, showing the sub-tabs of a single tab.
struct TVSDKDebug::Panel
{
    // Label of the tab whose sub-tabs are shown here; OpenTab compares it with the path.
    std::string parentLabel;
    engine::Ref<engine::GameObject> object;
    // Sub-tab labels with their button backgrounds, which OpenTab recolours to mark the open one.
    std::vector<std::pair<std::string, engine::Ref<engine::Image>>> tabs;
};

// Defined here, along with the destructor, because the nested types are complete at this point, as
// their unique_ptr owners require.
TVSDKDebug::TVSDKDebug() = default;

// After the body the members go too. With alive_ gone, the update routines end at their next
// wake-up and kept UpdateActivity callbacks do nothing.
TVSDKDebug::~TVSDKDebug()
{
    if (engine::GameObject* root = root_.Get())
        engine::Object::Destroy(root);
}

bool TVSDKDebug::Exists()
{
    return static_cast<bool>(TheInstance());
}

TVSDKDebug& TVSDKDebug::Instance()
{
    std::unique_ptr<TVSDKDebug>& instance = TheInstance();
    if (!instance)
    {
        // Stored before Build runs, so a call to Instance() from within Build would get this
        // object instead of starting a second one.
        instance.reset(new TVSDKDebug());
        instance->Build();
    }
    return *instance;
}

// Invalidates the references and element pointers handed out so far. The next Instance() call
// builds a new panel without the rows that were added to the old one.
void TVSDKDebug::Reset()
{
    TheInstance().reset();
}

// The order matters: the two parent objects must exist before BuildTab hangs panels and contents
// under them, and the tabs must exist before OpenTab can show one.
void TVSDKDebug::Build()
{
    engine::GameObject* root = engine::GameObject::Create("TVSDKDebug");
    engine::GameObject::KeepAcrossLoads(root);
    root_ = root;
    DebugUi::Rect(*root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // Above the floating button's layer, which uses 900.
    canvas->sortingOrder = 1000;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<engine::GraphicRaycaster>();
    DebugUi::AddImage(*DebugUi::Fill("Background", &root->GetTransform()), DebugUi::Panel);

    tabsParent_ = DebugUi::Fill("Tabs", &root->GetTransform());
    contentParent_ = DebugUi::Fill("Content", &root->GetTransform());
    // Starts at x = 1216 and is 52 wide, so it ends 12 units short of the right edge.
    engine::GameObject* close =
        DebugUi::Box("Close", &root->GetTransform(), 1280.0f - 64.0f, kMargin, 52.0f, 52.0f);
    engine::Button* closeButton = DebugUi::AddButton(*close, DebugUi::ButtonColor);
    DebugUi::Label(*close, "X", FontSize(), engine::TextAlignment::Center);
    closeButton->onClick.AddListener([this] { SetDebugActive(false); });

    BuildTab(debugConfig_.Root(), 0, nullptr);
    OpenTab(DebugConfig::Modules);
    // The panel is built ready to use but stays hidden until something calls SetDebugActive(true),
    // as the floating button does.
    SetDebugActive(false);

    // Without a runner nothing is polled; rows then refresh only through UpdateTab, an
    // UpdateActivity callback or their own input handlers.
    if (std::shared_ptr<IRoutineRunner> runner = Tarvel::ServiceLocator().Resolve<IRoutineRunner>())
    {
        runner->Run(UpdateEveryFrame(alive_));
        runner->Run(UpdateEveryInterval(alive_));
    }
}

// Walks the tab tree: a leaf gets a Content, any other tab gets a Panel with a button for each
// sub-tab and is then followed downwards. All of it starts hidden, and OpenTab decides what is
// shown.
void TVSDKDebug::BuildTab(const TabConfig& tab, int depth, engine::GameObject* parentPanel)
{
    (void)parentPanel;
    if (tab.SubTabs.empty())
    {
        auto content = std::make_unique<Content>();
        content->label = tab.Label;
        engine::GameObject* object = DebugUi::Box(tab.Label, &contentParent_->GetTransform(), kMargin,
                                                  kContentTop, kContentWidth, 560.0f);
        object->SetActive(false);
        content->object = object;
        // Contents are found by label alone, so leaf labels must be unique across the whole tree;
        // a repeated label would replace the earlier content.
        content_[tab.Label] = std::move(content);
        return;
    }
    auto panel = std::make_unique<Panel>();
    panel->parentLabel = tab.Label;
    // Each level has its own strip: depth 0 lies at y = 12, depth 1 at 12 + 64 = 76.
    engine::GameObject* panelObject =
        DebugUi::Box(tab.Label + "Panel", &tabsParent_->GetTransform(), kMargin,
                     kMargin + depth * (kTabHeight + kMargin), 1100.0f, kTabHeight);
    panelObject->SetActive(false);
    panel->object = panelObject;
    float x = 0.0f;
    for (const TabConfig& sub : tab.SubTabs)
    {
        engine::GameObject* tabObject =
            DebugUi::Box(sub.Label, &panelObject->GetTransform(), x, 0.0f, kTabWidth, kTabHeight);
        engine::Button* button = DebugUi::AddButton(*tabObject, DebugUi::InactiveTab);
        DebugUi::Label(*tabObject, sub.Label, FontSize() * 0.8f, engine::TextAlignment::Center);
        // A copy for the listener, which runs long after this loop has ended.
        const std::string label = sub.Label;
        button->onClick.AddListener([this, label] { OpenTab(label); });
        panel->tabs.emplace_back(sub.Label, tabObject->GetComponent<engine::Image>());
        x += kTabWidth + kMargin;
    }
    // The key is the depth, which equals the index of parentLabel in a path from PathTo.
    tabLevels_[depth].push_back(std::move(panel));
    for (const TabConfig& sub : tab.SubTabs)
        BuildTab(sub, depth + 1, panelObject);
}

void TVSDKDebug::SetDebugActive(bool isActive)
{
    if (engine::GameObject* root = root_.Get())
        root->SetActive(isActive);
}

// Opens a tab by its path from the root. A tab with sub-tabs opens the leaf reached through its
// first ones, so "Settings" gives Base, Settings, Debug: level 0 shows the Base strip with
// Settings marked, level 1 the Settings strip with Debug marked, and the Debug content appears.
void TVSDKDebug::OpenTab(std::string_view tabName)
{
    // activeTab_ holds a leaf label, so only a repeated request for that leaf stops here. An
    // unknown label is logged further down and leaves the display unchanged.
    if (tabName == activeTab_)
        return;
    const std::vector<std::string> path = debugConfig_.PathTo(tabName);
    if (path.empty())
    {
        Tarvel::Logger().LogError("No debug tab " + std::string(tabName));
        return;
    }
    for (auto& [level, panels] : tabLevels_)
    {
        const size_t k = static_cast<size_t>(level);
        for (const std::unique_ptr<Panel>& panel : panels)
        {
            // At level k only the strip that belongs to path[k] is shown; levels deeper than the
            // path show none.
            const bool shown = k < path.size() && panel->parentLabel == path[k];
            panel->object->SetActive(shown);
            if (!shown)
                continue;
            for (auto& [label, image] : panel->tabs)
                if (engine::Image* background = image.Get())
                    background->SetColor(k + 1 < path.size() && label == path[k + 1] ? DebugUi::ActiveTab
                                                                                     : DebugUi::InactiveTab);
        }
    }
    // Hiding has to come before showing: opening "Commands" while Application is open leads to the
    // same content, which would otherwise end up hidden. On the first call activeTab_ names no
    // content, and the lookup is quiet about it.
    if (Content* active = FindContent(activeTab_, false))
        active->object->SetActive(false);
    if (Content* next = FindContent(path.back(), false))
        next->object->SetActive(true);
    // Keeps the leaf reached, not the name asked for.
    activeTab_ = path.back();
}

// Refreshes the rows of one leaf tab whether or not they are visible or polled. A tab with
// sub-tabs has no content, so it is logged as an error and nothing is refreshed.
void TVSDKDebug::UpdateTab(std::string_view tabName)
{
    Content* content = FindContent(tabName, true);
    if (!content)
        return;
    for (const auto& section : content->sections)
        for (const auto& element : section->elements)
            element->Refresh();
}

// Only leaf tabs can be found here. Callers set report where a miss is a mistake in the tab name,
// and leave it off for plain queries.
TVSDKDebug::Content* TVSDKDebug::FindContent(std::string_view tabName, bool report) const
{
    auto it = content_.find(tabName);
    if (it == content_.end())
    {
        if (report)
            Tarvel::Logger().LogError("No menu data for tab " + std::string(tabName) +
                                      "! Please check DebugConfig configuration");
        return nullptr;
    }
    return it->second.get();
}

// The label identifies a section within its tab, so rows created with the same section label end
// up together. The warning is meant for AddSection, where the caller asked for a new section; Add
// reuses one silently.
TVSDKDebug::Section* TVSDKDebug::FindOrAddSection(Content& content, std::string_view label, bool warnIfExists)
{
    for (const auto& section : content.sections)
        if (section->label == label)
        {
            if (warnIfExists)
                Tarvel::Logger().LogWarning("Section with label " + std::string(label) + " already exists");
            return section.get();
        }
    auto section = std::make_unique<Section>();
    section->label = std::string(label);
    // The preference sets just the starting state; afterwards the section's own button changes it.
    section->isFolded = DebugSettings::IsFold();
    // The position is provisional, as Relayout places the section at the end of this method.
    engine::GameObject* object =
        DebugUi::Box(section->label, &content.object->GetTransform(), 0.0f, 0.0f, kContentWidth, kRowHeight);
    section->object = object;
    engine::GameObject* fold = DebugUi::Box("Fold", &object->GetTransform(), 0.0f, 0.0f, 52.0f, 48.0f);
    engine::Button* foldButton = DebugUi::AddButton(*fold, DebugUi::ButtonColor);
    section->foldSign =
        DebugUi::Label(*fold, section->isFolded ? "+" : "-", FontSize(), engine::TextAlignment::Center);
    engine::GameObject* title = DebugUi::Box("Title", &object->GetTransform(), 64.0f, 0.0f, 600.0f, 48.0f);
    DebugUi::Label(*title, section->label, FontSize());
    // Both addresses stay valid for the listener: section and content are held through unique_ptr,
    // so moving the pointer into the vector doesn't move the section.
    Section* raw = section.get();
    Content* owner = &content;
    foldButton->onClick.AddListener(
        [this, raw, owner]
        {
            raw->isFolded = !raw->isFolded;
            if (engine::Text* sign = raw->foldSign.Get())
                sign->SetText(raw->isFolded ? "+" : "-");
            Relayout(*owner);
        });
    content.sections.push_back(std::move(section));
    // Needed even for an empty section, to put it below the ones before it.
    Relayout(content);
    return raw;
}

// Returns null when the tab has no content, and the existing section's object when the label is
// already taken.
engine::GameObject* TVSDKDebug::AddSection(std::string_view tabName, std::string_view section)
{
    Content* content = FindContent(tabName, true);
    return content ? FindOrAddSection(*content, section, true)->object.Get() : nullptr;
}

size_t TVSDKDebug::SectionCount(std::string_view tabName) const
{
    Content* content = FindContent(tabName, false);
    return content ? content->sections.size() : 0;
}

engine::GameObject* TVSDKDebug::TabPanel(std::string_view label) const
{
    for (const auto& [level, panels] : tabLevels_)
        for (const auto& panel : panels)
            if (panel->parentLabel == label)
                return panel->object.Get();
    return nullptr;
}

engine::GameObject* TVSDKDebug::TabContentObject(std::string_view label) const
{
    Content* content = FindContent(label, false);
    return content ? content->object.Get() : nullptr;
}

// Reads the mark from the button colours. OpenTab doesn't recolour strips it hides, so a hidden
// strip still reports the tab last marked in it; the result is empty when there is no such strip
// or no mark.
std::string TVSDKDebug::MarkedTab(std::string_view panelLabel) const
{
    for (const auto& [level, panels] : tabLevels_)
        for (const auto& panel : panels)
            if (panel->parentLabel == panelLabel)
                for (const auto& [label, image] : panel->tabs)
                    if (image && image->GetColor() == DebugUi::ActiveTab)
                        return label;
    return "";
}

// Stacks the tab's sections and their rows from the top down, and must run after any change to
// rows or folding. An open section with two rows is 3 * 58 = 174 high, its title counting as a
// row, and the next section starts at 174 + 12 = 186.
void TVSDKDebug::Relayout(Content& content)
{
    float y = 0.0f;
    for (const auto& section : content.sections)
    {
        engine::RectTransform* rect = DebugUi::Rect(*section->object);
        rect->SetAnchoredPosition({0.0f, -y});
        float rows = 1.0f;
        // The first row goes one row height down, below the title.
        float rowY = kRowHeight;
        for (const auto& element : section->elements)
        {
            engine::GameObject* object = element->Object.Get();
            // A row whose object has been destroyed takes up no space.
            if (!object)
                continue;
            if (section->isFolded)
            {
                // Folded rows are deactivated, which also keeps UpdateStep from running their
                // checks.
                object->SetActive(false);
                continue;
            }
            object->SetActive(true);
            DebugUi::Rect(*object)->SetAnchoredPosition({64.0f, -rowY});
            rowY += kRowHeight;
            rows += 1.0f;
        }
        const float height = section->isFolded ? FoldedSectionHeight : rows * kRowHeight;
        rect->SetSizeDelta({kContentWidth, height});
        y += height + kMargin;
    }
}

// The common last step for all rows: takes over the element, attaches its object to the section,
// runs the first refresh and enters it for polling if it has an update check. Returns null only
// when the tab has no content.
TVSDKDebug::Element* TVSDKDebug::Add(std::string_view tabName, std::string_view sectionLabel,
                                     std::unique_ptr<Element> element, Check autoUpdate, Check activity,
                                     bool updateEveryFrame)
{
    Content* content = FindContent(tabName, true);
    if (!content)
    {
        // The row was created without a parent, so nothing else would remove it. The element
        // itself is freed on return.
        if (engine::GameObject* object = element->Object.Get())
            engine::Object::Destroy(object);
        return nullptr;
    }
    Section* section = FindOrAddSection(*content, sectionLabel, false);
    engine::GameObject* object = element->Object.Get();
    object->GetTransform().SetParent(&section->object->GetTransform(), false);
    // Must be read before autoUpdate is moved into the element on the next line.
    const bool listed = static_cast<bool>(autoUpdate);
    element->InitUpdate(std::move(autoUpdate), std::move(activity));
    // Taken before the move into the vector, since the local pointer is empty afterwards.
    Element* raw = element.get();
    section->elements.push_back(std::move(element));
    // Rows without an update check are left out of both lists, so the routines never touch them.
    if (listed)
        (updateEveryFrame ? objectsToUpdateEveryFrame_ : objectsToUpdateEveryInterval_).push_back(raw);
    Relayout(*content);
    return raw;
}

namespace
{

// A row: label on the left, the element's own widget on the right.
engine::GameObject* Row(std::string_view label)
{
    // Has no parent yet; Add attaches it to its section or destroys it.
    engine::GameObject* row = DebugUi::Box(std::string(label), nullptr, 64.0f, 0.0f, 1180.0f, 52.0f);
    engine::GameObject* title = DebugUi::Box("Title", &row->GetTransform(), 0.0f, 0.0f, 520.0f, 52.0f);
    DebugUi::Label(*title, std::string(label), FontSize());
    return row;
}

}  // namespace

TVSDKDebug::Element* TVSDKDebug::AddButton(std::string_view tabName, std::string_view section,
                                           std::string_view label, Check isAutoUpdate, Check isActive,
                                           std::function<void()> onClick, bool updateEveryFrame)
{
    auto element = std::make_unique<ButtonElement>();
    // The button itself is the row and carries the label, so the usual title on the left isn't
    // needed.
    engine::GameObject* row = DebugUi::Box(std::string(label), nullptr, 64.0f, 0.0f, 520.0f, 52.0f);
    engine::Button* button = DebugUi::AddButton(*row, DebugUi::ButtonColor);
    DebugUi::Label(*row, std::string(label), FontSize(), engine::TextAlignment::Center);
    // An empty handler is not attached, because calling an empty std::function throws.
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    element->Object = row;
    element->button = button;
    return Add(tabName, section, std::move(element), std::move(isAutoUpdate), std::move(isActive),
               updateEveryFrame);
}

TVSDKDebug::Element* TVSDKDebug::AddSlider(std::string_view tabName, std::string_view section,
                                           std::string_view label, const SliderSetup& setup,
                                           Check isAutoUpdate, Check isActive,
                                           std::function<void(float)> onChange, bool updateEveryFrame)
{
    auto element = std::make_unique<SliderElement>();
    engine::GameObject* row = Row(label);
    engine::GameObject* bar = DebugUi::Box("Slider", &row->GetTransform(), 540.0f, 12.0f, 460.0f, 28.0f);
    engine::Slider* slider = DebugUi::AddSlider(*bar);
    engine::GameObject* value = DebugUi::Box("Value", &row->GetTransform(), 1020.0f, 0.0f, 160.0f, 52.0f);
    element->valueText = DebugUi::Label(*value, "", FontSize());
    // Range and rounding are set first, so that the start value meets the slider's final limits.
    slider->SetMinValue(setup.Min);
    slider->SetMaxValue(setup.Max);
    slider->SetWholeNumbers(setup.IsIntValue);
    // The start value goes in before any handler is attached; announced only when asked for.
    if (setup.IsApplyValueFromStart)
        slider->SetValue(setup.Initial);
    else
        slider->SetValueWithoutNotify(setup.Initial);
    element->Object = row;
    element->slider = slider;
    // The listener that keeps this text current is attached only below, so the first value has to
    // be shown by hand.
    element->ShowValue();
    SliderElement* raw = element.get();
    // Holding the raw pointer is fine as long as the element lives, and its section keeps it until
    // the panel is destroyed. The number is updated before the caller's handler runs.
    slider->onValueChanged.AddListener(
        [raw, onChange = std::move(onChange)](float v)
        {
            raw->ShowValue();
            if (onChange)
                onChange(v);
        });
    return Add(tabName, section, std::move(element), std::move(isAutoUpdate), std::move(isActive),
               updateEveryFrame);
}

// Wraps the fixed text in a function so that it can share AddInfo. With no update check the row
// isn't polled.
bool TVSDKDebug::CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                            std::string info)
{
    return AddInfo(
               tabName, section, label, [info = std::move(info)] { return info; }, nullptr, false) != nullptr;
}

TVSDKDebug::Element* TVSDKDebug::AddInfo(std::string_view tabName, std::string_view section,
                                         std::string_view label, std::function<std::string()> info,
                                         Check isUpdateNeeded, bool updateEveryFrame)
{
    auto element = std::make_unique<InfoElement>();
    engine::GameObject* row = Row(label);
    engine::GameObject* value = DebugUi::Box("Info", &row->GetTransform(), 540.0f, 0.0f, 640.0f, 52.0f);
    engine::Text* text = DebugUi::Label(*value, "", FontSize());
    // Overrides the single line that Label sets, because FitToLines goes by the number of wrapped
    // lines.
    text->enableWordWrapping = true;
    text->fontSizeMax = FontSize();
    // Shrinking stops at half size: with a font size of 30, long text goes down to 15 at the
    // lowest.
    text->fontSizeMin = FontSize() * 0.5f;
    element->infoText = text;
    element->info = std::move(info);
    element->Object = row;
    // The text is still empty here; the first refresh inside Add fetches it.
    return Add(
        tabName, section, std::move(element), std::move(isUpdateNeeded), [] { return true; },
        updateEveryFrame);
}

TVSDKDebug::Element* TVSDKDebug::AddToggle(std::string_view tabName, std::string_view section,
                                           std::string_view label, bool initialValue, Check isAutoUpdate,
                                           Check isActive, std::function<void(bool)> onChange,
                                           bool updateEveryFrame)
{
    auto element = std::make_unique<StatusElement>();
    engine::GameObject* row = Row(label);
    engine::GameObject* lightObject = DebugUi::Box("Light", &row->GetTransform(), 540.0f, 6.0f, 40.0f, 40.0f);
    element->light = DebugUi::AddImage(*lightObject, StatusElement::OffColor, false);
    engine::GameObject* switchObject =
        DebugUi::Box("Switch", &row->GetTransform(), 600.0f, 0.0f, 240.0f, 52.0f);
    engine::Button* button = DebugUi::AddButton(*switchObject, DebugUi::ButtonColor);
    element->valueText = DebugUi::Label(*switchObject, "", FontSize(), engine::TextAlignment::Center);
    // Must be set before Add, whose first refresh reads it when there is no activity check and
    // then paints the light and the word.
    element->IsActive = initialValue;
    element->Object = row;
    StatusElement* raw = element.get();
    button->onClick.AddListener(
        [raw, onChange = std::move(onChange)]
        {
            // The click flips the state and shows it before the caller hears of it. If the row has
            // an activity check, the next refresh replaces this state with the check's answer, so
            // onChange has to change whatever that check reads.
            raw->IsActive = !raw->IsActive;
            raw->Show();
            if (onChange)
                onChange(raw->IsActive);
        });
    // Without an activity check the toggle keeps its own state.
    Check activity = isActive ? std::move(isActive) : Check([raw] { return raw->IsActive; });
    return Add(tabName, section, std::move(element), std::move(isAutoUpdate), std::move(activity),
               updateEveryFrame);
}

// Built like a toggle but with a plain label in place of the button, so only the activity check
// can change its state.
TVSDKDebug::Element* TVSDKDebug::AddStatus(std::string_view tabName, std::string_view section,
                                           std::string_view label, bool initialValue, Check isAutoUpdate,
                                           Check isActive, bool updateEveryFrame)
{
    auto element = std::make_unique<StatusElement>();
    engine::GameObject* row = Row(label);
    engine::GameObject* lightObject = DebugUi::Box("Light", &row->GetTransform(), 540.0f, 6.0f, 40.0f, 40.0f);
    element->light = DebugUi::AddImage(*lightObject, StatusElement::OffColor, false);
    engine::GameObject* value = DebugUi::Box("Value", &row->GetTransform(), 600.0f, 0.0f, 240.0f, 52.0f);
    element->valueText = DebugUi::Label(*value, "", FontSize());
    element->IsActive = initialValue;
    element->Object = row;
    StatusElement* raw = element.get();
    // A given check overrides initialValue at the first refresh; without one the row shows
    // initialValue for good.
    Check activity = isActive ? std::move(isActive) : Check([raw] { return raw->IsActive; });
    return Add(tabName, section, std::move(element), std::move(isAutoUpdate), std::move(activity),
               updateEveryFrame);
}

// The Create methods reduce the Add result to a bool: false means that the tab has no content and
// no row was made.
bool TVSDKDebug::CreateButton(std::string_view tabName, std::string_view section, std::string_view label,
                              Check isAutoUpdate, Check isActive, std::function<void()> onClick,
                              bool updateEveryFrame)
{
    return AddButton(tabName, section, label, std::move(isAutoUpdate), std::move(isActive),
                     std::move(onClick), updateEveryFrame) != nullptr;
}

bool TVSDKDebug::CreateSlider(std::string_view tabName, std::string_view section, std::string_view label,
                              const SliderSetup& setup, Check isAutoUpdate, Check isActive,
                              std::function<void(float)> onChange, bool updateEveryFrame)
{
    return AddSlider(tabName, section, label, setup, std::move(isAutoUpdate), std::move(isActive),
                     std::move(onChange), updateEveryFrame) != nullptr;
}

bool TVSDKDebug::CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                            std::function<std::string()> info, Check isUpdateNeeded, bool updateEveryFrame)
{
    return AddInfo(tabName, section, label, std::move(info), std::move(isUpdateNeeded), updateEveryFrame) !=
           nullptr;
}

bool TVSDKDebug::CreateToggle(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Check isAutoUpdate, Check isActive,
                              std::function<void(bool)> onChange, bool updateEveryFrame)
{
    return AddToggle(tabName, section, label, initialValue, std::move(isAutoUpdate), std::move(isActive),
                     std::move(onChange), updateEveryFrame) != nullptr;
}

bool TVSDKDebug::CreateStatus(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Check isAutoUpdate, Check isActive, bool updateEveryFrame)
{
    return AddStatus(tabName, section, label, initialValue, std::move(isAutoUpdate), std::move(isActive),
                     updateEveryFrame) != nullptr;
}

// Makes the function with which a caller refreshes one row by hand. A null element gives an empty
// function, which the Create overloads below turn into false.
TVSDKDebug::UpdateActivity TVSDKDebug::ActivityUpdater(Element* element) const
{
    if (!element)
        return nullptr;
    // The panel owns the element: a callback kept past the panel does nothing.
    return [alive = std::weak_ptr<bool>(alive_), element]
    {
        if (!alive.expired())
            element->Refresh();
    };
}

// Passes no update check, so the row is never polled: after its first refresh it follows isActive
// only when updateActivity or UpdateTab is called. On failure updateActivity is left empty, so
// test the result before calling it.
bool TVSDKDebug::CreateButton(std::string_view tabName, std::string_view section, std::string_view label,
                              Check isActive, std::function<void()> onClick, UpdateActivity& updateActivity)
{
    updateActivity = ActivityUpdater(
        AddButton(tabName, section, label, nullptr, std::move(isActive), std::move(onClick), false));
    return static_cast<bool>(updateActivity);
}

bool TVSDKDebug::CreateSlider(std::string_view tabName, std::string_view section, std::string_view label,
                              const SliderSetup& setup, Check isActive, std::function<void(float)> onChange,
                              UpdateActivity& updateActivity)
{
    updateActivity = ActivityUpdater(
        AddSlider(tabName, section, label, setup, nullptr, std::move(isActive), std::move(onChange), false));
    return static_cast<bool>(updateActivity);
}

// Calling updateActivity here fetches the text again from info.
bool TVSDKDebug::CreateInfo(std::string_view tabName, std::string_view section, std::string_view label,
                            std::function<std::string()> info, UpdateActivity& updateActivity)
{
    updateActivity = ActivityUpdater(AddInfo(tabName, section, label, std::move(info), nullptr, false));
    return static_cast<bool>(updateActivity);
}

// Calling updateActivity asks isActive again; without such a check it just repaints the toggle's
// own state.
bool TVSDKDebug::CreateToggle(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Check isActive, std::function<void(bool)> onChange,
                              UpdateActivity& updateActivity)
{
    updateActivity = ActivityUpdater(AddToggle(tabName, section, label, initialValue, nullptr,
                                               std::move(isActive), std::move(onChange), false));
    return static_cast<bool>(updateActivity);
}

bool TVSDKDebug::CreateStatus(std::string_view tabName, std::string_view section, std::string_view label,
                              bool initialValue, Check isActive, UpdateActivity& updateActivity)
{
    updateActivity = ActivityUpdater(
        AddStatus(tabName, section, label, initialValue, nullptr, std::move(isActive), false));
    return static_cast<bool>(updateActivity);
}

bool TVSDKDebug::CreateDropdown(std::string_view tabName, std::string_view section, std::string_view label,
                                const std::vector<std::string>& options, int initial,
                                std::function<void(int)> onSelected)
{
    auto element = std::make_unique<FixedElement>();
    engine::GameObject* row = Row(label);
    engine::GameObject* box = DebugUi::Box("Dropdown", &row->GetTransform(), 540.0f, 0.0f, 460.0f, 52.0f);
    DebugUi::AddImage(*box, DebugUi::ButtonColor);
    auto* dropdown = box->AddComponent<engine::Dropdown>();
    dropdown->captionText = DebugUi::Label(*box, "", FontSize());
    dropdown->itemHeight = kRowHeight;
    // The options go in before the value, so that the initial index has an entry to refer to.
    dropdown->AddOptions(options);
    // Set silently and before the listener is attached, so onSelected hears only of later changes.
    dropdown->SetValueWithoutNotify(initial);
    if (onSelected)
        dropdown->onValueChanged.AddListener(std::move(onSelected));
    element->Object = row;
    // With both checks null the row isn't polled, and a refresh has no effect on a FixedElement.
    return Add(tabName, section, std::move(element), nullptr, nullptr, false) != nullptr;
}

bool TVSDKDebug::CreateInputField(std::string_view tabName, std::string_view section, std::string_view label,
                                  std::string initial, std::function<void(std::string)> onChanged)
{
    auto element = std::make_unique<FixedElement>();
    engine::GameObject* row = Row(label);
    engine::GameObject* box = DebugUi::Box("InputField", &row->GetTransform(), 540.0f, 0.0f, 640.0f, 52.0f);
    DebugUi::AddImage(*box, DebugUi::ButtonColor);
    auto* field = box->AddComponent<engine::InputField>();
    field->textComponent = DebugUi::Label(*box, "", FontSize());
    // The initial text is not reported to onChanged, which is attached just after.
    field->SetTextWithoutNotify(std::move(initial));
    if (onChanged)
        field->onValueChanged.AddListener(std::move(onChanged));
    element->Object = row;
    return Add(tabName, section, std::move(element), nullptr, nullptr, false) != nullptr;
}

// Polls the rows in the per-frame list. Their checks and text functions must not add another row
// to that list, since growing the vector would invalidate this loop's iterators.
engine::Routine TVSDKDebug::UpdateEveryFrame(std::weak_ptr<bool> alive)
{
    while (true)
    {
        co_await engine::WaitFrame{};
        // Tested straight after each wait and before any member is used, because the panel may
        // have been destroyed in the meantime.
        if (alive.expired())
            co_return;
        for (Element* element : objectsToUpdateEveryFrame_)
            element->UpdateStep();
    }
}

// Works like UpdateEveryFrame on the other list, for rows that can lag behind by up to one
// interval. A row that has just come into view is therefore also refreshed only at the next tick.
engine::Routine TVSDKDebug::UpdateEveryInterval(std::weak_ptr<bool> alive)
{
    while (true)
    {
        co_await engine::WaitRealSeconds{DebugObjectUpdateInterval};
        if (alive.expired())
            co_return;
        for (Element* element : objectsToUpdateEveryInterval_)
            element->UpdateStep();
    }
}

}  // namespace tarvel
