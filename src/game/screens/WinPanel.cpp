/*
 * Fills the panel when it is enabled and runs its timed show. OnEnable first takes the score, the
 * stars and the new-best flag, then CountUp and ShowStars animate from those fields. The star
 * sequence ends in a step that shows the new-best mark and, at full stars, calls Celebrate. The
 * Next button leaves, goes to the main menu or reloads the scene, depending on the progress.
 */
#include "game/screens/WinPanel.h"

#include <cmath>

#include "logic/audio/AudioPlayer.h"
#include "logic/core/LevelSelector.h"
#include "logic/core/RunContext.h"
#include "logic/core/Settings.h"
#include "logic/persistence/Player.h"
#include "logic/rules/StarRating.h"
#include "platform/engine/Application.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Tweens.h"
#include "platform/services/Random.h"
#include "platform/services/TextFormat.h"

void WinPanel::Awake() {
    ListenToClicks(homeButton, [this] { OnHomeClicked(); });
    ListenToClicks(nextButton, [this] { OnNextClicked(); });
    // Every piece gets an entry, a zero one if it has no rect, so confettiHome keeps the same
    // indexes as confetti.
    for (Engine::GameObject* piece : confetti) {
        auto* rect = piece ? piece->GetComponent<Engine::RectTransform>() : nullptr;
        confettiHome.push_back(rect ? rect->AnchoredPosition : Platform::Vec2{});
    }
}

void WinPanel::OnEnable() {
    // The win handler has recorded the result and given it to the panel when the panel opens (after the
    // finale), and selects the next level after it: the level is the one the run played; a replay's new best
    // was decided against the record from before the win.
    finalScore = run.Info.Score ? run.Info.Score->Value() : 0;
    // Without a played level there are no stars and no new best, but the score is still shown.
    const auto& played = run.PlayedLevel();
    earnedStars = played ? StarRating::ForLevel(*played).Stars(finalScore) : 0;
    isNewBest = played && played->IsReplay() && given.NewBest;
    if (level) {
        // The level's own title comes first, then the number handed over, then the one looked up:
        // no title and a LevelNumber of 12 give "LEVEL 12", while 0 falls through to
        // ShownLevelNumber.
        const int won = given.LevelNumber;
        level->SetText(played && !played->Title().empty()
                           ? played->Title()
                           : Platform::Format("LEVEL {0}",
                                              won > 0 ? won : LevelSelector::ShownLevelNumber(played.get())));
    }
    // The extras are hidden first, since an earlier opening may have left them on.
    if (newBest) {
        newBest->SetActive(false);
    }
    if (burst) {
        burst->SetActive(false);
    }
    for (Engine::GameObject* piece : confetti) {
        if (piece) {
            piece->SetActive(false);
        }
    }
    CountUp();
    ShowStars();
}

void WinPanel::OnNextClicked() {
    if (HasWayBack()) {
        // A level from outside the play order has no next one: back where the player came from.
        LeaveLevel();
        return;
    }
    // Only a known selector with all levels won, and no random levels to follow, leads to the
    // menu; a null nextLevel reloads the scene.
    if (nextLevel && nextLevel->AllLevelsWon() && !Settings::GeneralConfig().RandomLevelAfterLast) {
        LoadMainMenu();
        return;
    }
    ReloadActiveScene();
}

void WinPanel::CountUp() {
    if (!scoreText) {
        return;
    }
    // Written at once, so the text of an earlier opening does not show before the first tween
    // step.
    scoreText->SetText("Score 0");
    Engine::Tweens::Float(
        0, static_cast<float>(finalScore), countUpSeconds,
        [this](float value) {
            // The tween runs on floats, so each step is rounded to the nearest whole score.
            scoreText->SetText(Platform::Format("Score {0}", static_cast<int>(std::lround(value))));
        })
        .SetEase(Engine::Ease::OutCubic)
        .SetLink(scoreText->Owner());
}

void WinPanel::ShowStars() {
    for (size_t i = 0; i < stars.size(); ++i) {
        Engine::GameObject* star = stars[i];
        if (!star) {
            continue;
        }
        // A tween left from an earlier opening would go on changing the scale set below.
        Engine::Tweens::KillTweensOf(*star);
        const bool earned = static_cast<int>(i) < earnedStars;
        star->SetActive(earned);
        if (!earned) {
            continue;
        }
        // Each star comes in from large and lands in its slot, with a chime.
        const double at = firstStarDelay + starInterval * static_cast<double>(i);
        // The star is already active but has no size, which keeps it unseen until its turn. With
        // the default times the three stars start at 0.25, 0.55 and 0.85 seconds.
        star->SetLocalScale({0, 0, 1});
        Engine::Tweens::NewSequence()
            .AppendInterval(at)
            .AppendCallback([star] {
                // Jumps to 2.2 times its size, from which the tween below shrinks it to 1; the
                // OutBack ease goes a little past 1 before it settles.
                star->SetLocalScale({2.2f, 2.2f, 1});
                AudioPlayer::Game().PlaySound(SoundEvent::StarEarned);
            })
            .Append(Engine::Tweens::Scale(*star, 1.0f, starPopSeconds).SetEase(Engine::Ease::OutBack))
            .SetLink(*star);
    }
    // Waits for the earned stars only. By default three stars give 0.25 + 0.9 + 0.3 = 1.45
    // seconds, a little after the last one lands at 1.15; no stars give 0.55.
    const double afterStars =
        firstStarDelay + starInterval * static_cast<double>(earnedStars) + starPopSeconds;
    Engine::Tweens::NewSequence()
        .AppendInterval(afterStars)
        .AppendCallback([this] {
            if (newBest && isNewBest) {
                newBest->SetActive(true);
                newBest->SetLocalScale({0, 0, 1});
                Engine::Tweens::Scale(*newBest, 1.0f, starPopSeconds)
                    .SetEase(Engine::Ease::OutBack)
                    .SetLink(*newBest);
            }
            if (earnedStars >= StarRating::MaxStars) {
                Celebrate();
            }
        })
        .SetLink(Owner());
}

void WinPanel::Celebrate() {
    // Under reduced motion the stars alone say it: no burst, no confetti flying.
    if (Engine::Application::ReducedMotion()) {
        return;
    }
    if (burst) {
        burst->SetActive(true);
        // In 0.7 seconds the ring grows from 0.3 to 2 while its alpha goes from 0.9 to 0. Both
        // start values are set here because the last run left the end values behind.
        burst->SetLocalScale({0.3f, 0.3f, 1});
        if (auto* graphic = burst->GetComponent<Engine::Graphic>()) {
            graphic->SetAlpha(0.9f);
            Engine::Tweens::Fade(*graphic, 0, 0.7).SetEase(Engine::Ease::InQuad).SetLink(*burst);
        }
        Engine::Tweens::Scale(*burst, 2.0f, 0.7).SetEase(Engine::Ease::OutCubic).SetLink(*burst);
    }
    // Confetti out of the stars: up and out, then down while it turns and fades. Drawn from the
    // presentation's random source, so a game's seed replays the same game.
    RandomSource& random = Random::Presentation();
    for (size_t i = 0; i < confetti.size() && i < confettiHome.size(); ++i) {
        Engine::GameObject* piece = confetti[i];
        auto* rect = piece ? piece->GetComponent<Engine::RectTransform>() : nullptr;
        if (!rect) {
            continue;
        }
        piece->SetActive(true);
        const Platform::Vec2 from = confettiHome[i];
        const float angle = random.Range(0.0f, 6.2831853f);
        const float reach = random.Range(180.0f, 520.0f);
        // The sideways spread is a full circle, flattened to 0.6 in height and lifted by 160. A
        // reach of 500 straight up gives 500 * 0.6 + 160 = 460.
        const Platform::Vec2 out{std::cos(angle) * reach, std::sin(angle) * reach * 0.6f + 160};
        const float fall = random.Range(380.0f, 700.0f);
        const float spin = random.Range(-1.0f, 1.0f);
        Engine::Tweens::Float(
            0, 1, confettiSeconds,
            [rect, piece, from, out, fall, spin](float t) {
                // The rise grows with t and the fall with its square, so the piece goes up first
                // and then drops. With a rise of 460 and a fall of 400 it peaks about 132 above
                // its start near t = 0.58 and ends 60 above it.
                rect->AnchoredPosition = {from.x + out.x * t, from.y + out.y * t - fall * t * t};
                // A cosine as the width makes the flat piece seem to turn: it narrows to nothing,
                // mirrors and widens again, almost twice round at a spin of 1.
                const float flip = std::cos(t * 12.0f * spin);
                piece->SetLocalScale({flip, 1, 1});
            })
            .SetLink(*piece)
            .OnComplete([rect, piece, from] {
                // Back to its resting place and hidden, ready for the next celebration.
                rect->AnchoredPosition = from;
                piece->SetActive(false);
            });
    }
}

// Points the clone's fields at the objects the map gives for them; otherwise the copied pointers
// would still lead to the source panel's pieces.
void WinPanel::OnCloned(const Engine::CloneMap& map) {
    level = map.Remap(level);
    scoreText = map.Remap(scoreText);
    newBest = map.Remap(newBest);
    burst = map.Remap(burst);
    for (auto& star : stars) {
        star = map.Remap(star);
    }
    for (auto& piece : confetti) {
        piece = map.Remap(piece);
    }
    homeButton = map.Remap(homeButton);
    nextButton = map.Remap(nextButton);
}
