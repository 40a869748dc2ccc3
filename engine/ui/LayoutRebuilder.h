// LayoutRebuilder: runs size fitters and layout groups over a UI subtree, children's needs first.
#pragma once

namespace engine
{

class RectTransform;

class LayoutRebuilder
{
public:
    // Lays out the subtree at once, widths first and then heights (a text's height depends on its width):
    // per axis fitters and groups from the leaves up, then the groups again from the top down so children
    // follow sizes their parents just took.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The size a rect's content wants along an axis (0 width, 1 height): a layout group's children, a
    // text's lines (wrapped at the rect's width for the height), else the rect's current size.
    static float PreferredSize(RectTransform& rect, int axis);

    // Whether any fitter or group is enabled (the canvas update skips layout otherwise).
    static bool AnyLayout();

private:
    friend class LayoutGroup;
    friend class ContentSizeFitter;
    static void CountLayout(int delta);
};

}  // namespace engine
