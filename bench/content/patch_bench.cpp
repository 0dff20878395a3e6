// content_patch_bench: how fast the patcher brings a fresh data folder up to date with the demo content
// served over HTTPS on 127.0.0.1, beside curl + md5sum fetching the same files from the same server
// with the same CA file. Two cases: the fresh install (the archive list, the archives, unpacked, and the
// file list) and a file patch of every listed file. Each is run --rounds times; the best time counts.
//
//   content_patch_bench [--content DIR] [--rounds N] [--min-ratio R]
//
// Exit code 1 when the content is missing, a patch fails, or (with --min-ratio) the patcher's speed is
// below R times curl's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "content/patch/patch_list.h"
#include "content/patch/patch_system.h"
#include "engine/scene/game_object.h"
#include "server/server_runtime.h"
#include "tests/support/stepped_world.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    fs::path content = RHYTHM_DEMO_CONTENT;
    int rounds = 3;
    double minRatio = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        if (arg == "--content") options.content = argv[++i];
        else if (arg == "--rounds") options.rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--min-ratio") options.minRatio = std::atof(argv[++i]);
        else return false;
    }
    return true;
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

struct Case {
    std::string name;
    // Makes the fresh data folder the case starts from.
    void (*prepare)(const fs::path& datas);
    // The server paths (under the content root) the patcher fetches; curl fetches the same.
    std::vector<std::string> files;
    std::uint64_t bytes = 0;
};

void FreshFolder(const fs::path&) {}
void InstalledWithEmptyList(const fs::path& datas) {
    fs::create_directories(datas);
    std::ofstream(datas / "patchversion");
    std::ofstream(datas / "patchfile.txt");
}

// Seconds the patcher takes, or a negative number when it fails.
double PatchOnce(const fs::path& datas, const Case& c) {
    fs::remove_all(datas);
    c.prepare(datas);
    test::SteppedWorld world;
    auto* patcher = world.world().CreateObject("PatchUI")->AddComponent<content::PatchSystem>();
    patcher->SetDataFolder(datas);
    const auto start = Clock::now();
    patcher->Run();
    world.RunUntil([patcher] { return patcher->Finished(); }, 3600);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (patcher->Failed() || patcher->State() != content::PatchSystem::PATCHSTATE::End) {
        std::cerr << c.name << ": the patch failed: " << patcher->LastError() << "\n";
        return -1;
    }
    return seconds;
}

// One curl process per file, each followed by md5sum, as a shell loop would fetch them.
double CurlOnce(const fs::path& out, const Case& c, const std::string& root, const std::string& ca) {
    fs::remove_all(out);
    fs::create_directories(out);
    std::string script;
    int n = 0;
    for (const auto& file : c.files) {
        const std::string target = (out / std::to_string(n++)).string();
        script += "curl -sS --fail --cacert " + Quote(ca) + " -o " + Quote(target) + " " + Quote(root + file) +
                  " && md5sum " + Quote(target) + " >/dev/null || exit 1\n";
    }
    const fs::path scriptFile = out.parent_path() / "fetch.sh";
    std::ofstream(scriptFile) << script;
    const auto start = Clock::now();
    const int status = std::system(("sh " + Quote(scriptFile.string())).c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
        std::cerr << c.name << ": curl failed\n";
        return -1;
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::cerr << "usage: content_patch_bench [--content DIR] [--rounds N] [--min-ratio R]\n";
        return 2;
    }
    const fs::path android = options.content / "1" / "Android";
    const auto archives = content::ReadPatchList(android / "ZipFile" / "zipfile.txt", content::PatchListKind::Archives);
    const auto files = content::ReadPatchList(android / "Patch" / "patchfile.txt", content::PatchListKind::Files);
    if (archives.entries.empty() || files.entries.empty()) {
        std::cerr << options.content.string() << ": no demo content (build the target demo_content)\n";
        return 1;
    }

    char pattern[] = "/tmp/rhythm-patch-bench-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path work = pattern;
    std::ofstream serverLog(work / "server.log");
    server::RuntimeOptions serverOptions;
    serverOptions.store = "sqlite:" + (work / "store.sqlite").string();
    serverOptions.devTlsDir = (work / "tls").string();
    serverOptions.contentDir = options.content.string();
    serverOptions.log = &serverLog;
    auto runtime = server::ServerRuntime::Start(std::move(serverOptions));
    if (!runtime) {
        std::cerr << "server: " << runtime.error().message << "\n";
        return 1;
    }
    const std::string root = runtime.value()->baseUrl() + "content/1/";
    const std::string ca = runtime.value()->tls().caCertificate;

    content::PatchSystem::WebAddress = root;
    auto& settings = content::PatchSystem::settings;
    settings.http.caFile = ca;
    settings.http.finishWithinStep = true;
    settings.autoConfirm = true;
    settings.getString = [](const std::string& key) { return key; };

    Case install{"fresh install", &FreshFolder, {"Android/ZipFile/zipfile.txt"}, 0};
    for (const auto& [name, data] : archives.entries) {
        install.files.push_back("Android/ZipFile/" + name);
        install.bytes += static_cast<std::uint64_t>(data.FileSize);
    }
    install.files.push_back("Android/Patch/patchfile.txt");
    Case every{"every file", &InstalledWithEmptyList, {"Android/Patch/patchfile.txt"}, 0};
    for (const auto& [name, data] : files.entries) {
        every.files.push_back("Android/Patch/" + name);
        every.bytes += static_cast<std::uint64_t>(data.FileSize);
    }

    bool ok = true;
    double worst = 1e9;
    std::printf("%-14s %6s %9s %10s %10s %8s\n", "case", "files", "MB", "patcher s", "curl s", "ratio");
    for (const Case* c : {&install, &every}) {
        double ours = 1e9, theirs = 1e9;
        for (int round = 0; round < options.rounds && ok; ++round) {
            const double a = PatchOnce(work / "datas", *c);
            const double b = CurlOnce(work / "curl", *c, root, ca);
            if (a < 0 || b < 0) ok = false;
            ours = std::min(ours, a);
            theirs = std::min(theirs, b);
        }
        if (!ok) break;
        // Speed ratio: curl's time over ours (1 = as fast; the patcher also unpacks the archives).
        const double ratio = theirs / ours;
        worst = std::min(worst, ratio);
        std::printf("%-14s %6zu %9.2f %10.3f %10.3f %8.2f\n", c->name.c_str(), c->files.size(),
                    static_cast<double>(c->bytes) / (1024.0 * 1024.0), ours, theirs, ratio);
    }
    runtime.value()->Stop();
    runtime.value()->Wait();
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!ok) return 1;
    if (options.minRatio > 0 && worst < options.minRatio) {
        std::cerr << "the patcher's speed is " << worst << " of curl's, below " << options.minRatio << "\n";
        return 1;
    }
    return 0;
}
