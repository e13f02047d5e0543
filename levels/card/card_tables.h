#pragma once
// The greeting-card level's numbers: the catalogue, the choice panels, the screen areas and card
// shapes the touches are tested against, the slides, the bursts and the envelope flights.

#include <array>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/base/types.h"
#include "services/effects.h"
#include "services/numbered_table.h"
#include "services/press_feedback.h"

namespace card {

inline constexpr const char* kSceneFile = "Scene/GiveGreetingCard.csb";
inline constexpr const char* kPictures = "Image/GiveGreetingCard/";

inline constexpr int kNotepapers = 6;
inline constexpr int kPatterns = 15;
inline constexpr int kEnvelopes = 3;
inline constexpr int kStickers = 3;
/// Pattern layouts per notepaper: notepaper n loads layouts 4(n − 1) + 1 to 4(n − 1) + 3.
inline constexpr int kLayoutsPerNotepaper = 3;

// --- the choice panels -------------------------------------------------------------------------

/// What the set-up switches off on the content it moves into a panel's clipper.
enum class PanelContent { scrollBarOff, touchOff };

/// One choice panel under "view": the clipper's place (its middle), the window picture that
/// is its stencil, the content moved into it and where it goes inside the clipper.
struct PanelClip {
    const char* panel;
    engine::Vec2 clipperAt;
    const char* stencil;
    const char* content;
    engine::Vec2 contentAt;
    PanelContent setting;
};
inline constexpr std::array<PanelClip, 4> kPanelClips{{
    {"notepaperNode",
     {267.5f, 371.f},
     "Image/GiveGreetingCard/view_1.png",
     "scroll",
     {-245.5f, -350.5f},
     PanelContent::scrollBarOff},
    {"patternNode",
     {267.5f, 371.f},
     "Image/GiveGreetingCard/view_1.png",
     "panel",
     {-245.5f, -350.5f},
     PanelContent::touchOff},
    {"envelopeNode",
     {211.5f, 401.5f},
     "Image/GiveGreetingCard/view_2.png",
     "scroll",
     {-182.f, -356.f},
     PanelContent::scrollBarOff},
    {"pasterNode",
     {150.5f, 392.f},
     "Image/GiveGreetingCard/view_3.png",
     "scroll",
     {-130.5f, -359.f},
     PanelContent::touchOff},
}};

// --- the card ----------------------------------------------------------------------------------

/// The card's clipper in the card, and the notepaper picture in the clipper: at set-up, and
/// for every pattern layout.
inline constexpr engine::Vec2 kCardClipperAt{-3.f, 5.5f};
inline constexpr engine::Vec2 kFirstNotepaperAt{0.f, -1.f};
inline constexpr engine::Vec2 kLayoutNotepaperAt{3.f, -5.5f};

/// Pinching never takes a piece below or above these scales, and a piece stays this far inside
/// the notepaper picture.
inline constexpr float kMinPieceScale = 0.5f;
inline constexpr float kMaxPieceScale = 2.0f;
inline constexpr float kPieceMargin = 30.f;

// --- screen areas ------------------------------------------------------------------------------

/// The pattern panel: 1390 < x < 1885 and 45 < y < 750.
[[nodiscard]] constexpr bool inPatternPanel(engine::Vec2 p) {
    return p.x > 1390 && p.x < 1885 && p.y > 45 && p.y < 750;
}
/// The sticker panel: 1610 < x < 1870 and 30 < y < 780.
[[nodiscard]] constexpr bool inStickerPanel(engine::Vec2 p) {
    return p.x > 1610 && p.x < 1870 && p.y > 30 && p.y < 780;
}
/// Where a new piece may be dropped: 255 ≤ x ≤ 1315 and 60 ≤ y ≤ 810.
[[nodiscard]] constexpr bool inPatternDropArea(engine::Vec2 p) {
    return p.x >= 255 && p.x <= 1315 && p.y >= 60 && p.y <= 810;
}

/// The shapes of the notepapers, as their touch tests.
enum class CardShape { rectangle, shield, octagon };
inline constexpr NumberedTable<CardShape, kNotepapers> kCardShapes{
    "the chosen notepaper",
    {CardShape::rectangle, CardShape::rectangle, CardShape::rectangle, CardShape::shield,
     CardShape::octagon, CardShape::octagon}};

/// Whether a touch at p is on a card of `shape`.
///   rectangle: 260 < x < 1315 and 80 < y < 810
///   shield:    (60 ≤ y ≤ 350 and 790 − 1.5y ≤ x ≤ 790 + 1.5y) or (260 < x < 1315, 350 < y < 820)
///   octagon:   (60 ≤ y ≤ 250 and 450 − (y − 60) < x < 1125 + (y − 60))
///              or (260 < x < 1315 and 250 < y < 630)
///              or (630 ≤ y ≤ 820 and 250 + (y − 630) < x < 1135 − (y − 630))
[[nodiscard]] constexpr bool onCardShape(CardShape shape, engine::Vec2 p) {
    const float x = p.x, y = p.y;
    switch (shape) {
        case CardShape::rectangle:
            return x > 260 && x < 1315 && y > 80 && y < 810;
        case CardShape::shield:
            return (y >= 60 && y <= 350 && x >= 790 - 1.5f * y && x <= 790 + 1.5f * y) ||
                   (x > 260 && x < 1315 && y > 350 && y < 820);
        case CardShape::octagon:
            return (y >= 60 && y <= 250 && x > 450 - (y - 60) && x < 1125 + (y - 60)) ||
                   (x > 260 && x < 1315 && y > 250 && y < 630) ||
                   (y >= 630 && y <= 820 && x > 250 + (y - 630) && x < 1135 - (y - 630));
    }
    return false;
}

// --- slides and places -------------------------------------------------------------------------

inline constexpr double kSlideSeconds = 0.5;
inline constexpr float kOutOfViewX = 2000.f;
inline constexpr engine::Vec2 kNotepaperPanelIn{1360, 15};
inline constexpr engine::Vec2 kPatternPanelIn{1360, 20};
inline constexpr engine::Vec2 kFunctionNodeIn{275, 0};
inline constexpr engine::Vec2 kEnvelopePanelIn{1480, -10};
inline constexpr engine::Vec2 kStickerPanelIn{1600, -5};
inline constexpr engine::Vec2 kStickerPanelOut{2000, -5};
inline constexpr engine::Vec2 kFirstConfirmIn{125, 450};
inline constexpr engine::Vec2 kLaterConfirmIn{1340, 660};
inline constexpr engine::Vec2 kCameraIn{1500, 855};
inline constexpr engine::Vec2 kCameraParked{2100, 855};
inline constexpr engine::Vec2 kChosenEnvelopeAt{170, 0};
inline constexpr float kEnvelopeAwayX = -1200.f;
/// Where a deleted piece flies: the delete button.
inline constexpr engine::Vec2 kDeletedPieceTo{150, 482};

/// Press feedback of the notepaper buttons: 1.05 pressed, 1.1 otherwise.
inline constexpr PressScales kNotepaperButton{1.1f, 1.05f};

// --- timing ------------------------------------------------------------------------------------

inline constexpr double kFirstPanelAfter = 0.5;
inline constexpr double kCardGrows = 0.4;
inline constexpr double kNotepaperCoverAfterGrowth = 0.5;
inline constexpr double kEnvelopeCover = 0.5;
inline constexpr double kPatternStepAfter = 2.5;
inline constexpr double kEnvelopePanelAfter = 6.0;
inline constexpr double kEnvelopeClosesAfter = 2.5;
inline constexpr double kStickerPanelAfterClosing = 1.0;
inline constexpr double kFinaleAfter = 2.5;
inline constexpr double kFinaleFade = 0.5;
inline constexpr float kHoldPulseEvery = 3.f;
inline constexpr double kHoldPulseStep = 0.15;
inline constexpr const char* kHoldPulseKey = "holdBtnUpdate";

// --- bursts ------------------------------------------------------------------------------------

inline constexpr const char* kCardStar = "Image/Particle/cardStar.plist";
/// A choice made, a layout drawn, the pattern step ended.
inline constexpr effects::BurstDef kChoiceStars{kCardStar, {790, 465}, 1.5f, 0.f, 0.4f};
/// A sticker put on the envelope.
inline constexpr effects::BurstDef kStickerStars{kCardStar, {665, 326}, 0.7f, 0.f, 0.4f};
/// The envelope closed.
inline constexpr effects::BurstDef kEnvelopeStars{kCardStar, {660, 300}, 1.5f, 0.f, 0.4f};
/// A piece landed on the card (placed at the piece's middle).
inline constexpr effects::BurstDef kPieceSparkle{effects::kSparkle, {0, 0}, 1.f, 0.f, 0.5f};

// --- stickers ----------------------------------------------------------------------------------

/// Where a sticker's icon sits in its cell, and its scale there (sticker 1 is drawn larger).
inline constexpr engine::Vec2 kStickerHome{110.5f, 110.5f};
inline constexpr NumberedTable<float, kStickers> kStickerHomeScales{"a sticker",
                                                                    {0.6f, 0.5f, 0.5f}};

// --- the envelope flight -----------------------------------------------------------------------

/// Where the card flies for envelope n: the x it rises to (y 1207), then the x at which it
/// drops into the open envelope (from y 1200 to y 280).
struct EnvelopeFlight {
    float targetX;
    float landingX;
};
inline constexpr NumberedTable<EnvelopeFlight, kEnvelopes> kEnvelopeFlights{
    "the chosen envelope", {{{660, 465}, {640, 445}, {620, 425}}}};

inline constexpr engine::Vec2 kCardFlightStart{-700, 435};
inline constexpr engine::Vec2 kCardOnDesk{700, 435};
inline constexpr engine::Vec2 kCardLifted{700, 600};
inline constexpr float kCardRiseY = 1207.f;
inline constexpr float kCardDropFromY = 1200.f;
inline constexpr float kCardInEnvelopeY = 280.f;

// --- the photograph ----------------------------------------------------------------------------

inline constexpr engine::Vec2 kSnapshotAt{760, 430};
inline constexpr engine::Vec2 kSnapshotTo{1500, 160};
inline constexpr double kCaptureAfter = 1.0;
inline constexpr double kRestoreAfterCapture = 2.0;

}  // namespace card
