#pragma once
// platform/ui: the retained UI model. Headless and device free: a drawing backend reads it.
//
//   RectTransform  - the rect of an element, laid out against its parent rect; drives the Transform
//   Canvas         - root of a UI tree: overlay, camera or world space, sorting, reference scaling
//   CanvasGroup    - alpha, interactable and blocks-raycasts for a subtree
//   Graphic        - Image (sprite, tint, fill) and Text (label, font, size, alignment)
//   Selectable     - Button, Slider, Scrollbar; ScrollRect for scroll views
//   PointerEvents  - the handler interfaces (down, up, click, begin drag, drag, end drag)
//   UiSystem       - the layout pass and the event system in the player loop
//
// Decisions worth knowing:
// - The hierarchy is the Transform's. A RectTransform is a component beside it that sets the
//   Transform's local x and y from the anchors; rotation, scale and z stay the Transform's own.
//   Code may move an element through its Transform: the rect adopts the new place as its anchored
//   position. On an overlay canvas world positions are screen pixels.
// - The layout is recomputed every pass rather than tracked with dirty flags: the pass walks each
//   canvas once, handing every rect its parent's rect and size, and writes only Transforms whose
//   position actually changed, so it allocates nothing and stays cheap for HUD-sized trees
//   (bench/ui). Between passes a rect's size and anchor point are computed from its parent chain
//   on demand. The pass runs at the input step (before events) and at the render step (before
//   drawing), so both see the frame's latest moves.
// - Drawing model per element: Graphic::drawColor (tint times group alpha), RectTransform's world
//   corners and GetScreenRect, Image's sprite, fill method, origin, amount and drawRect/filledRect,
//   Text's text, font, size, alignment and version. UiSystem::drawOrder lists the root canvases
//   bottom to top; inside a canvas, hierarchy order is drawing order.
// - Bad input is clamped, never propagated: non-finite setter values are ignored, sizes are at
//   least 0, fill amounts are clamped to [0, 1] (NaN reads 0), alphas to [0, 1], the screen counts
//   as at least 1 x 1 and a bad scale factor or reference resolution as 1, and a NaN written into an
//   element's Transform is replaced at the next layout pass.
// - Fonts are Font data assets named by a label's "font" field, so a missing font is reported like
//   any missing asset: a content error with the file and the field's JSON path. Sprites likewise.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiTypes.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
