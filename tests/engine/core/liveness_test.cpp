// The liveness token: watchers answer alive() until the owner ends or dies, and copies of an owner
// are owners of their own.
#include "engine/core/liveness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace engine {
namespace {

TEST(Liveness, WatchersSeeTheOwnerEndOrDie) {
    Liveness::Watcher none;
    EXPECT_FALSE(none.alive());

    auto owner = std::make_unique<Liveness>();
    const Liveness::Watcher w = owner->watch();
    const Liveness::Watcher copy = w;
    EXPECT_TRUE(w.alive() && copy.alive() && owner->alive());
    owner.reset();
    EXPECT_FALSE(w.alive());
    EXPECT_FALSE(copy.alive());

    Liveness ended;
    const Liveness::Watcher before = ended.watch();
    ended.End();
    EXPECT_FALSE(before.alive());
    EXPECT_FALSE(ended.alive());
    EXPECT_FALSE(ended.watch().alive());  // handed out after the end
}

TEST(Liveness, CopiesAndAssignmentsLeaveEachOwnersWatchersAlone) {
    std::optional<Liveness> a(std::in_place);
    const Liveness::Watcher wa = a->watch();
    std::optional<Liveness> b(*a);
    const Liveness::Watcher wb = b->watch();
    *b = *a;
    a.reset();
    EXPECT_FALSE(wa.alive());
    EXPECT_TRUE(wb.alive());
    EXPECT_TRUE(b->watch().alive());
}

TEST(Liveness, AGuardedCallbackRunsOnlyWhileTheOwnerLives) {
    int calls = 0, sum = 0;
    std::function<void(int)> cb;
    {
        Liveness owner;
        cb = owner.Guard([&](int v) {
            ++calls;
            sum += v;
        });
        cb(2);
        cb(3);
    }
    cb(100);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sum, 5);
}

}  // namespace
}  // namespace engine
