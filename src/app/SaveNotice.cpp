#include "app/SaveNotice.h"

#include "app/Art.h"
#include "app/UiFactory.h"
#include "game/screens/SaveFailureNotice.h"

namespace SaveNotice {

void Ensure() {
    if (SaveFailureNotice::Instance()) {
        return;
    }
    // Above every panel, near the bottom edge, where it covers neither the top bar nor the board's
    // centre.
    Engine::GameObject* canvas = UiFactory::Canvas("SaveNotice", 40);
    Engine::GameObject* banner = UiFactory::Element("Banner", canvas, {0.5f, 0}, {0, 170}, {940, 150});
    UiFactory::AddImage(banner, Art::Panel, Platform::Color{1, 0.96f, 0.88f, 1});
    UiFactory::AddLabel(UiFactory::Stretched("Text", banner), "Sorry, your progress could not be saved.", 46,
                        Platform::Color{0.18f, 0.13f, 0.27f, 1});
    auto* notice = canvas->AddComponent<SaveFailureNotice>();
    notice->banner = banner;
}

}  // namespace SaveNotice
