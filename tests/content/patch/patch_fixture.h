// A content server on 127.0.0.1 over HTTPS (the game server's own, with its dev TLS) serving a folder
// the test fills, a fresh data folder, and a patcher on a stepped world in virtual time whose hooks
// record what they are asked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/patch/patch_system.h"
#include "engine/codec/md5.h"
#include "engine/scene/game_object.h"
#include "server/server_runtime.h"
#include "tests/content/temp_folder.h"
#include "tests/support/stepped_world.h"
#include "tools/rhythm_content/zip_writer.h"

namespace patch_test {

namespace fs = std::filesystem;

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

struct Served {
    std::string name;
    std::string bytes;
};

// The server and its folder live for the whole suite; each test serves its own content number.
class ContentServer {
public:
    ContentServer() {
        server::RuntimeOptions options;
        options.store = "sqlite:" + (folder_ / "store.sqlite").string();
        options.devTlsDir = (folder_ / "tls").string();
        options.contentDir = (folder_ / "content").string();
        options.settings.argon2_opslimit = 1;
        options.settings.argon2_memlimit = 8192;
        options.log = &log_;
        fs::create_directories(folder_ / "content");
        auto runtime = server::ServerRuntime::Start(std::move(options));
        if (runtime) runtime_ = std::move(runtime.value());
        else error_ = runtime.error().message;
    }
    ~ContentServer() {
        if (runtime_) {
            runtime_->Stop();
            runtime_->Wait();
        }
    }
    bool ok() const { return runtime_ != nullptr; }
    const std::string& error() const { return error_; }
    std::string ca() const { return runtime_->tls().caCertificate; }
    // The content root of content number `number` ("https://127.0.0.1:PORT/content/N/").
    std::string Root(const std::string& number) const { return runtime_->baseUrl() + "content/" + number + "/"; }
    fs::path Folder(const std::string& number) const { return folder_ / "content" / number; }
    // How many times the server was asked for `path` (under /content/) so far.
    int Requests(const std::string& number, const std::string& path) const {
        const std::string text = log_.str();
        const std::string needle = " file=" + number + "/" + path + "\n";
        int count = 0;
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
        return count;
    }

private:
    content_test::TempFolder folder_;
    std::ostringstream log_;
    std::unique_ptr<server::ServerRuntime> runtime_;
    std::string error_;
};

// One line of a list: name, revision, size and MD5 of `bytes`.
inline std::string FileLine(const std::string& name, const std::string& revision, const std::string& bytes) {
    return name + "\t" + revision + "\t" + std::to_string(bytes.size()) + "\t" + engine::Md5Hex(bytes) + "\n";
}
inline std::string ArchiveLine(const std::string& name, const std::string& bytes) {
    return name + "\t" + std::to_string(bytes.size()) + "\t" + engine::Md5Hex(bytes) + "\n";
}
inline std::string Zip(const std::vector<Served>& entries) {
    std::vector<rhythm_content::ZipInput> inputs;
    for (const auto& e : entries) inputs.push_back({e.name, Bytes(e.bytes)});
    auto zip = rhythm_content::WriteZip(inputs);
    EXPECT_TRUE(zip.ok()) << zip.error().message;
    return zip.ok() ? std::string(zip->begin(), zip->end()) : std::string();
}

// A test's content on the server (content number = the test's name) and its data folder.
class PatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new ContentServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(server_->ok()) << server_->error();
        number_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        content::PatchSystem::WebAddress = server_->Root(number_);
        content::PatchSystem::settings = {};
        auto& settings = content::PatchSystem::settings;
        settings.http.caFile = server_->ca();
        settings.http.finishWithinStep = true;
        settings.autoConfirm = true;
        settings.getString = [](const std::string& key) {
            if (key == "Patch.Downloading") return std::string("{0}% ({1} / {2})");
            if (key == "Patch.Failed") return std::string("Failed: {0}");
            return key;
        };
        settings.quitGame = [this] { ++quits; };
        settings.setAfterPatchConnect = [this] { ++connects; };
    }
    void TearDown() override {
        content::PatchSystem::settings = {};
        content::PatchSystem::WebAddress.clear();
    }

    // Serves `bytes` at <root>/<path>.
    void Serve(const std::string& path, const std::string& bytes) {
        const fs::path file = server_->Folder(number_) / path;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void Unserve(const std::string& path) { fs::remove(server_->Folder(number_) / path); }
    int Requests(const std::string& path) const { return server_->Requests(number_, path); }

    // One patcher run to its end on a fresh world; the patcher is returned for its results.
    struct Run {
        std::unique_ptr<test::SteppedWorld> world;
        content::PatchSystem* patcher = nullptr;
    };
    Run Patch(const std::function<void(content::PatchSystem&)>& before = {}, double maxSeconds = 120) {
        Run run;
        run.world = std::make_unique<test::SteppedWorld>();
        auto* object = run.world->world().CreateObject("PatchUI");
        run.patcher = object->AddComponent<content::PatchSystem>();
        run.patcher->SetDataFolder(Datas());
        if (before) before(*run.patcher);
        run.patcher->Run();
        auto* patcher = run.patcher;
        EXPECT_TRUE(run.world->RunUntil([patcher] { return patcher->Finished(); }, maxSeconds));
        return run;
    }

    // The data folder, inside a folder of the test's own so that a write beside it would show.
    fs::path Datas() const { return data_.path() / "datas"; }
    std::string Data(const std::string& name) const { return data_.Read("datas/" + name); }
    bool Has(const std::string& name) const { return fs::exists(Datas() / name); }

    static inline ContentServer* server_ = nullptr;
    std::string number_;
    content_test::TempFolder data_;
    int quits = 0;
    int connects = 0;
};

}  // namespace patch_test
