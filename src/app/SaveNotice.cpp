#include "app/SaveNotice.h"

#include "app/Art.h"
#include "app/UiFactory.h"
#include "game/screens/SaveFailureNotice.h"
#include "game/screens/WideLayout.h"

namespace SaveNotice {

namespace {

constexpr float WideFrom = 2400;
constexpr float WideGrowth = 1.65f;

}  // namespace

void Ensure() {
    if (SaveFailureNotice::Instance()) {
        return;
    }
    // Above every panel, near the bottom edge, where it covers neither the top bar nor the board's
    // centre. The banner pops in and out by its own scale, so the sideways growth is its place's.
    Engine::GameObject* canvas = UiFactory::Canvas("SaveNotice", 40);
    Engine::GameObject* place = UiFactory::Element("BannerPlace", canvas, {0.5f, 0}, {0, 170}, {1040, 150});
    Engine::GameObject* banner = UiFactory::Stretched("Banner", place);
    UiFactory::AddPanelImage(banner, Platform::Color{1, 0.96f, 0.88f, 1});
    UiFactory::AddLabel(UiFactory::Stretched("Text", banner), "Sorry, your progress could not be saved.", 44,
                        Platform::Color{0.18f, 0.13f, 0.27f, 1});
    // Sideways (a canvas as wide as the panels' wide layout) it grows for the eye at the bottom edge.
    auto* wide =
        UiFactory::Element("WideLayout", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<WideLayout>();
    wide->wideFrom = WideFrom;
    UiFactory::WideSpot(*wide, place, {0.5f, 0}, {0, 220}, WideGrowth);
    auto* notice = canvas->AddComponent<SaveFailureNotice>();
    notice->banner = banner;
}

}  // namespace SaveNotice
