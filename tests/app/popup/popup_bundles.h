// Bundles for the popups' tests, in a folder of their own: a song's picture bundle in the data folder
// and common bundles inside the expansion archive, opened at once when asked for (no worker thread,
// so a frame is enough for a load to finish).
#pragma once

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "content/asset_bundle_mgr.h"
#include "engine/render/image.h"
#include "tests/app/support/app_world.h"

namespace app::test {

class PopupBundles {
public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    PopupBundles() {
        folder_ = std::filesystem::temp_directory_path() / ("rhythm-popup-test-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder_);
        content::AssetBundleMgr::SetDatasPath(folder_);
        content::AssetBundleMgr::SetExpansionArchive(folder_ / "expansion.zip");
        mgr = std::make_unique<content::AssetBundleMgr>([](const std::string& path, const std::string& name) {
            auto load = std::make_shared<OpenedLoad>();
            load->bundle = content::OpenBundleAt(path, name);
            return load;
        });
    }
    ~PopupBundles() {
        mgr.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PopupBundles(const PopupBundles&) = delete;
    PopupBundles& operator=(const PopupBundles&) = delete;

    // A small picture as the bytes of a PNG file.
    std::string Png() const {
        const auto file = folder_ / "picture.png";
        EXPECT_TRUE(engine::SavePng(engine::Image(8, 8, {0.2f, 0.4f, 0.8f, 1}), file.string()).ok());
        return ReadFile(file.string());
    }
    // The file `name` of the data folder, a bundle of the entries.
    void WriteMusicBundle(const std::string& name, const Entries& entries) const {
        WriteZip(folder_ / name, entries);
    }
    // The expansion archive with common bundles: bundle name → its entries.
    void WriteExpansion(const std::vector<std::pair<std::string, Entries>>& bundles) const {
        Entries archive;
        for (const auto& [name, entries] : bundles) {
            const auto inner = folder_ / (name + ".bundle");
            WriteZip(inner, entries);
            archive.emplace_back("assets/" + name + "_c", ReadFile(inner.string()));
        }
        WriteZip(folder_ / "expansion.zip", archive);
    }

    std::unique_ptr<content::AssetBundleMgr> mgr;

private:
    struct OpenedLoad : content::BundleLoad {
        content::Bundle bundle;
        bool IsDone() const override { return true; }
        float Progress() const override { return 1; }
        content::Bundle Result() override { return bundle; }
    };

    static void WriteZip(const std::filesystem::path& file, const Entries& entries) {
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, bytes] : entries) {
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);  // reads the buffers, which outlive it
    }

    std::filesystem::path folder_;
};

}  // namespace app::test
