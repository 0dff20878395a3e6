// The jacket queue: strictly one load at a time in request order, a missing picture still ends its
// turn, and Clear drops the waiting requests and the one being served.
#include "app/select/picture_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/select/temp_bundle.h"

namespace app::select::test {
namespace {

struct QueueFixture {
    TempBundle bundle{{"s1", "s2"}};
    BundleLoader loader;
    PictureQueue queue{loader, [this](const std::string&) { return MusicBundleFile{bundle.path(), "p"}; }};
    std::vector<std::string> got;  // "song:w" for a picture, "song:bundle" / "song:none" for a bundle

    void AskPicture(const std::string& song) {
        queue.SetLoadPVPicture(song, [this](const std::string& s, engine::Result<engine::Image> picture) {
            got.push_back(s + ":" + (picture ? std::to_string(picture->width) : "error"));
        });
    }
    void AskBundle(const std::string& song) {
        queue.SetLoadPV(song, [this](content::Bundle b, const std::string& name) {
            got.push_back(name + ":" + (b && b->Contains(name) ? "bundle" : "none"));
        });
    }
    // Frames until `n` requests have called back; no frame ever has more than one load out.
    bool Frames(std::size_t n, std::size_t& mostAtOnce) {
        return PollUntil(loader, [&] {
            queue.Update();
            mostAtOnce = std::max(mostAtOnce, loader.pending());
            return got.size() >= n;
        });
    }
};

TEST(PictureQueue, ServesOneRequestAtATimeInOrder) {
    QueueFixture f;
    f.AskPicture("s1");
    f.AskBundle("s2");
    f.AskPicture("s9");  // not in the bundle: its turn ends with no picture
    f.AskPicture("s2");
    EXPECT_TRUE(f.queue.IsBusy());
    EXPECT_FALSE(f.queue.IsServing());
    f.queue.Update();
    EXPECT_TRUE(f.queue.IsServing());
    EXPECT_EQ(f.queue.size(), 4u);  // the head stays until it has called back
    std::size_t most = 0;
    ASSERT_TRUE(f.Frames(4, most));
    EXPECT_EQ(most, 1u);
    const std::string w = f.got[0].substr(3);
    EXPECT_NE(w, "error");
    EXPECT_EQ(f.got, (std::vector<std::string>{"s1:" + w, "s2:bundle", "s9:error", "s2:" + w}));
    EXPECT_FALSE(f.queue.IsBusy());
}

TEST(PictureQueue, ClearDropsTheWaitingAndTheServedRequest) {
    QueueFixture f;
    f.AskPicture("s1");
    f.AskPicture("s2");
    f.queue.Update();
    ASSERT_TRUE(f.queue.IsServing());
    f.queue.Clear();
    EXPECT_FALSE(f.queue.IsBusy());
    ASSERT_TRUE(PollUntil(f.loader, [&] { return f.loader.IsIdle(); }));
    f.queue.Update();
    f.loader.Poll();
    EXPECT_TRUE(f.got.empty());

    // The queue works on after a clear.
    f.AskBundle("s2");
    std::size_t most = 0;
    ASSERT_TRUE(f.Frames(1, most));
    EXPECT_EQ(f.got, std::vector<std::string>{"s2:bundle"});
}

}  // namespace
}  // namespace app::select::test
