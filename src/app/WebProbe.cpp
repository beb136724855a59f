// What the browser tests ask the page to find the targets of their touches: where a button or a
// board cell is on the canvas (in device pixels), and the move a simple player would make. The
// touches themselves are the browser's own; these only read.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "game/core/Starter.h"
#include "game/presentation/BoardTileView.h"
#include "logic/board/GridModel.h"
#include "logic/players/MovePlayer.h"
#include "logic/session/LevelSession.h"
#include "platform/engine/Application.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/Ui.h"
#include "platform/web/WebBackend.h"

extern "C" {

// The centre of the first active button with this name or label, written to out[0], out[1]; 0 when
// there is none on the screen.
EMSCRIPTEN_KEEPALIVE int tt_probe_button(const char* name, float* out) {
    Engine::Button* button = name ? Engine::Ui::FindButton(name) : nullptr;
    auto* rect = button ? button->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Canvas* canvas = Engine::FindObjectOfType<Engine::Canvas>();
    if (rect == nullptr || canvas == nullptr) {
        return 0;
    }
    const Engine::Rect area = rect->CanvasRect();
    const Platform::Vec2 screen =
        canvas->CanvasToScreen({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    out[0] = screen.x;
    out[1] = screen.y;
    return 1;
}

// The board's tile ids row by row ("." where there is none, rows apart by "|"), written to
// `out` (at most `max` bytes with its end); 0 without a board.
EMSCRIPTEN_KEEPALIVE int tt_probe_board(char* out, int max) {
    LevelSession* session = Starter::Running();
    const MatchCore::GridModel* model = session ? session->Context().Container.Model : nullptr;
    if (model == nullptr || max < 1) {
        return 0;
    }
    std::string line;
    for (int row = 0; row < model->Rows(); ++row) {
        line += row > 0 ? "|" : "";
        for (int column = 0; column < model->Columns(); ++column) {
            const MatchCore::TilePtr& tile = model->Tiles(row, column);
            line += (column > 0 ? " " : "") + (tile ? std::to_string(tile->Id()) : std::string("."));
        }
    }
    const std::size_t size = std::min(line.size(), static_cast<std::size_t>(max - 1));
    std::copy_n(line.data(), size, out);
    out[size] = '\0';
    return 1;
}

// The screen rectangle of the first active element with this object name (x, y, width, height in
// out[0..3]) and the size of the smallest text shown inside it (out[4], 0 with none), in device pixels;
// 0 when there is no such element.
EMSCRIPTEN_KEEPALIVE int tt_probe_element(const char* name, float* out) {
    for (const Engine::RectTransform* rect : Engine::FindObjectsOfType<Engine::RectTransform>()) {
        const Engine::GameObject& object = rect->Owner();
        const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
        if (name == nullptr || object.Name() != name || canvas == nullptr) {
            continue;
        }
        const Engine::Rect area = rect->CanvasRect();
        const Platform::Vec2 topLeft = canvas->CanvasToScreen({area.x, area.y});
        const Platform::Vec2 bottomRight =
            canvas->CanvasToScreen({area.x + area.width, area.y + area.height});
        out[0] = topLeft.x;
        out[1] = topLeft.y;
        out[2] = bottomRight.x - topLeft.x;
        out[3] = bottomRight.y - topLeft.y;
        const float scale = canvas->ViewFor(Engine::Application::ScreenSize()).Scale;
        float smallest = 0;
        for (const Engine::Label* label : object.GetComponentsInChildren<Engine::Label>()) {
            if (!label->Text().empty() && (smallest == 0 || label->FontSize * scale < smallest)) {
                smallest = label->FontSize * scale;
            }
        }
        out[4] = smallest;
        return 1;
    }
    return 0;
}

// 1 when an active label shows exactly this text.
EMSCRIPTEN_KEEPALIVE int tt_probe_text(const char* text) {
    for (Engine::Label* label : Engine::FindObjectsOfType<Engine::Label>()) {
        if (text && label->Text() == text) {
            return 1;
        }
    }
    return 0;
}

// The screen point over a board cell; 0 without a main camera.
EMSCRIPTEN_KEEPALIVE int tt_probe_cell(int row, int column, float* out) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const LevelSession* session = Starter::Running();
    if (camera == nullptr || session == nullptr) {
        return 0;
    }
    const Platform::Vec3 world = session->Context().Geometry.GetTilePosition(row, column);
    const Platform::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    out[0] = screen.x;
    out[1] = screen.y;
    return 1;
}

// The first cell of the move a simple player would make now (row, column in out[0], out[1]); 0 when
// the board is not ready for a tap or has no move.
EMSCRIPTEN_KEEPALIVE int tt_probe_move(int* out) {
    if (!AutoPlayer::BoardIsReady()) {
        return 0;
    }
    LevelSession* session = Starter::Running();
    if (session == nullptr) {
        return 0;
    }
    // The largest-group player draws nothing from the run's random source, so asking changes no game.
    static const std::unique_ptr<MovePlayer> player = MovePlayer::Create("largest");
    const std::vector<MovePlayer::Cell> cells = player->NextMove(*session);
    if (cells.empty()) {
        return 0;
    }
    out[0] = cells.front().first;
    out[1] = cells.front().second;
    return 1;
}

// For the frame benchmark: every tile view of the board moves half a cell down and back, without
// end, as the native MovingBoardFrame benchmark does. Returns the number of tiles set moving.
EMSCRIPTEN_KEEPALIVE int tt_probe_animate_board(void) {
    int moving = 0;
    for (BoardTileView* view : Engine::FindObjectsOfType<BoardTileView>()) {
        Engine::GameObject& object = view->Owner();
        Engine::Tweens::Move(object, object.Position() + Platform::Vec3{0, -0.5f, 0}, 0.4)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        ++moving;
    }
    return moving;
}

// The main-thread milliseconds of the last frames (up to `max`, newest last) into `out`; their count.
EMSCRIPTEN_KEEPALIVE int tt_probe_frames(float* out, int max) {
    const Engine::WebBackend* backend = Engine::WebBackend::Active();
    if (backend == nullptr || max <= 0) {
        return 0;
    }
    const std::vector<float> recent = backend->RecentFrameMilliseconds();
    const size_t count = std::min(recent.size(), static_cast<size_t>(max));
    std::copy(recent.end() - static_cast<std::ptrdiff_t>(count), recent.end(), out);
    return static_cast<int>(count);
}

// How many frames the page has run since it started (with tt_probe_frames, a reader that polls can
// tell which of the recorded frames it has not seen yet).
EMSCRIPTEN_KEEPALIVE double tt_probe_frame_count(void) {
    const Engine::WebBackend* backend = Engine::WebBackend::Active();
    return backend == nullptr ? 0 : static_cast<double>(backend->Frames());
}
}
