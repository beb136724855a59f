// Opens the desktop window on a board-sized scene and runs the real loop for a while, so the cost of
// the loop can be measured from outside:
//   xvfb-run -a /usr/bin/time -f "%U s user %S s system %e s elapsed" tumbletap_desktop_idle_probe 10
// A second argument "animate" turns every tile all the time (a new picture every 1/60 s) for comparison.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/Resources.h"

using namespace Engine;

namespace {

class Spin : public Component {
public:
    void Update() override {
        Application::KeepAwake(1.0);
        Owner().SetRotation(Owner().Rotation() + 90.0f * static_cast<float>(Time::DeltaTime()));
    }
};

void BuildBoard(bool animate) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>()->OrthographicSize = 8;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            GameObject* tile = GameObject::Create("Tile");
            tile->SetPosition({static_cast<float>(column) - 4.0f, static_cast<float>(row) - 4.0f, 0});
            auto* sprite = tile->AddComponent<SpriteRenderer>();
            sprite->SetSprite("probe/tile.svg");
            sprite->SetSize({0.9f, 0.9f});
            sprite->SetTint(
                {0.3f + 0.07f * static_cast<float>(row), 0.5f, 0.3f + 0.07f * static_cast<float>(column), 1});
            if (animate) {
                tile->AddComponent<Spin>();
            }
        }
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* moves = GameObject::Create("Moves", canvas);
    auto* rect = moves->AddComponent<RectTransform>();
    rect->AnchorMin = rect->AnchorMax = {0.5f, 1};
    rect->Pivot = {0.5f, 1};
    rect->SizeDelta = {600, 200};
    auto* label = moves->AddComponent<Label>();
    label->SetText("25 moves");
    label->FontSize = 96;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const bool animate = argc > 2 && std::string(argv[2]) == "animate";

    const std::filesystem::path assets = std::filesystem::temp_directory_path() / "tumbletap-idle-probe";
    std::filesystem::create_directories(assets / "probe");
    std::ofstream(assets / "probe/tile.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'>"
           "<rect x='4' y='4' width='88' height='88' rx='18' fill='#ffffff' stroke='#333333' "
           "stroke-width='4'/>"
           "<circle cx='34' cy='30' r='10' fill='#ffffff' opacity='0.6'/></svg>";
    Platform::Resources::SetAssetsRoot(assets);

    SdlBackend::Options options;
    options.MaxSeconds = seconds;
    auto backend = SdlBackend::Create(options);
    if (backend == nullptr) {
        return 1;
    }
    SceneManager::Register(0, "Probe", [animate](Scene&) { BuildBoard(animate); });
    SceneManager::LoadScene(0);
    const int code = backend->Run();
    std::printf("%llu frames in %.1f s\n", static_cast<unsigned long long>(backend->Frames()), seconds);
    return code;
}
