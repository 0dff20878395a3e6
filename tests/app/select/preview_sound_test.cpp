// The preview: 0.1 s after the ring rests, a newer rest cancels the start, the loading screen and the
// shop hold it back, loaded clips are kept by song, and a clip that arrives after the ring moved on
// stays silent.
#include "app/select/preview_sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/select/temp_bundle.h"

namespace app::select::test {
namespace {

struct PreviewFixture {
    TempBundle bundle{{"s1", "s2"}};
    BundleLoader loader;
    bool loading = false, shop = false;
    std::vector<std::string> played;
    int fades = 0, stops = 0;
    PreviewSound preview{loader,
                         PreviewSound::Hooks{
                             .isLoading = [this] { return loading; },
                             .shopOpen = [this] { return shop; },
                             .play = [this](const engine::SharedClip& c) { played.push_back(c->name()); },
                             .fadeOut = [this] { ++fades; },
                             .stop = [this] { ++stops; },
                             .fileOf =
                                 [this](const std::string&) {
                                     return MusicBundleFile{bundle.path(), "p"};
                                 },
                         }};

    // Waits (polling like frames with no time passing) until no load of `song` is out.
    bool Arrived(const std::string& song) {
        return PollUntil(loader, [&] { return !preview.IsLoading(song); });
    }
};

TEST(PreviewSound, StartsATenthOfASecondAfterTheLastRestAndKeepsTheClip) {
    PreviewFixture f;
    f.preview.OnChangeSong("s1");
    f.preview.Update(0.05f);
    f.preview.OnChangeSong("s2");  // the pending start of s1 is cancelled
    f.preview.Update(0.06f);
    EXPECT_FALSE(f.preview.IsLoading("s1"));
    EXPECT_FALSE(f.preview.IsLoading("s2"));
    f.preview.Update(0.05f);
    EXPECT_TRUE(f.preview.IsLoading("s2"));
    ASSERT_TRUE(f.Arrived("s2"));
    EXPECT_EQ(f.played, std::vector<std::string>{"s2"});
    EXPECT_TRUE(f.preview.acList().contains("s2"));

    // Back on a known song: it plays at once from the cache, no load.
    f.preview.OnChangeSong("s1");
    f.preview.Update(0.1f);
    ASSERT_TRUE(f.Arrived("s1"));
    f.preview.OnChangeSong("s2");
    f.preview.Update(0.1f);
    EXPECT_FALSE(f.preview.IsLoading("s2"));
    EXPECT_EQ(f.played, (std::vector<std::string>{"s2", "s1", "s2"}));
}

TEST(PreviewSound, WaitsForTheLoadingScreenAndStaysSilentWhileTheShopIsOpen) {
    PreviewFixture f;
    f.loading = true;
    f.preview.OnChangeSong("s1");
    for (int i = 0; i < 10; ++i) f.preview.Update(0.1f);
    EXPECT_FALSE(f.preview.IsLoading("s1"));
    f.loading = false;
    f.preview.Update(0.0f);  // the first frame without the loading screen starts it
    EXPECT_TRUE(f.preview.IsLoading("s1"));
    ASSERT_TRUE(f.Arrived("s1"));
    EXPECT_EQ(f.played, std::vector<std::string>{"s1"});

    f.shop = true;
    f.preview.OnChangeSong("s1");
    f.preview.Update(0.2f);
    EXPECT_EQ(f.played, std::vector<std::string>{"s1"});
}

TEST(PreviewSound, AClipArrivingAfterTheRingMovedOnIsKeptButNotPlayed) {
    PreviewFixture f;
    f.preview.OnChangeSong("s1");
    f.preview.Update(0.2f);
    ASSERT_TRUE(f.preview.IsLoading("s1"));
    f.preview.FadeOut();
    ASSERT_TRUE(f.Arrived("s1"));
    EXPECT_TRUE(f.played.empty());
    EXPECT_TRUE(f.preview.acList().contains("s1"));
    EXPECT_EQ(f.fades, 1);

    // A channel change stops the music and the pending start.
    f.preview.OnChangeSong("s1");
    f.preview.Stop();
    f.preview.Update(0.2f);
    EXPECT_TRUE(f.played.empty());
    EXPECT_EQ(f.stops, 1);

    // A song without a preview plays nothing and can be asked again.
    f.preview.OnChangeSong("s9");
    f.preview.Update(0.2f);
    ASSERT_TRUE(f.Arrived("s9"));
    EXPECT_TRUE(f.played.empty());
    EXPECT_FALSE(f.preview.acList().contains("s9"));
}

}  // namespace
}  // namespace app::select::test
