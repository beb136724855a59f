// The worker threads: every chunk is played once, results come back in order whatever worker
// played them, and a worker that fails is a failure with its reason, not a short result.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PlayoutFarm.h"

namespace {

// Follows playouts from MakeChunks, which cuts the work into chunks, through PlayoutFarm::Run,
// which hands them to its jobs and joins the results in order. Fake takes the place of playing and
// marks each result with where it came from, so order and thread can be read back from the
// results. The thread id is taken while the program's statics are set up, before a test starts.
const std::thread::id testThread = std::this_thread::get_id();

// A stand-in for playing: each result's score says whether another thread than the test's made it.
std::vector<Sim::PlayoutResult> Fake(const Sim::Chunk& chunk) {
    std::vector<Sim::PlayoutResult> results;
    for (int index = chunk.First; index < chunk.First + chunk.Count; ++index) {
        Sim::PlayoutResult result;
        result.Level = chunk.Level;
        result.Player = chunk.Player;
        result.Index = index;
        // Packs the place into one number: level 2, player 1, playout 7 gives 217. It stays unique
        // while players and playouts are below 10 each.
        result.MovesUsed = 100 * chunk.Level + 10 * chunk.Player + index;
        result.Score = std::this_thread::get_id() == testThread ? 0 : 1;
        results.push_back(result);
    }
    return results;
}

TEST(MakeChunks, CutsEveryLevelAndPlayerIntoChunksOfAtMostTheSize) {
    // Two levels, one player, seven playouts, at most three in a chunk: each level is cut into 3,
    // 3 and 1, and the second level starts again at playout 0.
    const auto chunks = Sim::MakeChunks(2, 1, 7, 3);
    ASSERT_EQ(chunks.size(), 6u);
    EXPECT_EQ(chunks[2].First, 6);
    EXPECT_EQ(chunks[2].Count, 1);
    EXPECT_EQ(chunks[3].Level, 1);
    EXPECT_EQ(chunks[3].First, 0);
    // No playouts give no chunks at all, not empty ones.
    EXPECT_TRUE(Sim::MakeChunks(3, 2, 0, 25).empty());
}

TEST(PlayoutFarm, PlaysEveryChunkOnceAndReturnsTheResultsInOrder) {
    const auto chunks = Sim::MakeChunks(3, 2, 10, 3);
    for (const int jobs : {1, 4}) {
        std::vector<Sim::PlayoutResult> results;
        std::vector<std::size_t> progress;
        std::string error;
        // The callback appends without a lock, so the test relies on Run making these calls one at
        // a time. One call comes for each chunk, with the playouts done so far.
        ASSERT_TRUE(Sim::PlayoutFarm::Run(
            chunks, jobs, Fake, [&progress](std::size_t done) { progress.push_back(done); }, results, &error))
            << error;
        ASSERT_EQ(results.size(), 60u) << jobs;
        bool elsewhere = false;
        for (size_t i = 0; i < results.size(); ++i) {
            // Results run by level, then player, then playout, 20 to a level. Result 37 is level
            // 1, player 1, playout 7, so its moves must be 117.
            const auto level = static_cast<int>(i / 20);
            const auto player = static_cast<int>(i / 10 % 2);
            const auto index = static_cast<int>(i % 10);
            EXPECT_EQ(results[i].MovesUsed, 100 * level + 10 * player + index)
                << jobs << " jobs, result " << i;
            elsewhere = elsewhere || results[i].Score != 0;
        }
        EXPECT_EQ(elsewhere, jobs > 1) << "with more than one job the workers are other threads";
        ASSERT_EQ(progress.size(), chunks.size());
        EXPECT_EQ(progress.back(), 60u);
    }
}

TEST(PlayoutFarm, AWorkerThatDiesFailsTheRunWithItsReason) {
    // One chunk for each of the four levels, and the one for level 2 throws.
    const auto chunks = Sim::MakeChunks(4, 1, 5, 5);
    auto dying = [](const Sim::Chunk& chunk) {
        if (chunk.Level == 2) {
            throw std::runtime_error("no memory left");
        }
        return Fake(chunk);
    };
    std::vector<Sim::PlayoutResult> results;
    std::string error;
    EXPECT_FALSE(Sim::PlayoutFarm::Run(
        chunks, 3, dying, [](std::size_t) {}, results, &error));
    EXPECT_NE(error.find("a worker stopped before its playouts were done: no memory left"), std::string::npos)
        << error;
    // The chunks that did finish are not handed over, so a caller cannot take a part for the
    // whole.
    EXPECT_TRUE(results.empty());
}

}  // namespace
