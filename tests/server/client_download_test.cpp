// The game's own HTTP client against the server's content hosting: the list is read, the bundle is
// downloaded to its .part file and put in place only when it has the list's MD5.
#include <openssl/evp.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/net/http_client.h"
#include "test_server.h"

namespace {

using namespace std::chrono_literals;

// Two lower-case digits per byte, high half first: byte 0x3f gives '3' then 'f'. The 16 bytes of
// an MD5 become the 32 characters that the patch list holds.
std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    std::ostringstream hex;
    for (unsigned i = 0; i < size; ++i) hex << "0123456789abcdef"[digest[i] >> 4] << "0123456789abcdef"[digest[i] & 15];
    return hex.str();
}

// Steps the client as the frame loop would, for at most ten seconds.
void RunUntilDone(engine::HttpClient& client, const engine::HttpTransfer& transfer) {
    // Running out of time is not reported here; the function just returns, and the caller's check
    // of the transfer shows the failure.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!transfer.IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Step();
        // IsDone is asked again because Step may have finished the transfer, and a wait would then
        // be idle time.
        if (!transfer.IsDone()) client.Wait(10ms);
    }
}

TEST(ClientDownload, TheGamesClientFetchesTheListAndABundleThatMatchesItsMd5) {
    test::TestServer server;
    const auto patch = server.contentDir() / "2" / "Android" / "Patch";
    std::filesystem::create_directories(patch);
    std::string bundle(200000, '\0');
    // A fixed seed gives the same bytes on each run. Random bytes include zeros and line ends, so
    // a text-mode or zero-terminated copy would change the MD5.
    std::mt19937 random(3);
    for (char& c : bundle) c = static_cast<char>(random());
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the server is asked for it.
    std::ofstream(patch / "song02_a", std::ios::binary) << bundle;
    std::ofstream(patch / "patchfile.txt", std::ios::binary) << "song02_a\t1\t" << bundle.size() << '\t' << Md5Hex(bundle) << '\n';

    engine::HttpSettings settings;
    // The client is given the test server's own CA file, which it needs to verify the HTTPS
    // connection to 127.0.0.1.
    settings.caFile = server.caFile();
    engine::HttpClient client(settings);
    const std::string root = "https://127.0.0.1:" + std::to_string(server.port()) + "/content/2/Android/Patch/";

    auto list = client.Get(root + "patchfile.txt");
    RunUntilDone(client, *list);
    ASSERT_TRUE(list->ok()) << engine::ToString(list->outcome()) << " " << list->errorText();
    // The MD5 is the last field of the single line, so it starts after the last tab; taking 32
    // characters leaves the line end out.
    const std::string md5 = list->body().substr(list->body().rfind('\t') + 1, 32);

    const auto target = server.dir() / "device" / "song02_a";
    auto download = client.Download(root + "song02_a", target, md5);
    RunUntilDone(client, *download);
    ASSERT_TRUE(download->ok()) << engine::ToString(download->outcome()) << " " << download->errorText();
    EXPECT_EQ(download->bytesTotal(), bundle.size());
    std::ifstream in(target, std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    // The file is read back from disk and hashed here, independently of the client's own
    // comparison.
    EXPECT_EQ(Md5Hex(got.str()), md5);

    auto missing = client.Download(root + "../../../store.sqlite", server.dir() / "device" / "stolen");
    RunUntilDone(client, *missing);
    EXPECT_FALSE(missing->ok());
    // A failed download must leave nothing under the target name, since a file there stands for a
    // complete one.
    EXPECT_FALSE(std::filesystem::exists(server.dir() / "device" / "stolen"));
}

// A transfer cut off part-way (the player leaves the screen, the connection drops) keeps its bytes; the
// next download of the same file asks the server for the rest with a range and ends with the list's MD5.
TEST(ClientDownload, ACutDownloadResumesWithARangeAndMatchesTheListedMd5) {
    test::TestServer server;
    const auto patch = server.contentDir() / "3" / "Android" / "Patch";
    std::filesystem::create_directories(patch);
    // Three million bytes make it likely that the transfer is still under way when the loop below
    // sees its first bytes. A small bundle would often arrive whole and skip the test.
    std::string bundle(3000000, '\0');
    std::mt19937 random(5);
    for (char& c : bundle) c = static_cast<char>(random());
    std::ofstream(patch / "song03_a", std::ios::binary) << bundle;
    const std::string md5 = Md5Hex(bundle);

    engine::HttpSettings settings;
    settings.caFile = server.caFile();
    engine::HttpClient client(settings);
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + "/content/3/Android/Patch/song03_a";
    const auto target = server.dir() / "device" / "song03_a";

    auto first = client.Download(url, target, engine::DownloadOptions{md5, true});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // This loop stops at the first received byte, unlike RunUntilDone, so that the cancel falls in
    // the middle of the transfer.
    while (!first->IsDone() && first->bytesReceived() == 0 && std::chrono::steady_clock::now() < deadline) {
        client.Step();
        client.Wait(1ms);
    }
    first->Cancel();
    // A cancelled transfer is still stepped until it reports done; the .part file is examined
    // after that.
    RunUntilDone(client, *first);
    std::filesystem::path part = target;
    // The operator += extends the file name to song03_a.part, where /= would add a folder level.
    part += ".part";
    // On a fast machine the file can be complete before the cancel. Nothing is left to resume
    // then, so the test is skipped, not failed.
    if (first->ok()) GTEST_SKIP() << "the whole file arrived before the cut";
    ASSERT_TRUE(std::filesystem::exists(part));
    const auto kept = std::filesystem::file_size(part);
    // The part must be neither empty nor complete, or the second download would have no range to
    // ask for.
    ASSERT_GT(kept, 0u);
    ASSERT_LT(kept, bundle.size());

    auto rest = client.Download(url, target, engine::DownloadOptions{md5, true});
    RunUntilDone(client, *rest);
    ASSERT_TRUE(rest->ok()) << engine::ToString(rest->outcome()) << " " << rest->errorText();
    // Status 206 shows that the server sent a part. A full 200 answer could also end with the
    // right MD5, so the hash alone would not prove a resume.
    EXPECT_EQ(rest->status(), 206);
    EXPECT_FALSE(std::filesystem::exists(part));
    std::ifstream in(target, std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    EXPECT_EQ(Md5Hex(got.str()), md5);
}

}  // namespace
