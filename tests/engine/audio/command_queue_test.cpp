// Delivery of requests to the audio thread: whole batches, and a seek that follows its play.
#include <gtest/gtest.h>

#include "engine/audio/detail/command_queue.h"

namespace engine::detail {
namespace {

TEST(CommandQueue, ASeekFollowingAPendingPlayBecomesItsStartFrame) {
    // On a device the audio thread may drain between the two requests of a resume unless the seek
    // folds into the play that is still waiting.
    CommandQueue q;
    q.Push({.type = CommandType::Play, .voice = 0, .frame = 0});
    q.Push({.type = CommandType::SetVolume, .voice = 1});
    q.Push({.type = CommandType::SetVolume, .voice = 0});
    const uint64_t seek = q.Push({.type = CommandType::Seek, .voice = 0, .frame = 4800});
    const auto& drained = q.Drain();
    ASSERT_EQ(drained.size(), 3u);
    EXPECT_EQ(drained[0].type, CommandType::Play);
    EXPECT_EQ(drained[0].frame, 4800);
    EXPECT_EQ(drained[0].generation, seek);

    // Once the play has been applied the seek is a seek.
    q.Push({.type = CommandType::Seek, .voice = 0, .frame = 96});
    ASSERT_EQ(q.Drain().size(), 1u);
    // And a stop in between keeps the two apart.
    q.Push({.type = CommandType::Play, .voice = 2});
    q.Push({.type = CommandType::Stop, .voice = 2});
    q.Push({.type = CommandType::Seek, .voice = 2, .frame = 5});
    EXPECT_EQ(q.Drain().size(), 3u);
}

TEST(CommandQueue, ABatchReachesTheMixerWholeWhenItsOutermostScopeCloses) {
    CommandQueue q;
    q.BeginBatch();
    q.Push({.type = CommandType::Play, .voice = 0});
    q.BeginBatch();
    q.Push({.type = CommandType::Seek, .voice = 0, .frame = 7});
    q.EndBatch();
    EXPECT_TRUE(q.Drain().empty());
    q.EndBatch();
    const auto& drained = q.Drain();
    ASSERT_EQ(drained.size(), 1u);
    EXPECT_EQ(drained[0].frame, 7);
    EXPECT_TRUE(q.Drain().empty());
    q.EndBatch();  // unbalanced: ignored
    q.Push({.type = CommandType::Stop, .voice = 0});
    EXPECT_EQ(q.Drain().size(), 1u);
}

}  // namespace
}  // namespace engine::detail
