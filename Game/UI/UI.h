#pragma once
// Game::UI: the game's widgets on the platform UI module.
//
//   Indicators - IndicatorUIBase / IndicatorUI (a pointer following a world point on an overlay
//                canvas), AuthorIndicatorUI (takes one from a pool), IndicatorTargetProvider
//   Fillers    - FillerUI, ImageFiller, SliderFiller (bars gliding towards a fraction)
//   Scrolling  - ScrollBarIncrementer, ScrollBarIncrementerSteps (buttons that glide a scroll bar)
//   Tabs       - Tab (on Game::Utility::ImageEditor), TabElement, TabGroup
//   Text       - TextSetter (values between a prefix and a suffix), TextTyper, UIFollowAnimation
//
// Choices worth knowing:
// - Bad input is skipped or clamped, never shown: an indicator without a main camera or pointer does
//   nothing; a non-finite world position or projection leaves its pointer where it was; a fill target
//   outside [0, 1] is clamped and a NaN one ignored; a NaN scroll target is ignored. Missing widget
//   references (authoring errors) make the operation do nothing.
// - Indicators move their pointer and never rotate it; behind-camera targets go to the border.
// - Labels showing numbers format into fixed buffers and compose into reserved storage: a changed
//   number allocates nothing while the text fits (TextSetter::kReservedLength), an unchanged one
//   does not touch the label.
// - The reflect layer has no 2-vector argument kind: operations taking a 2-vector
//   (ClampIndicatorPosition, SetButtonsStatus) are also offered, and bound, with a 3-vector.
// - Unknown sprites, fonts, materials and meshes in content are content errors with the file and the
//   field's JSON path, as for any missing asset.
#include "Game/UI/AuthorIndicatorUI.h"
#include "Game/UI/FillerUI.h"
#include "Game/UI/ImageFiller.h"
#include "Game/UI/IndicatorTargetProvider.h"
#include "Game/UI/IndicatorUI.h"
#include "Game/UI/ScrollBarIncrementer.h"
#include "Game/UI/ScrollBarIncrementerSteps.h"
#include "Game/UI/SliderFiller.h"
#include "Game/UI/Tab.h"
#include "Game/UI/TabElement.h"
#include "Game/UI/TabGroup.h"
#include "Game/UI/TextSetter.h"
#include "Game/UI/TextTyper.h"
#include "Game/UI/UIFollowAnimation.h"
#include "Game/UI/UITypes.h"
