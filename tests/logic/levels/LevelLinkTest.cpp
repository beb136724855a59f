// Level links: every shipped level travels and comes back whole, and a damaged link is refused with
// its reason.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "logic/levels/BoardShapes.h"
#include "logic/levels/DistributionHelper.h"
#include "logic/levels/GeneralConfig.h"
#include "logic/levels/LevelConfigParser.h"
#include "logic/levels/LevelLink.h"
#include "support/LevelTestSupport.h"

namespace {

// Gives the first row whose name matches, or null if there is none. The pointer goes into the
// caller's table, so it holds only while that vector lives unchanged.
const AllTilesData* RowNamed(const std::vector<AllTilesData>& table, const std::string& name) {
    for (const auto& row : table) {
        if (DistributionHelper::NamesEqual(row.Name, name)) {
            return &row;
        }
    }
    return nullptr;
}

// Puts the six amounts in id order so that one comparison covers them; the row's name takes no
// part in it.
std::vector<std::int32_t> Values(const AllTilesData& row) {
    return {row.Tile01, row.Tile02, row.Tile03, row.Tile04, row.Tile05, row.Tile06};
}

// The cells as a link carries them: block and glass, everything else ordinary.
std::vector<std::vector<std::int32_t>> Carried(const BoardShape& shape) {
    // A copy, so the caller's shape keeps its codes and can be encoded again.
    auto cells = shape.LevelGenerationShape;
    for (auto& row : cells) {
        for (auto& code : row) {
            code = code == 1 || code == 2 ? code : 0;
        }
    }
    return cells;
}

std::string Repeat(const std::string& bytes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += bytes;
    }
    return out;
}

// Holds the shipped levels, limits and board shapes, loaded anew for each test. SampleBytes makes
// the bytes of an intact link from them, and Decode reads a link under the shipped limits.
class LevelLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const auto text = Platform::Resources::LoadText("LevelsConfig", &error);
        // A failed ASSERT in SetUp keeps the test body from running, so no test works with a
        // half-loaded configuration.
        ASSERT_TRUE(text) << error;
        auto parsed = LevelConfigParser::Parse(*text, &error);
        ASSERT_TRUE(parsed) << error;
        config = std::move(*parsed);
        const auto general = Platform::Resources::LoadJson("Entities/GeneralConfig");
        const auto shapeJson = Platform::Resources::LoadJson("Entities/BoardShapeDatabase");
        ASSERT_TRUE(general && shapeJson);
        limits = GeneralConfig::FromJson(*general);
        shapes = BoardShapes::FromJson(*shapeJson);
    }

    // The link of a plain 8 x 8 level with a seed, for the damage below.
    std::string SampleBytes() const {
        // Apart from the star scores, each number here takes one byte in the link. The damage
        // cases rely on the offsets that follow from this, so other values, or a pack name of
        // another length, can move the bytes they aim at.
        LevelConfigEntity row;
        row.Lvl = 7;
        row.Pack = "Sweets";
        row.Rows = 8;
        row.Columns = 8;
        row.TilesAmount = 4;
        row.Moves = 20;
        row.StarScores = {100, 200, 300};
        AllTilesData targets(0);
        // Only the first id is asked for, so setting its spawn weight to 0 is enough to make the
        // target impossible to reach.
        targets.Tile01 = 10;
        const AllTilesData spawn(10);
        const BoardShape shape = shapes.GetShape(8, 8, 0);
        return *LevelLink::FromBase64Url(LevelLink::Encode(row, targets, spawn, shape, 99u));
    }

    LevelLink::Decoded Decode(const std::string& text) const {
        return LevelLink::Decode(text, limits, SelectionType::BlastTap);
    }

    TestSupport::IsolatedGame game;
    LevelConfig config;
    GeneralConfig limits;
    BoardShapes shapes;
};

TEST_F(LevelLinkTest, EveryShippedLevelComesBackWhole) {
    // Without this, an empty configuration would pass with nothing compared.
    ASSERT_FALSE(config.Levels.empty());
    // No seed, seed 0 and the largest 32-bit value: a missing seed must not be confused with a
    // seed of 0.
    const std::optional<std::uint32_t> seeds[] = {std::nullopt, 0u, 4294967295u};
    for (const auto& level : config.Levels) {
        const AllTilesData* targets = RowNamed(config.Targets, level->TargetType);
        const AllTilesData* spawn = RowNamed(config.TileDistribution, level->SpawnDistribution);
        ASSERT_TRUE(targets && spawn) << level->Lvl;
        const BoardShape shape = shapes.GetShape(level->Rows, level->Columns, level->GridShape);
        for (const auto& seed : seeds) {
            SCOPED_TRACE("level " + std::to_string(level->Lvl));
            const std::string link = LevelLink::Encode(*level, *targets, *spawn, shape, seed);
            EXPECT_LE(link.size(), 100u);
            const LevelLink::Decoded decoded = Decode(link);
            ASSERT_TRUE(decoded.Level) << decoded.Error;
            const LinkedLevel& back = *decoded.Level;
            const LevelConfigEntity& row = back.Row();
            EXPECT_EQ(row.Lvl, level->Lvl);
            EXPECT_EQ(row.Pack, level->Pack);
            EXPECT_EQ(row.Rows, level->Rows);
            EXPECT_EQ(row.Columns, level->Columns);
            EXPECT_EQ(row.TilesAmount, level->TilesAmount);
            EXPECT_EQ(row.Moves, level->Moves);
            EXPECT_EQ(row.StarScores, level->StarScores);
            EXPECT_EQ(Values(back.Config.Targets.front()), Values(*targets));
            EXPECT_EQ(Values(back.Config.TileDistribution.front()), Values(*spawn));
            EXPECT_EQ(back.Shape.LevelGenerationShape, Carried(shape));
            // The shape must also be found through the decoded row, by its size and GridShape.
            EXPECT_EQ(back.Shapes().GetShape(row.Rows, row.Columns, row.GridShape).LevelGenerationShape,
                      Carried(shape));
            EXPECT_EQ(back.Seed, seed);
            // Encoding what was decoded must give the same text again, which catches changes that
            // the single comparisons above do not look for.
            EXPECT_EQ(LevelLink::Encode(row, back.Config.Targets.front(),
                                        back.Config.TileDistribution.front(), back.Shape, back.Seed),
                      link);
        }
    }
}

TEST_F(LevelLinkTest, DamagedLinksAreRefusedWithTheirReason) {
    const std::string bytes = SampleBytes();
    ASSERT_EQ(bytes.size(), 49u);
    // The undamaged bytes must decode first, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(Decode(LevelLink::ToBase64Url(bytes)).Level);
    const std::string good = LevelLink::ToBase64Url(bytes);
    // Byte offsets of the sample: version 0, flags 1, Lvl 2, pack length 3, pack 4..9, rows 10,
    // columns 11, cells 12..27, tile ids 28, moves 29, targets 30..35, spawn weights 36..41, star
    // scores 42..47 (two bytes each), seed 48.
    auto with = [&](size_t at, std::string replacement, size_t erase = 1) {
        std::string changed = bytes;
        changed.replace(at, erase, replacement);
        return LevelLink::ToBase64Url(changed);
    };
    // A cell takes two bits, so 64 cells fill 16 bytes: 0xFF sets each cell to 3, a code that does
    // not exist, and 0x55 sets each to 1, a block.
    auto cells = [&](char code) { return with(12, std::string(16, code), 16); };
    // The reason is only a fragment looked for in the error, so the wording around it is free to
    // change.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // A character carries six bits: 2 characters hold just the version byte, 20 end after 15
    // bytes, inside the cells, and dropping 3 of the 66 leaves 47 bytes, which splits the last
    // star score. Numbers carry seven bits a byte, so a fifth byte has room for four more: 0x0F
    // still fits 32 bits and fails on the pack limit, while 0x7F is too large. In the checkerboard
    // no two tiles touch, hence no pair. Counted from the end, size - 13 is offset 36, the first
    // spawn weight, and size - 5 is 44, the second star score.
    const Case cases[] = {
        {"empty", "", "holds no level"},
        {"cut after the version", good.substr(0, 2), "cut short"},
        {"cut in the cells", good.substr(0, 20), "cut short"},
        {"cut in the numbers", good.substr(0, good.size() - 3), "cut short"},
        {"a lone character", "A", "cut short"},
        {"plus sign", good.substr(0, 5) + "+" + good.substr(6), "character it cannot hold at position 5"},
        {"space", " " + good, "character it cannot hold at position 0"},
        {"percent escape", "%41" + good, "character it cannot hold"},
        {"padding", good + "=", "character it cannot hold"},
        {"too long", std::string(LevelLink::MaxTextLength + 1, 'A'), "more than the 512"},
        {"wrong version", with(0, std::string(1, '\x02')), "version 2; this game reads version 1"},
        {"unknown flags", with(1, std::string(1, '\x07')), "flags this game does not know"},
        {"huge pack length", with(3, "\xff\xff\xff\xff\x0f"), "more than 32"},
        {"number past 32 bits", with(3, "\xff\xff\xff\xff\x7f"), "too large"},
        {"never-ending number", with(3, "\xff\xff\xff\xff\xff\xff"), "too large"},
        {"pack not text", with(4, std::string(1, '\x01')), "not plain text"},
        {"huge board", with(10, "\xe8\x07"), "outside the"},
        {"no rows", with(10, std::string(1, '\x00')), "outside the"},
        {"unknown cell code", cells('\xff'), "unknown code 3"},
        {"all blocks", cells('\x55'), "holds tiles on 0 of its 64 cells"},
        {"one row of tiles", with(12, std::string(2, '\x00') + std::string(14, '\x55'), 16),
         "holds tiles on 8 of its 64 cells"},
        {"a checkerboard of blocks", with(12, Repeat("\x44\x44\x11\x11", 4), 16), "0 pairs"},
        {"bytes past the level", LevelLink::ToBase64Url(bytes + "\x01"), "bytes past its level"},
        {"target never spawned", with(bytes.size() - 13, std::string(1, '\x00')), "never produce"},
        {"star scores falling", with(bytes.size() - 5, "\xc8\x01", 2), "star scores"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelLink::Decoded decoded = Decode(c.text);
        EXPECT_FALSE(decoded.Level);
        EXPECT_NE(decoded.Error.find(c.reason), std::string::npos) << decoded.Error;
    }
}

}  // namespace
