#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/presentation/Pool.h"
#include "logic/board/super/SuperElementType.h"
#include "logic/tiles/Match.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/services/Events.h"

class TileView;
class RunContext;

// Shows what each super element does. It follows the blasts as the board logic announces them: a
// super element that fires becomes a source, and every tile its blast takes is noted with its delay,
// so that the taken tiles go one after another away from the source (along a rocket's line, ring by
// ring round a bomb, nearest first for a colour killer; a chained super element starts when its
// source's wave reaches it). When the source's own view goes, its effect plays: a streak along a
// rocket's row or column, a ring spreading over a bomb's square, beams from a colour killer to every
// tile it takes; combos draw larger. Nothing here draws random numbers or changes the rules.
class BlastEffects : public Engine::Component {
public:
    explicit BlastEffects(RunContext& run) : run(run) {}

    // Seconds between one cell and the next for each kind of wave, and the longest delay of all.
    float rocketStep = 0.02f;
    float bombStep = 0.05f;
    float beamStep = 0.025f;
    float maxDelay = 0.25f;
    // How long a streak, ring or beam fades after its wave is through; a streak first stays a moment
    // at full length.
    float fadeDuration = 0.12f;
    float streakHold = 0.06f;
    // Seconds the other super elements of a combo take to move onto the tapped one before the combo
    // fires from there (0: they stay in their cells and the combo fires at once).
    float meetDuration = 0;

    // The sprites the effects are drawn with (asset paths) and their draw order.
    std::string streakSprite;
    std::string headSprite;
    std::string ringSprite;
    std::string beamSprite;
    std::string flashSprite;
    int sortOrder = 21;
    // The template and holder of the pooled effect sprites.
    Pool<Engine::SpriteRenderer>* pool = nullptr;

    // The delay noted for a tile taken by a blast of the last batch (0 when none is noted).
    double DelayOf(const MatchCore::TilePtr& tile) const;
    // Effects started so far, by kind of effect (for tests).
    int StreaksPlayed() const { return streaks; }
    int RingsPlayed() const { return rings; }
    int BeamsPlayed() const { return beams; }

    // A rocket's streak from a cell along its row or column, without a blast behind it (the finale).
    void PlayLineStreak(int row, int column, bool vertical);

    void OnSuperFired(const MatchCore::TilePtr& tile);
    void OnTileDataMatch(const MatchCore::TilePtr& tile);
    void OnMatches(const std::vector<MatchCore::Match>& matches);
    void OnLeaving(TileView* view);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Taken {
        Platform::Vec3 position;
        double delay = 0;
    };
    struct Source {
        MatchCore::TilePtr tile;
        SuperElements::SuperElementType type{};
        int row = 0;
        int column = 0;
        Platform::Vec3 position;
        double start = 0;
        std::vector<Taken> taken;
        bool played = false;
        bool combo = false;  // a merge of several super elements
    };
    struct Record {
        MatchCore::TilePtr tile;
        double delay = 0;
        std::shared_ptr<Source> source;  // set when the tile carried a super element that fired
    };

    double Step(const Source& source, int row, int column) const;
    void Play(Source& source);
    void PlayStreaks(const Source& source, bool horizontal, bool vertical, float width);
    void PlayRing(const Source& source, int radius);
    void PlayBeams(const Source& source);
    void PlayFlash(const Source& source, float size);
    Engine::SpriteRenderer* Sprite(const std::string& asset, Platform::Vec2 size, Platform::Vec3 position,
                                   float rotation);

    // Starts the batch's blasts meetDuration later, once the combo's partners have reached its tile.
    void Meet(const MatchCore::Match& match, const Source& combo);

    std::vector<std::shared_ptr<Source>> stack;
    // The sources and noted tiles of the batch being resolved, and the partners sent to meet a combo.
    std::vector<std::shared_ptr<Source>> batchSources;
    std::unordered_set<const MatchCore::Tile*> batchTiles;
    std::unordered_map<const MatchCore::Tile*, Platform::Vec3> meeting;
    // The delays already handed to views, kept until the next batch.
    std::unordered_map<const MatchCore::Tile*, double> handed;
    std::unordered_map<const MatchCore::Tile*, Record> records;
    Engine::ListenerId superListener = 0;
    Engine::ListenerId leavingListener = 0;
    ScopedSubscription matchesSubscription;
    ScopedSubscription dataSubscription;
    int streaks = 0;
    int rings = 0;
    int beams = 0;

    RunContext& run;
};
