// Content hosting: a download cut off mid-way resumes with a range request and matches the MD5 of
// the content build's list; names that leave the content folder, and folders, are not served.
// The transfer uses libcurl directly, to cut it at an exact byte; client_download_test.cpp does the
// same through the game's own HTTP client.
#include <curl/curl.h>
#include <openssl/evp.h>

#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "test_server.h"

namespace {

// The high half of each byte comes first: 0xa7 is written as "a7", so 16 bytes give 32 characters.
std::string Md5Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

struct Sink {
    std::string data;
    // The default npos means no cut: Write then takes each chunk whole.
    size_t cutAfter = std::string::npos;  // stop the transfer once this many bytes arrived
};

// libcurl calls this for each piece of the body and compares the result with the size it offered;
// a different number ends the transfer with a write error.
size_t Write(char* ptr, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Takes no more than is missing up to the cut. With 114688 bytes held, a cut at 120000 and a
    // chunk of 16384, it keeps 5312.
    const size_t room = sink->cutAfter == std::string::npos ? n : std::min(n, sink->cutAfter - sink->data.size());
    sink->data.append(ptr, room);
    // The size is tested as well as room, because a chunk that ends exactly at the cut fits whole
    // and must still stop the transfer.
    return room == n && sink->data.size() != sink->cutAfter ? n : 0;  // 0 aborts, like a dropped connection
}

// One GET with verification on; returns the curl code and fills the HTTP status.
CURLcode Fetch(const test::TestServer& server, const std::string& path, Sink& sink, long& status, curl_off_t resumeFrom = 0) {
    CURL* curl = curl_easy_init();
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port()) + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CAINFO, server.caFile().c_str());
    // The peer check tests the certificate against the CA file above, and the value 2 also
    // requires it to be valid for 127.0.0.1.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    // Libcurl turns the offset into a range request, "bytes=120000-" for the call below. At 0 the
    // option stays unset, so a plain GET is sent and answered with 200.
    if (resumeFrom > 0) curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, resumeFrom);
    const CURLcode code = curl_easy_perform(curl);
    // The status must be read before the cleanup frees the handle. It is read after a failed
    // transfer too, as the headers may have arrived before the cut.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return code;
}

TEST(Content, CutDownloadResumesWithARangeAndMatchesTheListedMd5) {
    test::TestServer server;
    const auto patch = server.contentDir() / "5" / "Android" / "Patch";
    std::filesystem::create_directories(patch);
    std::string bundle(300000, '\0');
    std::mt19937 random(7);
    for (char& c : bundle) c = static_cast<char>(random());
    std::ofstream(patch / "song01_a", std::ios::binary) << bundle;
    std::ofstream(patch / "patchfile.txt", std::ios::binary) << "** name revision size md5\n"
                                                              << "song01_a\t1\t" << bundle.size() << '\t' << Md5Hex(bundle) << '\n';

    long status = 0;
    Sink list;
    ASSERT_EQ(Fetch(server, "/content/5/Android/Patch/patchfile.txt", list, status), CURLE_OK);
    EXPECT_EQ(status, 200);
    // Searching for the name skips the "**" heading line. The MD5 is then the 32 characters after
    // the last tab.
    const auto line = list.data.substr(list.data.find("song01_a"));
    const std::string listedMd5 = line.substr(line.rfind('\t') + 1, 32);

    Sink file;
    file.cutAfter = 120000;
    EXPECT_NE(Fetch(server, "/content/5/Android/Patch/song01_a", file, status), CURLE_OK);
    // The cut is exact to the byte, so the resume offset and the expected remainder are known
    // numbers.
    ASSERT_EQ(file.data.size(), 120000u);

    Sink rest;
    ASSERT_EQ(Fetch(server, "/content/5/Android/Patch/song01_a", rest, status, static_cast<curl_off_t>(file.data.size())), CURLE_OK);
    EXPECT_EQ(status, 206);
    // 300000 - 120000 leaves 180000 bytes.
    EXPECT_EQ(rest.data.size(), bundle.size() - 120000);
    // The size alone would not notice a remainder that starts at the wrong byte; the hash of both
    // pieces joined does.
    EXPECT_EQ(Md5Hex(file.data + rest.data), listedMd5);

    auto http = server.Client();
    // HEAD has to announce the real size without sending the file. Chunked encoding would take the
    // place of that length, so it must be absent.
    const auto head = http->Head("/content/5/Android/Patch/song01_a");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(bundle.size()));
    EXPECT_FALSE(head->has_header("Transfer-Encoding"));
}

TEST(Content, NamesOutsideTheFolderAndFoldersAreNotServed) {
    test::TestServer server;
    std::filesystem::create_directories(server.contentDir() / "5" / "Android");
    std::ofstream(server.contentDir() / "5" / "Android" / "ok.txt") << "fine";
    // The link's name lies inside the content folder and its target outside, so a check of the
    // path's text would let it through; the link has to be resolved.
    std::filesystem::create_symlink(server.dir() / "store.sqlite", server.contentDir() / "5" / "escape");
    auto http = server.Client();
    // Shows that hosting works for a proper name, so the 404s below are refusals and not a server
    // that serves nothing.
    ASSERT_EQ(http->Get("/content/5/Android/ok.txt")->status, 200);
    // Covers plain and percent-encoded dots, backslashes, a double slash, folders with and without
    // a final slash, and the link. The "/./" path is refused although it resolves to ok.txt, and a
    // name cut at its %00 would also end as ok.txt.
    for (const char* path : {"/content/../store.sqlite", "/content/5/../../store.sqlite", "/content/%2e%2e/store.sqlite",
                             "/content/5/%2E%2E/%2E%2E/store.sqlite", "/content/5\\..\\..\\store.sqlite", "/content//etc/passwd",
                             "/content/5/Android", "/content/5/Android/", "/content/", "/content/5/escape",
                             "/content/5/./Android/ok.txt", "/content/5/Android/ok.txt%00.png"}) {
        const auto reply = http->Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
        // An SQLite database file begins with the text "SQLite format 3", so this word in a body
        // would show that the store was served.
        EXPECT_EQ(reply->body.find("SQLite"), std::string::npos) << path;
    }
}

}  // namespace
