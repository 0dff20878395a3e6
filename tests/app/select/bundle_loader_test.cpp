// The loader: work on its own thread, results on the caller's thread only from Poll, nothing delivered
// after a cancel or to a destroyed owner, and real pictures and clips decoded off the frame.
#include "app/select/bundle_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <thread>

#include "tests/app/select/temp_bundle.h"

namespace app::select::test {
namespace {

TEST(BundleLoader, WorksOffTheMainThreadAndDeliversOnlyFromPollInOrder) {
    BundleLoader loader;
    const auto main = std::this_thread::get_id();
    std::vector<std::string> order;
    // Atomic because the worker thread writes it while this thread may read it.
    std::atomic<bool> workedOnMain{false};
    for (const char* name : {"a", "b", "c"})
        loader.Run<std::string>(
            [&workedOnMain, main, name] {
                if (std::this_thread::get_id() == main) workedOnMain = true;
                return std::string(name);
            },
            [&order, main](std::string s) {
                EXPECT_EQ(std::this_thread::get_id(), main);
                order.push_back(s);
            });
    // A job stays pending until its result is delivered, so the count is 3 even if the worker has
    // already finished some of them.
    EXPECT_EQ(loader.pending(), 3u);
    // The pause gives the worker time to finish, so the empty list shows that results wait for
    // Poll and not merely that the work is slow.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(order.empty());  // finished, but nothing runs on the main thread until it polls
    ASSERT_TRUE(PollUntil(loader, [&] { return order.size() == 3; }));
    EXPECT_FALSE(workedOnMain);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(loader.IsIdle());
}

TEST(BundleLoader, ACancelledOrAbandonedLoadNeverCallsBack) {
    std::promise<void> release;
    // The gate holds the first job on the worker, so both cancels are certain to come before its
    // work ends. A shared_future can be copied into the job.
    std::shared_future<void> gate = release.get_future().share();
    int called = 0;
    {
        BundleLoader loader;
        const auto blocked = loader.Run<int>(
            [gate] {
                gate.wait();
                return 1;
            },
            [&called](int) { ++called; });
        const auto queued = loader.Run<int>([] { return 2; }, [&called](int) { ++called; });
        loader.Cancel(queued);
        loader.Cancel(blocked);
        // A running job is not interrupted by Cancel: it has to be let through to its end before
        // the loader can become idle, and its result is then dropped.
        release.set_value();
        ASSERT_TRUE(PollUntil(loader, [&] { return loader.IsIdle(); }));
        // One more poll after idle would bring out a callback that had only been delayed.
        loader.Poll();
        EXPECT_EQ(called, 0);

        // The owner goes with a load running and another queued: the running one ends, nothing is called.
        std::promise<void> late;
        std::shared_future<void> lateGate = late.get_future().share();
        // The wait is bounded because `late` is never fulfilled. It ends after 50 ms or when
        // `late` is destroyed, which happens before the loader's own destructor runs, so that
        // destructor cannot hang on this job.
        loader.Run<int>(
            [lateGate] {
                lateGate.wait_for(std::chrono::milliseconds(50));
                return 3;
            },
            [&called](int) { ++called; });
        loader.Run<int>([] { return 4; }, [&called](int) { ++called; });
    }
    // Checked outside the block, once the loader is gone; `called` is declared outside so that it
    // outlives the loader.
    EXPECT_EQ(called, 0);
}

TEST(BundleLoader, DecodesAPictureAndAClipAndNamesTheFileOfAFault) {
    TempBundle bundle({"s7"});
    BundleLoader loader;
    // The outer optional tells whether the callback has come, the Result inside whether the load
    // worked.
    std::optional<engine::Result<engine::Image>> picture;
    std::optional<engine::Result<engine::SharedClip>> clip, missing;
    std::optional<engine::Result<content::Bundle>> none;
    loader.LoadPicture(bundle.path(), "p", "s7",
                       [&](engine::Result<engine::Image> r) { picture = std::move(r); });
    loader.LoadClip(bundle.path(), "p", "s7",
                    [&](engine::Result<engine::SharedClip> r) { clip = std::move(r); });
    // The bundle was made with s7 only, so this is a missing entry in a good file, while the next
    // load has no file at all.
    loader.LoadClip(bundle.path(), "p", "s8",
                    [&](engine::Result<engine::SharedClip> r) { missing = std::move(r); });
    loader.LoadBundle(bundle.path() + ".gone", "p",
                      [&](engine::Result<content::Bundle> r) { none = std::move(r); });
    // Failures are delivered through the same callbacks, so all four must arrive.
    ASSERT_TRUE(PollUntil(loader, [&] { return picture && clip && missing && none; }));
    ASSERT_TRUE(picture->ok()) << picture->error().message;
    EXPECT_GT((*picture)->width, 0);
    // Four bytes per pixel with no padding between rows: a 10x10 picture would hold 400 bytes.
    EXPECT_EQ((*picture)->rgba.size(), static_cast<std::size_t>((*picture)->width * (*picture)->height * 4));
    ASSERT_TRUE(clip->ok()) << clip->error().message;
    EXPECT_GT((**clip)->frames(), 0);
    ASSERT_FALSE(missing->ok());
    EXPECT_NE(missing->error().message.find("s8"), std::string::npos) << missing->error().message;
    ASSERT_FALSE(none->ok());
    EXPECT_NE(none->error().message.find(".gone"), std::string::npos) << none->error().message;
}

}  // namespace
}  // namespace app::select::test
