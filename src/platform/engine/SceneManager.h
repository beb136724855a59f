#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene;

// The state of one background scene load.
class SceneLoad {
public:
    SceneLoad() = default;

    // False for a default handle.
    bool IsValid() const { return state != nullptr; }
    // True once the scene has been activated (replaced the previous one).
    bool IsDone() const;
    // 0 when requested, 0.9 when loaded and held, 1 when activated.
    float Progress() const;
    // A held load waits after loading until activation is allowed; allowing it lets the scene replace
    // the current one at the start of the next frame (or as soon as loading is over).
    bool AllowActivation() const;
    void SetAllowActivation(bool allow);
    int BuildIndex() const;

    struct State;
    explicit SceneLoad(std::shared_ptr<State> state) : state(std::move(state)) {}

private:
    std::shared_ptr<State> state;
};

// Scenes by build index, each made by a registered builder that creates its objects in an explicit
// order. Every load replaces the active scene (single mode); objects marked DontDestroyOnLoad stay.
// Loads take effect at the start of a frame, before anything else runs in it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers (or replaces) the builder of a scene.
    static void Register(int buildIndex, std::string name, Builder builder);
    static bool IsRegistered(int buildIndex);

    // Loads the scene at the start of the next frame, dropping other pending loads.
    static void LoadScene(int buildIndex);
    // Loads the scene in the background; with `allowActivation` false it waits, loaded, until
    // SetAllowActivation(true). Loads queue in order; a held one holds those behind it.
    static SceneLoad LoadSceneAsync(int buildIndex, bool allowActivation = true);
    // Loads the active scene again by its build index.
    static void ReloadActiveScene();

    // Build index of the active scene (-1 before the first load).
    static int ActiveSceneIndex();
    static Scene& ActiveScene();
    // The scene holding the objects that survive loads.
    static Scene& SurvivorScene();

    // Frames a background load takes before it counts as loaded (default 1), so held activation and
    // progress behave as on a real device. 0 makes a background load ready at the next frame.
    static void SetLoadFrames(int frames);
};

}  // namespace Engine
