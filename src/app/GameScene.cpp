#include "app/GameScene.h"

#include <algorithm>
#include <array>

#include "app/Art.h"
#include "app/AudioSetup.h"
#include "app/SaveNotice.h"
#include "app/UiFactory.h"
#include "game/audio/AudioEventHandler.h"
#include "game/audio/FeedbackSounds.h"
#include "game/audio/Haptics.h"
#include "game/audio/RisingSound.h"
#include "game/audio/SoundDatabase.h"
#include "game/board/AnimationFlowHandler.h"
#include "game/core/Starter.h"
#include "game/presentation/BlastEffects.h"
#include "game/presentation/BoardBackdrop.h"
#include "game/presentation/BoardCamera.h"
#include "game/presentation/IdleHint.h"
#include "game/presentation/PicturesAhead.h"
#include "game/presentation/SuperHints.h"
#include "game/presentation/TapSelectionFeedback.h"
#include "game/presentation/TileBlastView.h"
#include "game/presentation/TileLinker.h"
#include "game/presentation/TileTapView.h"
#include "game/presentation/TileViewSpawner.h"
#include "game/presentation/VFXEvents.h"
#include "game/rules/FinalePlayer.h"
#include "game/rules/Referee.h"
#include "game/rules/TutorialHand.h"
#include "game/rules/TutorialHandler.h"
#include "game/rules/WinLoseHandler.h"
#include "game/screens/BoardFrameRow.h"
#include "game/screens/FaderHolder.h"
#include "game/screens/HudPlacement.h"
#include "game/screens/InfoView.h"
#include "game/screens/LocalSettingsPanel.h"
#include "game/screens/LosePanel.h"
#include "game/screens/ObjectiveViewSpawner.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/PlayAnnouncer.h"
#include "game/screens/PopupHandler.h"
#include "game/screens/PopupKeys.h"
#include "game/screens/ScoreView.h"
#include "game/screens/StarBar.h"
#include "game/screens/TargetPreviewPanel.h"
#include "game/screens/ToggleButton.h"
#include "game/screens/TopBarView.h"
#include "game/screens/WideLayout.h"
#include "game/screens/WinPanel.h"
#include "game/selection/TouchHandler.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/Settings.h"
#include "logic/levels/GameRules.h"
#include "logic/levels/Level.h"
#include "logic/levels/SuperIconsDatabase.h"
#include "logic/levels/TileDatabase.h"
#include "logic/persistence/LocalSettings.h"
#include "logic/rules/StarRating.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

namespace GameScene {

namespace {

using Engine::GameObject;
using Platform::Color;
using Platform::Vec2;
using Platform::Vec3;

// [SECTION] scene content: sizes, sort orders, durations and texts of the game scene
constexpr float TileSpriteSize = 0.43f;
constexpr float HighlightSize = 0.5f;
constexpr float SelectionSize = 0.54f;
constexpr float HintSize = 0.22f;  // the hint badge: about half a tile, on its corner
constexpr float HintOffset = 0.135f;
constexpr int CellSortOrder = 0;
constexpr int TileSortOrder = 10;
constexpr int FrameSortOrder = 14;
constexpr int TutorialFaderSortOrder = 15;
constexpr int SpotSortOrder = 16;
constexpr int SpotlightSortOffset = 8;  // spotlit tiles: 17 (highlight) to 21 (badge icon), over the plates
constexpr int FlySortOffset = 12;       // flying tiles: over the frame and the effects
constexpr int HandSortOrder = 30;
constexpr int EffectSortOrder = 20;
constexpr int CrushParticles = 10;
constexpr float CrushParticleSize = 0.2f;  // about 17 CSS px on a 390 px wide phone at nine columns
constexpr float CrushParticleEndScale = 0.45f;
constexpr int EffectPoolSize = 6;
constexpr int BlastSortOrder = 25;  // over the tiles, the frame, the crush particles and flying tiles
constexpr int BlastSpritePoolSize = 24;
constexpr int SpareTileViews = 30;
// The star bar of the top bar and its star slots.
constexpr float StarBarWidth = 280;
constexpr float StarSlotSize = 56;
// The end-of-level panels: their height, and the win panel's three stars.
constexpr float EndPanelHeight = 1080;
constexpr float WinStarSize = 170;
constexpr float WinStarSpacing = 210;
constexpr float WinStarsY = -430;
constexpr float WinMiddleStarLift = 24;
// Three stars' celebration: the burst behind them and the pieces of confetti.
constexpr float WinBurstSize = 560;
constexpr int WinConfettiPieces = 28;
// Sideways the panels grow for a finger and the eye (a phone held so shows 1920 canvas pixels in
// 375-390 CSS px: a 150 px button grows to about 48 CSS px), from a canvas this wide; the pause dialog
// is two columns there. The tutorial's caption grows under the board.
constexpr float WidePanelsFrom = 2400;
constexpr float WideGrowth = 1.65f;
constexpr float WideCaptionGrowth = 1.45f;
constexpr float FrameCells = 1.0f;  // at least a tile high, so a tile dropping in hides wholly behind it
// How the board moves. The views go at once and the columns start to fall a moment later, as a
// weight falls: a short drop is over sooner than a long one, and each tile squashes a little as it
// lands; a special fires at once, and a combo's partner takes a moment to meet the tapped one.
const MatchCore::MatchHandler::Pauses AfterMatchPauses{0.0, 0.0, 0.05, 0.2};
constexpr float FallGravity = 24.0f;  // world units per second squared: two cells take 0.27 s
constexpr float ShortestMove = 0.1f;
constexpr float LandingSquash = 0.12f;
constexpr float LandingDuration = 0.14f;
constexpr float VanishDuration = 0.22f;
constexpr float ComboMeetDuration = 0.14f;
const Color Ink{0.18f, 0.13f, 0.27f, 1};
const Color Paper{1, 1, 1, 1};
const Color PopupGold{0.98f, 0.78f, 0.16f, 1};
const Color Backdrop{0.86f, 0.89f, 0.93f, 1};
// How the board and the HUD share the screen (the tile size follows the board's size): the board as
// wide as the screen less 20 px a side, under the HUD's 550 px, over the caption's 210 (its two lines),
// low on a tall phone; a wide screen puts the HUD's 1080 px column beside it, the frame of objectives
// (a cell high) 40 px under the top edge.
// Sideways the caption, grown, takes 290 px under the board.
const BoardLayout ScreenLayout{20, 550, 210, 0.7f, 180, 1080, 40, FrameCells, 1000, 290};
// The tutorial hand's fingertip in its picture (fractions of the picture from its top-left corner).
constexpr Vec2 HandFingertip{52.0f / 128.0f, 8.0f / 128.0f};
constexpr float HandSize = 0.55f;
// What the tutorial says: its caption plate under the board, one line high, or two with a second line.
constexpr float CaptionWidth = 940;
constexpr float CaptionHeight = 110;
constexpr float CaptionTwoLineHeight = 170;
constexpr float CaptionCentre = 120;       // of the one-line plate, over the canvas's bottom edge
constexpr float CaptionDetailCentre = 45;  // of the second line, over the plate's bottom edge
TutorialTexts TutorialWords() {
    TutorialTexts texts;
    texts.blastGroup = "Tap the group to blast it";
    texts.tapGroup = "Tap three tiles of one colour";
    texts.leavesRocket = "A group this big leaves a rocket";
    texts.leavesBomb = "A group this big leaves a bomb";
    texts.leavesColorKiller = "A group this big leaves a colour killer";
    texts.tapRocket = "Tap the rocket you just made";
    texts.tapBomb = "Tap the bomb you just made";
    texts.tapColorKiller = "Tap the colour killer you just made";
    texts.rocketRow = "It clears its whole row";
    texts.rocketColumn = "It clears its whole column";
    texts.bombDoes = "It blasts the tiles around it";
    texts.colorKillerDoes = "It clears every tile of its colour";
    return texts;
}
const char* const TapRuleText = "Tap three of a colour";
const char* const BlastRuleText = "Tap a group of two or more";
constexpr int ScorePopups = 4;

std::shared_ptr<const MatchCore::PresetBoard>& Preset() {
    static std::shared_ptr<const MatchCore::PresetBoard> preset;
    return preset;
}

// The fall eases out and settles a little past its cell; the fly rises a little before it dives;
// the fly's shrink stays near full size most of the way.
Engine::AnimationCurve FallCurve() {
    return Engine::AnimationCurve({{0, 0, 0, 2.2f}, {0.78f, 1.03f, 0, 0}, {1, 1, 0, 0}});
}
Engine::AnimationCurve JumpCurve() {
    return Engine::AnimationCurve({{0, 0, 0, -0.6f}, {0.25f, -0.08f, 0, 0}, {1, 1, 2.2f, 0}});
}
Engine::AnimationCurve ShrinkCurve() {
    return Engine::AnimationCurve({{0, 0, 0, 0}, {0.7f, 0.12f, 0.4f, 0.4f}, {1, 1, 3.2f, 0}});
}

Engine::SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, float size, int sortOrder) {
    auto* renderer = object->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize({size, size});
    renderer->SortOrder = sortOrder;
    return renderer;
}

// [SECTION] the board
GameObject* TileTemplate(RunContext& run, GameObject* parent, bool tapRule, const BoardBackdrop* backdrop) {
    GameObject* object = GameObject::Create("TileView", parent);
    object->SetLayer(TileLayer);
    auto* collider = object->AddComponent<Engine::BoxCollider2D>();
    collider->Size = {0.45f, 0.45f};
    GameObject* color = GameObject::Create("Color", object);
    GameObject* super = GameObject::Create("Super", object);
    BoardTileView* view = nullptr;
    if (tapRule) {
        GameObject* highlight = GameObject::Create("Highlight", object);
        auto* tapView = object->AddComponent<TileTapView>(run);
        // The ring lies over the tile, so it shows clearly on every colour.
        tapView->highlightRenderer = AddSprite(highlight, Art::Selection, SelectionSize, TileSortOrder + 2);
        highlight->SetActive(false);
        view = tapView;
    } else {
        GameObject* watermark = GameObject::Create("Watermark", object);
        auto* blastView = object->AddComponent<TileBlastView>(run);
        blastView->watermarkRenderer = AddSprite(watermark, Art::Highlight, HighlightSize, TileSortOrder + 2);
        blastView->shakeStrength = {0.06f, 0.06f, 0};
        view = blastView;
    }
    view->boxCollider2D = collider;
    view->colorRenderer = AddSprite(color, "", TileSpriteSize, TileSortOrder);
    view->superRenderer = AddSprite(super, "", TileSpriteSize * 1.05f, TileSortOrder + 1);
    // The hint badge sits on the tile's upper right corner.
    GameObject* hint = GameObject::Create("Hint", object);
    hint->SetLocalPosition({HintOffset, HintOffset, 0});
    AddSprite(hint, Art::HintBadge, HintSize, TileSortOrder + 2);
    GameObject* hintIcon = GameObject::Create("HintIcon", hint);
    view->hintObject = hint;
    view->hintRenderer = AddSprite(hintIcon, "", HintSize * 0.86f, TileSortOrder + 3);
    hint->SetActive(false);
    view->superIcons = SuperIcons();
    view->flySortOffset = FlySortOffset;
    view->frameCells = FrameCells;
    view->backdrop = backdrop;
    view->fallindCurve = FallCurve();
    view->fallGravity = FallGravity;
    view->shortestMove = ShortestMove;
    view->landingSquash = LandingSquash;
    view->landingDuration = LandingDuration;
    view->vanishDuration = VanishDuration;
    view->vanishEase = Engine::Ease::InBack;  // a little pop before it shrinks: it reacts at once
    view->jumpCurve = JumpCurve();
    view->scaleCurve = ShrinkCurve();
    return object;
}

GameObject* CrushTemplate(GameObject* parent, int id) {
    GameObject* object = GameObject::Create("Crush" + std::to_string(id), parent);
    auto* effect = object->AddComponent<VFX>();
    effect->endScale = CrushParticleEndScale;
    for (int i = 0; i < CrushParticles; ++i) {
        GameObject* particle = GameObject::Create("Particle", object);
        effect->particles.push_back(
            AddSprite(particle, Art::CrushParticle(id), CrushParticleSize, EffectSortOrder));
    }
    return object;
}

void BuildBoard(RunContext& run, const BoardCamera* boardCamera, bool tapRule) {
    const auto& level = run.PlayedLevel();
    const int cells = level ? level->Rows() * level->Columns() : 81;

    GameObject* board = GameObject::Create("Board");
    auto* backdrop = board->AddComponent<BoardBackdrop>(run);
    backdrop->cellSprite = Art::Cell;
    backdrop->glassSprite = Art::GlassCell;
    backdrop->blockSprite = Art::BlockCell;
    backdrop->sortOrder = CellSortOrder;
    backdrop->blockSortOrder = FrameSortOrder;  // a tile passing a block goes behind it
    backdrop->frameSprite = Art::FrameTop;
    backdrop->frameEndSprite = Art::FrameEnd;
    backdrop->frameCells = FrameCells;
    backdrop->frameSortOrder = FrameSortOrder;
    backdrop->boardCamera = boardCamera;

    GameObject* tiles = GameObject::Create("Tiles", board);
    auto* spawner = tiles->AddComponent<TileViewSpawner>(run);
    spawner->templateObject = TileTemplate(run, tiles, tapRule, backdrop);
    spawner->parent = tiles;
    spawner->poolAmount = cells + SpareTileViews;

    auto* linker = board->AddComponent<TileLinker>(run);
    linker->tileDatabase = &Tiles();
    linker->tileSpawner = spawner;
    linker->stackEntering = true;

    GameObject* effects = GameObject::Create("Effects", board);
    auto* vfx = effects->AddComponent<VFXEvents>();
    for (int id = 0; id < 6; ++id) {
        GameObject* pool = GameObject::Create("CrushPool" + std::to_string(id), effects);
        auto* crush = pool->AddComponent<VFXSpawner>();
        crush->templateObject = CrushTemplate(pool, id);
        crush->parent = pool;
        crush->poolAmount = EffectPoolSize;
        vfx->crushEffects.push_back({crush, id});
    }

    // The blast effects: pooled sprites for the streaks, rings, beams and flashes.
    GameObject* blasts = GameObject::Create("BlastEffects", effects);
    GameObject* blastSprite = GameObject::Create("BlastSprite", blasts);
    blastSprite->AddComponent<Engine::SpriteRenderer>();
    auto* blastPool = blasts->AddComponent<Pool<Engine::SpriteRenderer>>();
    blastPool->templateObject = blastSprite;
    blastPool->parent = blasts;
    blastPool->poolAmount = BlastSpritePoolSize;
    auto* blastEffects = blasts->AddComponent<BlastEffects>(run);
    blastEffects->pool = blastPool;
    blastEffects->streakSprite = Art::Streak;
    blastEffects->headSprite = Art::Spark;
    blastEffects->ringSprite = Art::Ring;
    blastEffects->beamSprite = Art::Beam;
    blastEffects->flashSprite = Art::Spark;
    blastEffects->sortOrder = BlastSortOrder;
    blastEffects->meetDuration = ComboMeetDuration;
    // The level's pictures are prepared while the target preview waits for Start.
    GameObject::Create("PicturesAhead")->AddComponent<PicturesAhead>()->effectSprites = {
        Art::Streak, Art::Spark, Art::Ring, Art::Beam};

    if (!tapRule) {
        // Under the blast rule, large groups show the super element they make.
        const auto& rules = Settings::GameRules();
        auto* hints = board->AddComponent<SuperHints>(run);
        hints->blastRules =
            rules.GameState == LogicStateKind::None || rules.GameState == LogicStateKind::GameStateBlast;
        hints->smallestGroup = hints->blastRules ? 5 : 4;
    }

    // A player who has not moved for a while is shown a move.
    board->AddComponent<IdleHint>(run)->blastRule = !tapRule;

    board->AddComponent<AnimationFlowHandler>(run);
    auto* touch = board->AddComponent<TouchHandler>();
    touch->tileLayer = Engine::LayerBit(TileLayer);
}

// The tap rule's "n / 3" badge over the last picked tile.
void BuildTapCounter(RunContext& run) {
    GameObject* canvas = UiFactory::Canvas("TapCounter", 2);
    GameObject* badge = UiFactory::Element("PickedCount", canvas, {0, 1}, {0, 0}, {190, 96});
    UiFactory::AddImage(badge, Art::CaptionPlate);
    auto* feedback = canvas->AddComponent<TapSelectionFeedback>(run);
    feedback->counter = badge;
    feedback->countText = UiFactory::AddLabel(UiFactory::Stretched("Text", badge), "1 / 3", 56, Ink);
    badge->SetActive(false);
}

// [SECTION] the tutorial
TutorialHandler* BuildTutorial(RunContext& run, BoardCamera* boardCamera, bool tapRule) {
    GameObject* fader = GameObject::Create("TutorialFader");
    auto* dim = AddSprite(fader, Art::Fader, 1, TutorialFaderSortOrder);
    dim->SetTint({0, 0, 0, 0.55f});
    boardCamera->covers.push_back(dim);

    // The picture sits so that its fingertip is on the hand object's point, the tile's centre; the
    // stroke pulls it back down and to the right, and each stroke ends with the tap on that point.
    GameObject* handObject = GameObject::Create("TutorialHand");
    GameObject* picture = GameObject::Create("Picture", handObject);
    const Vec3 rest{(0.5f - HandFingertip.x) * HandSize, (HandFingertip.y - 0.5f) * HandSize, 0};
    picture->SetLocalPosition(rest);
    GameObject* secondPlace = GameObject::Create("SecondPlace", handObject);
    secondPlace->SetLocalPosition({rest.x + 0.16f, rest.y - 0.2f, 0});
    auto* hand = handObject->AddComponent<TutorialHand>();
    hand->image = AddSprite(picture, Art::Hand, HandSize, HandSortOrder);
    hand->secondPlace = secondPlace;
    hand->fingertip = HandFingertip;

    // A line of text under the board says what to do; a second line under it, when there is one, what
    // comes of it. The plate stands on the bottom margin and grows upwards for the second line.
    GameObject* canvas = UiFactory::Canvas("TutorialCanvas", 1);
    GameObject* caption = UiFactory::Element("TutorialCaption", canvas, {0.5f, 0}, {0, CaptionCentre},
                                             {CaptionWidth, CaptionHeight});
    auto* plate = caption->GetComponent<Engine::RectTransform>();
    plate->Pivot = {0.5f, 0};
    plate->AnchoredPosition = {0, CaptionCentre - CaptionHeight / 2};
    UiFactory::AddImage(caption, Art::CaptionPlate);
    GameObject* line = UiFactory::Element("Text", caption, {0.5f, 1}, {0, -CaptionHeight / 2},
                                          {CaptionWidth - 40, CaptionHeight});
    GameObject* detail =
        UiFactory::Element("Detail", caption, {0.5f, 0}, {0, CaptionDetailCentre}, {CaptionWidth - 40, 70});

    GameObject* object = GameObject::Create("Tutorial");
    auto* tutorial = object->AddComponent<TutorialHandler>(run);
    tutorial->fader = fader;
    tutorial->hand = hand;
    tutorial->caption = caption;
    tutorial->captionText = UiFactory::AddLabel(line, "", 54, Ink);
    tutorial->detailText = UiFactory::AddLabel(detail, "", 44, Ink);
    tutorial->captionHeight = CaptionHeight;
    tutorial->detailCaptionHeight = CaptionTwoLineHeight;
    tutorial->texts = TutorialWords();
    tutorial->tapRule = tapRule;
    tutorial->spotSprite = Art::Spot;
    tutorial->spotSize = 0.45f;
    tutorial->spotSortOrder = SpotSortOrder;
    tutorial->spotlightSortOffset = SpotlightSortOffset;
    // Sideways, under the board beside the HUD's column.
    auto* wide =
        UiFactory::Element("WideLayout", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    wide->wideFrom = ScreenLayout.hudColumn + ScreenLayout.smallestWideBoard;
    UiFactory::WideSpot(*wide, caption, {0.5f, 0}, {0, 25}, WideCaptionGrowth);
    return tutorial;
}

// [SECTION] the in-game display
GameObject* ObjectiveTemplate(RunContext& run, GameObject* parent) {
    GameObject* entry = UiFactory::Element("ObjectiveEntry", parent, {0.5f, 0.5f}, {0, 0}, {200, 130});
    UiFactory::AddImage(entry, Art::ObjectiveEntry);
    GameObject* icon = UiFactory::Element("Icon", entry, {0.5f, 0.5f}, {-40, 0}, {96, 96});
    GameObject* amount = UiFactory::Element("Amount", entry, {0.5f, 0.5f}, {52, 0}, {100, 80});
    auto* view = entry->AddComponent<ObjectiveView>(run);
    view->icon = UiFactory::AddImage(icon, "");
    view->amountText = UiFactory::AddLabel(amount, "0", 56, Ink);
    GameObject* tick = UiFactory::Element("Tick", entry, {0.5f, 0.5f}, {52, 0}, {80, 80});
    UiFactory::AddImage(tick, Art::Tick);
    tick->SetActive(false);
    view->tick = tick;
    return entry;
}

TopBarView* BuildHud(RunContext& run, const BoardCamera* boardCamera) {
    GameObject* canvas = UiFactory::Canvas("HUD", 0);
    GameObject* bar = UiFactory::Element("TopBar", canvas, {0.5f, 1}, {0, -130}, {1080, 260});
    auto* placement = canvas->AddComponent<HudPlacement>();
    placement->bar = bar->GetComponent<Engine::RectTransform>();
    placement->barImage = UiFactory::AddImage(bar, Art::TopBar);
    placement->columnSprite = Art::HudColumn;
    placement->boardCamera = boardCamera;
    // Where each piece goes in the wide layout's column (900 x 1500, from its top centre): sizes for a
    // phone held sideways, whose 1920 canvas pixels are about 390 CSS px (a finger: 44 CSS px = 217).
    auto spot = [placement](GameObject* object, Vec2 position, float scale, float fontSize = 0,
                            Vec2 size = {}) {
        placement->spots.push_back({object->GetComponent<Engine::RectTransform>(),
                                    object->GetComponent<Engine::Label>(), position, size, scale, fontSize});
    };

    auto* pause = UiFactory::AddButton<CustomButton>("Pause", bar, {0, 0.5f}, {110, 0}, {140, 140},
                                                     Art::PauseButton, "");
    spot(&pause->Owner(), {-290, -160}, 240.0f / 140.0f);
    auto* top = bar->AddComponent<TopBarView>();
    top->pauseButton = pause;

    auto* info = bar->AddComponent<InfoView>(run);
    info->levelText = UiFactory::AddLabel(UiFactory::Element("Level", bar, {0.5f, 0.5f}, {0, 80}, {360, 50}),
                                          "LV 1", 42, Ink);
    spot(&info->levelText->Owner(), {130, -160}, 1, 84, {560, 110});
    info->movesAmountText =
        UiFactory::AddLabel(UiFactory::Element("Moves", bar, {0.5f, 0.5f}, {0, 2}, {360, 100}), "0", 92, Ink);
    spot(&info->movesAmountText->Owner(), {0, -430}, 1, 180, {720, 200});
    GameObject* movesLabel = UiFactory::Element("MovesLabel", bar, {0.5f, 0.5f}, {0, -74}, {360, 44});
    UiFactory::AddLabel(movesLabel, "Moves", 38, Ink);
    spot(movesLabel, {0, -580}, 1, 68, {600, 80});

    auto* score = bar->AddComponent<ScoreView>(run);
    score->scoreText =
        UiFactory::AddLabel(UiFactory::Element("Score", bar, {1, 0.5f}, {-180, 62}, {300, 64}), "0", 56, Ink);
    spot(&score->scoreText->Owner(), {0, -750}, 1, 100, {720, 110});
    // The "+N" of each move floats up from its tiles, over the board: gold on a dark shadow, so it reads
    // on every tile and on the frame.
    for (int i = 0; i < ScorePopups; ++i) {
        GameObject* popup = UiFactory::Element("ScorePopup", canvas, {0, 1}, {0, 0}, {320, 110});
        GameObject* shade = UiFactory::Element("Shade", popup, {0.5f, 0.5f}, {4, -6}, {320, 110});
        UiFactory::AddLabel(shade, "", 92, Ink);
        auto* label = UiFactory::AddLabel(UiFactory::Stretched("Text", popup), "", 92, PopupGold);
        score->popups.push_back(label);
        score->popupShades.push_back(shade->GetComponent<Engine::Label>());
    }

    GameObject* starBar = UiFactory::Element("StarBar", bar, {1, 0.5f}, {-180, -34}, {StarBarWidth, 44});
    UiFactory::AddImage(starBar, Art::StarBarBack);
    spot(starBar, {0, -860}, 1.8f);
    GameObject* fill = UiFactory::Stretched("Fill", starBar);
    auto* stars = starBar->AddComponent<StarBar>(run);
    // The bar is full at the three-star score; each star lights at its score (a star lights above
    // its ratio, so the ratio sits half a point below the score).
    const auto& level = run.PlayedLevel();
    const StarRating rating = level ? StarRating::ForLevel(*level) : StarRating::Derived({}, {}, 0);
    stars->maxScore = rating.Scores().back();
    stars->back = UiFactory::AddImage(fill, Art::StarBarFill);
    std::array<float, StarRating::MaxStars> thresholds{};
    std::array<float, StarRating::MaxStars> places{};
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const float starScore = static_cast<float>(rating.Scores()[i]);
        thresholds[i] = (starScore - 0.5f) / static_cast<float>(stars->maxScore);
        places[i] = -StarBarWidth / 2 + StarBarWidth * thresholds[i];
    }
    // Each star sits where the bar reaches its score, inside the bar's ends, and never on top of the
    // next one.
    const float lastPlace = StarBarWidth / 2 - StarSlotSize / 2;
    places.back() = std::min(places.back(), lastPlace);
    for (size_t i = places.size() - 1; i-- > 0;) {
        places[i] = std::min(places[i], places[i + 1] - StarSlotSize);
    }
    for (float& place : places) {
        place = std::max(place, -StarBarWidth / 2 + StarSlotSize / 2);
    }
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const float threshold = thresholds[i];
        GameObject* slot = UiFactory::Element("StarSlot", starBar, {0.5f, 0.5f}, {places[i], -40},
                                              {StarSlotSize, StarSlotSize});
        UiFactory::AddImage(slot, Art::StarEmpty);
        GameObject* lit = UiFactory::Stretched("Star", slot);
        Engine::Image* image = UiFactory::AddImage(lit, Art::Star);
        image->SetFillAmount(0);
        stars->stars.push_back(FillImage{image, threshold});
    }

    // The objectives sit on the frame over the board, as wide as the board.
    GameObject* row = UiFactory::Element("Objectives", canvas, {0.5f, 1}, {0, -340}, {1000, 160});
    auto* onFrame = row->AddComponent<BoardFrameRow>(run);
    onFrame->frameCells = FrameCells;
    onFrame->contentHeight = 140;
    auto* objectives = row->AddComponent<ObjectiveViewSpawner>(run);
    objectives->templateObject = ObjectiveTemplate(run, row);
    objectives->parent = row;
    objectives->tileDatabase = &Tiles();
    objectives->setAsFlyDestination = true;
    // In the wide layout's column, under the score: three a line, grown by 1.3.
    placement->objectives = row->GetComponent<Engine::RectTransform>();
    placement->objectivesOnFrame = onFrame;
    placement->objectiveEntries = objectives;
    return top;
}

TargetPreviewPanel* BuildTargetPreview(RunContext& run, bool tapRule) {
    GameObject* canvas = UiFactory::Canvas("PreviewCanvas", 5);
    GameObject* panel = UiFactory::Element("TargetPreview", canvas, {0.5f, 0.5f}, {0, 0}, {900, 1000});
    UiFactory::AddPanelImage(panel, Paper, true);
    auto* preview = panel->AddComponent<TargetPreviewPanel>(run);
    preview->panel = panel->GetComponent<Engine::RectTransform>();
    preview->levelText = UiFactory::AddLabel(
        UiFactory::Element("Title", panel, {0.5f, 1}, {0, -110}, {800, 110}), "LEVEL 1", 92, Ink);
    preview->movesAmountText = UiFactory::AddLabel(
        UiFactory::Element("Moves", panel, {0.5f, 1}, {0, -242}, {800, 70}), "0 MOVES", 56, Ink);
    // What a tap does on this level.
    UiFactory::AddLabel(UiFactory::Element("Rule", panel, {0.5f, 1}, {0, -312}, {800, 56}),
                        tapRule ? TapRuleText : BlastRuleText, 46, Ink);
    UiFactory::AddLabel(UiFactory::Element("Collect", panel, {0.5f, 0.5f}, {0, 130}, {800, 60}), "Collect",
                        48, Ink);
    // Up to three entries a line, so six objectives make two lines well inside the panel.
    GameObject* row = UiFactory::Element("PreviewObjectives", panel, {0.5f, 0.5f}, {0, -55}, {720, 300});
    auto* objectives = row->AddComponent<ObjectiveViewSpawner>(run);
    objectives->templateObject = ObjectiveTemplate(run, row);
    objectives->parent = row;
    objectives->tileDatabase = &Tiles();
    objectives->spacing = 220;
    objectives->perRow = 3;
    objectives->rowSpacing = 150;
    preview->startButton = UiFactory::AddButton<CustomButton>("Start", panel, {0.5f, 0}, {0, 150}, {520, 150},
                                                              Art::ButtonWide, "Start", 72);
    // Sideways it grows where it slides in.
    auto* wide =
        UiFactory::Element("WideLayout", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    wide->wideFrom = WidePanelsFrom;
    UiFactory::WideGrow(*wide, panel, WideGrowth);
    wide->entries.push_back({objectives, WideGrowth});
    return preview;
}

// [SECTION] popups
GameObject* PanelBase(const std::string& name, GameObject* parent, const std::string& title, float height) {
    GameObject* panel = UiFactory::Element(name, parent, {0.5f, 0.5f}, {0, 0}, {900, height});
    UiFactory::AddPanelImage(panel, Paper, true);
    UiFactory::AddLabel(UiFactory::Element("Title", panel, {0.5f, 1}, {0, -110}, {820, 110}), title, 84, Ink);
    return panel;
}

// The level line under the title band (the panel is drawn sliced: its band is 180 high at 900 wide).
Engine::Label* LevelLine(GameObject* panel) {
    return UiFactory::AddLabel(UiFactory::Element("Level", panel, {0.5f, 1}, {0, -262}, {800, 80}), "LEVEL 1",
                               60, Ink);
}

// Three star slots across the win panel; the lit star inside each is what pops in.
std::vector<GameObject*> WinStars(GameObject* panel) {
    std::vector<GameObject*> lit;
    for (int i = 0; i < StarRating::MaxStars; ++i) {
        const float x = WinStarSpacing * static_cast<float>(i - 1);
        const float y = i == 1 ? WinStarsY + WinMiddleStarLift : WinStarsY;
        GameObject* slot =
            UiFactory::Element("WinStarSlot", panel, {0.5f, 1}, {x, y}, {WinStarSize, WinStarSize});
        UiFactory::AddImage(slot, Art::StarEmpty);
        GameObject* star = UiFactory::Stretched("WinStar", slot);
        UiFactory::AddImage(star, Art::Star);
        star->SetActive(false);
        lit.push_back(star);
    }
    return lit;
}

PopupHandler* BuildPopups(RunContext& run, WinLoseHandler* winLose) {
    GameObject* canvas = UiFactory::Canvas("Popups", 10);
    GameObject* fader = UiFactory::ScreenCover("PopupFader", canvas);
    UiFactory::AddImage(fader, "", Color{0, 0, 0, 0.6f}, true);
    fader->SetActive(false);
    auto* faderHolder = canvas->AddComponent<FaderHolder>();
    faderHolder->fader = fader;
    faderHolder->gameState = run.Info.GameState;

    GameObject* winObject = PanelBase("WinPanel", canvas, "Well done!", EndPanelHeight);
    auto* win = winObject->AddComponent<WinPanel>(run);
    win->Name = PopupName::Win;
    win->nextLevel = winLose->nextLevel;
    win->level = LevelLine(winObject);
    win->burst =
        UiFactory::Element("WinBurst", winObject, {0.5f, 1}, {0, WinStarsY}, {WinBurstSize, WinBurstSize});
    UiFactory::AddImage(win->burst, Art::Ring, Color{1.0f, 0.86f, 0.35f, 0.9f});
    win->burst->SetActive(false);
    win->stars = WinStars(winObject);
    winLose->winPanel = win;
    const Color confettiColors[] = {{0.98f, 0.36f, 0.42f, 1},
                                    {0.27f, 0.68f, 0.98f, 1},
                                    {1.0f, 0.8f, 0.2f, 1},
                                    {0.45f, 0.85f, 0.45f, 1},
                                    {0.72f, 0.48f, 0.95f, 1}};
    for (int i = 0; i < WinConfettiPieces; ++i) {
        GameObject* piece = UiFactory::Element("Confetti", winObject, {0.5f, 1}, {0, WinStarsY},
                                               {i % 2 == 0 ? 22.0f : 16.0f, 34});
        UiFactory::AddImage(piece, "", confettiColors[i % 5]);
        piece->SetActive(false);
        win->confetti.push_back(piece);
    }
    win->newBest = UiFactory::Element("NewBest", winObject, {0.5f, 1}, {0, -690}, {600, 80});
    UiFactory::AddLabel(win->newBest, "New best", 60, Color{0.66f, 0.29f, 0.0f, 1});
    win->newBest->SetActive(false);
    win->scoreText = UiFactory::AddLabel(
        UiFactory::Element("Score", winObject, {0.5f, 1}, {0, -600}, {800, 90}), "Score 0", 68, Ink);
    win->homeButton = UiFactory::AddButton<CustomButton>("Home", winObject, {0.5f, 0}, {-220, 150},
                                                         {360, 150}, Art::Button, "Home");
    win->nextButton = UiFactory::AddButton<CustomButton>("Next", winObject, {0.5f, 0}, {220, 150}, {360, 150},
                                                         Art::Button, "Next");

    GameObject* loseObject = PanelBase("LosePanel", canvas, "Out of moves", EndPanelHeight);
    auto* lose = loseObject->AddComponent<LosePanel>(run);
    lose->Name = PopupName::Lose;
    lose->level = LevelLine(loseObject);
    // What was still to collect: the unmet objectives with their remaining counts.
    UiFactory::AddLabel(UiFactory::Element("Missing", loseObject, {0.5f, 1}, {0, -370}, {800, 70}),
                        "Still to collect", 52, Ink);
    GameObject* missing =
        UiFactory::Element("MissingObjectives", loseObject, {0.5f, 1}, {0, -500}, {860, 150});
    auto* missingEntries = missing->AddComponent<ObjectiveViewSpawner>(run);
    missingEntries->templateObject = ObjectiveTemplate(run, missing);
    missingEntries->parent = missing;
    missingEntries->tileDatabase = &Tiles();
    missingEntries->spacing = 210;
    missingEntries->onlyUnmet = true;
    lose->homeButton = UiFactory::AddButton<CustomButton>("Home", loseObject, {0.5f, 0}, {-220, 150},
                                                          {360, 150}, Art::Button, "Home");
    lose->restartButton = UiFactory::AddButton<CustomButton>("Restart", loseObject, {0.5f, 0}, {220, 150},
                                                             {360, 150}, Art::Button, "Retry");

    GameObject* pauseObject = PanelBase("PauseDialog", canvas, "Paused", 1560);
    auto* pause = pauseObject->AddComponent<PauseDialog>();
    pause->Name = PopupName::Pause;
    pause->continueButton = UiFactory::AddButton<CustomButton>(
        "Continue", pauseObject, {0.5f, 0.5f}, {0, 400}, {600, 150}, Art::ButtonWide, "Continue");
    // "Retry", as on the lose panel.
    pause->restartButton = UiFactory::AddButton<CustomButton>("Restart", pauseObject, {0.5f, 0.5f}, {0, 230},
                                                              {600, 150}, Art::ButtonWide, "Retry");
    pause->homeButton = UiFactory::AddButton<CustomButton>("Home", pauseObject, {0.5f, 0.5f}, {0, 60},
                                                           {600, 150}, Art::ButtonWide, "Home");
    pause->musicButton =
        UiFactory::Toggle("Music", pauseObject, {0, -130}, Art::MusicOn, Art::MusicOff, "Music");
    pause->soundButton =
        UiFactory::Toggle("Sound", pauseObject, {0, -300}, Art::SoundOn, Art::SoundOff, "Sound");
    pause->vibrationButton = UiFactory::Toggle("Vibration", pauseObject, {0, -470}, Art::VibrationOn,
                                               Art::VibrationOff, "Vibration");
    pause->motionButton = UiFactory::Toggle("ReducedMotion", pauseObject, {0, -640}, Art::MotionOn,
                                            Art::MotionOff, "Reduced motion");
    pause->closeButton = UiFactory::AddButton<CustomButton>("Close", pauseObject, {1, 1}, {-95, -95},
                                                            {140, 140}, Art::Close, "");

    // Sideways the end panels grow; the pause dialog grows into two columns: the switches at the right,
    // what to do at the left, in the middle of their height.
    auto* wide =
        UiFactory::Element("WideLayout", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    wide->wideFrom = WidePanelsFrom;
    UiFactory::WideSpot(*wide, winObject, {0.5f, 0.5f}, {0, 0}, WideGrowth);
    UiFactory::WideSpot(*wide, loseObject, {0.5f, 0.5f}, {0, 0}, WideGrowth);
    wide->entries.push_back({missingEntries, WideGrowth});
    constexpr float Column = 525;
    constexpr float RowStep = 270;
    constexpr float FirstRow = 275;
    UiFactory::WideSpot(*wide, pauseObject, {0.5f, 0.5f}, {0, 0}, 1, {2240, 1460});
    UiFactory::WideSpot(*wide, pauseObject->Find("Title"), {0.5f, 1}, {0, -150}, WideGrowth);
    UiFactory::WideSpot(*wide, &pause->closeButton->Owner(), {1, 1}, {-150, -150}, 240.0f / 140.0f);
    const std::array<Engine::Component*, 3> actions{pause->continueButton, pause->restartButton,
                                                    pause->homeButton};
    for (size_t i = 0; i < actions.size(); ++i) {
        UiFactory::WideSpot(*wide, &actions[i]->Owner(), {0.5f, 0.5f},
                            {-Column, FirstRow - RowStep * (static_cast<float>(i) + 0.5f)}, WideGrowth);
    }
    const std::array<Engine::Component*, 4> switches{pause->musicButton, pause->soundButton,
                                                     pause->vibrationButton, pause->motionButton};
    for (size_t i = 0; i < switches.size(); ++i) {
        UiFactory::WideSpot(*wide, &switches[i]->Owner(), {0.5f, 0.5f},
                            {Column, FirstRow - RowStep * static_cast<float>(i)}, WideGrowth);
    }

    for (GameObject* panel : {winObject, loseObject, pauseObject}) {
        panel->SetActive(false);
    }
    auto* handler = canvas->AddComponent<PopupHandler>();
    handler->popups = {win, lose, pause};
    handler->gameState = run.Info.GameState;
    handler->tutorialGate = &run.Gate;
    auto* keys = canvas->AddComponent<PopupKeys>();
    keys->popupHandler = handler;
    keys->opensPause = true;
    return handler;
}

}  // namespace

void SetPresetBoard(std::shared_ptr<const MatchCore::PresetBoard> preset) {
    Preset() = std::move(preset);
}

const TileDatabase& Tiles() {
    static const TileDatabase database = [] {
        auto json = Platform::Resources::LoadJson("Entities/TileDatabase");
        return json ? TileDatabase::FromJson(*json) : TileDatabase{};
    }();
    return database;
}

const std::vector<SuperIconsPack>& SuperIcons() {
    static const std::vector<SuperIconsPack> icons = [] {
        auto json = Platform::Resources::LoadJson("Entities/SuperIcons");
        return json ? SuperIconsDatabase::FromJson(*json) : std::vector<SuperIconsPack>{};
    }();
    return icons;
}

const SoundDatabase& Sounds() {
    static const SoundDatabase database = SoundDatabase::Load();
    return database;
}

void Build(Engine::Scene&, LevelSelector& nextLevel) {
    // The starter composes the board logic when the scene wakes up, before any other component.
    // The run plays the level chosen to play next, under the game's rules, drawing from the game's
    // random source.
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>(
        nextLevel.Chosen(), Settings::GameRules(), Random::Game(), Preset());
    RunContext& run = starter->Run();
    starter->afterMatchPauses = AfterMatchPauses;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->OrthographicSize = CameraHalfHeight;
    camera->Background = Backdrop;
    auto* boardCamera = cameraObject->AddComponent<BoardCamera>(run);
    boardCamera->camera = camera;
    boardCamera->layout = ScreenLayout;

    AudioSetup::EnsureHandler();
    SaveNotice::Ensure();

    GameObject* background = GameObject::Create("Background");
    boardCamera->covers.push_back(AddSprite(background, Art::Background, 1, -100));

    const bool tapRule = Settings::GameRules().Selection == SelectionType::TapOnTiles;
    BuildBoard(run, boardCamera, tapRule);

    // The referee builds the objectives in its start step, before the display and the preview read them.
    GameObject* rules = GameObject::Create("Rules");
    rules->AddComponent<Referee>(run);
    auto* winLose = rules->AddComponent<WinLoseHandler>(run);
    winLose->nextLevel = &nextLevel;
    rules->AddComponent<FinalePlayer>(run)->tileDatabase = &Tiles();
    GameObject* rising = GameObject::Create("RisingSound", rules);
    auto* risingSound = rising->AddComponent<RisingSound>(run);
    risingSound->audioSource = rising->AddComponent<Engine::AudioSource>();
    risingSound->clips = Sounds().risingClips;
    rules->AddComponent<FeedbackSounds>(run);
    rules->AddComponent<Haptics>(run);
    rules->AddComponent<PlayAnnouncer>(run);

    if (tapRule) {
        BuildTapCounter(run);
    }
    BuildTutorial(run, boardCamera, tapRule);
    TopBarView* top = BuildHud(run, boardCamera);
    TargetPreviewPanel* preview = BuildTargetPreview(run, tapRule);
    PopupHandler* popups = BuildPopups(run, winLose);
    top->popupHandler = popups;
    preview->popupHandler = popups;
    winLose->popupHandler = popups;
}

}  // namespace GameScene
