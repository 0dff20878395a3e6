// The gallery's atlas (drawn here), its one component of its own, and its construction.
#include "gallery.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/render/label.h"
#include "engine/scene/camera.h"
#include "engine/ui/ui_components.h"

#ifndef GALLERY_DIR
#error "GALLERY_DIR must name the folder of gallery.json"
#endif

namespace engine::gallery {
namespace {

// Counts calls to Count() (button clicks, animation events) and shows them on a label.
class GalleryCounter : public Component {
public:
    // The object whose Label shows the count. It may stay null, in which case the clicks are
    // counted but not shown.
    GameObject* label = nullptr;
    std::string prefix;
    int count = 0;
    // Counts first and displays second, so the number is right even if the object has no Label.
    void Count() {
        ++count;
        if (label)
            if (auto* l = label->GetComponent<Label>()) l->set_text(prefix + std::to_string(count));
    }
    // These strings are the names by which templates set the fields and by which Count can be
    // called, so renaming one breaks the JSON that uses it.
    static void DescribeFields(FieldList<GalleryCounter>& f) {
        f.Add("label", &GalleryCounter::label);
        f.Add("prefix", &GalleryCounter::prefix);
        f.Add("count", &GalleryCounter::count);
        f.Method("Count", &GalleryCounter::Count);
    }
};

// Side of one atlas cell in pixels. AtlasJson writes 64 as the sprite size and several shapes use
// fixed offsets, so a change here has to be carried through to them.
constexpr int kCell = 64;

// Shapes in one 64 x 64 cell of the atlas.
void RoundedBox(Image& img, int cx, int cy, Color fill, Color border, int radius) {
    const int x0 = cx * kCell, y0 = cy * kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // How far the pixel lies beyond the straight part of the side, or 0 within it. With
            // radius 14, x = 0 and x = 63 both give 14, and x = 20 gives 0.
            const int dx = std::max({radius - x, x - (kCell - 1 - radius), 0});
            const int dy = std::max({radius - y, y - (kCell - 1 - radius), 0});
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // Leaves the corners unpainted: pixel (0, 0) with radius 14 is about 19.8 away from
            // the corner's centre.
            if (d > radius) continue;
            // The border is 4 pixels wide. The distance test bends it round the corners, and the
            // four comparisons carry it along the straight sides.
            const bool edge = d > radius - 4 || x < 4 || y < 4 || x > kCell - 5 || y > kCell - 5;
            img.Set(x0 + x, y0 + y, edge ? border : fill);
        }
}

void Disc(Image& img, int cx, int cy, Color c, float radius, bool soft) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Measures from the middle of the pixel to the middle of the cell, which keeps the
            // disc symmetrical.
            const float d = std::hypot(x + 0.5f - kCell / 2.0f, y + 0.5f - kCell / 2.0f);
            if (d > radius) continue;
            Color p = c;
            // Fades evenly from full alpha at the centre to none at the rim; halfway out, half is
            // left.
            if (soft) p.a *= 1 - d / radius;
            img.Set(cx * kCell + x, cy * kCell + y, p);
        }
}

// Paints pixels whose horizontal and vertical distances from the centre add up to less than 30. In
// column 31 that is rows 3 to 60, so the tips stay clear of the neighbouring cells.
void Diamond(Image& img, int cx, int cy, Color c) {
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (std::abs(x - 31.5f) + std::abs(y - 31.5f) < 30) img.Set(cx * kCell + x, cy * kCell + y, c);
}

// A video frame: a coloured square with `n` white bars, so the frames are told apart at a glance.
void Frame(Image& img, int cx, Color c, int n) {
    img.FillRect(cx * kCell, 3 * kCell, kCell, kCell, c);
    // Bars are 8 wide and start 13 apart. Four of them end at 8 + 39 + 8 = 55, inside the cell; a
    // fifth would reach 68 and spill into the next one.
    for (int i = 0; i < n; ++i) img.FillRect(cx * kCell + 8 + i * 13, 3 * kCell + 16, 8, 32, {1, 1, 1, 1});
}

// The first two numbers of a shape call are column and row, and they have to agree with the name
// table in AtlasJson, which lists the same cells row by row.
Image DrawAtlas() {
    Image img(4 * kCell, 4 * kCell);
    RoundedBox(img, 0, 0, {0.2f, 0.45f, 0.9f, 1}, {0.6f, 0.8f, 1, 1}, 14);   // button
    RoundedBox(img, 1, 0, {0.1f, 0.25f, 0.6f, 1}, {0.4f, 0.6f, 0.9f, 1}, 14); // button_pressed
    RoundedBox(img, 2, 0, {0.3f, 0.6f, 1, 1}, {0.8f, 0.9f, 1, 1}, 14);        // button_hover
    RoundedBox(img, 3, 0, {0.4f, 0.4f, 0.4f, 1}, {0.6f, 0.6f, 0.6f, 1}, 14);  // button_disabled
    RoundedBox(img, 0, 1, {0.18f, 0.2f, 0.26f, 1}, {0.45f, 0.5f, 0.6f, 1}, 10);  // panel
    RoundedBox(img, 1, 1, {0.1f, 0.1f, 0.12f, 1}, {1, 1, 1, 1}, 6);             // box
    Diamond(img, 2, 1, {0.3f, 0.9f, 0.4f, 1});                                   // check
    // The middle band of the track, rows 24 to 39. The next two fills add the 24 rows above and
    // below in the same colour, so the whole cell is covered.
    img.FillRect(3 * kCell, kCell + 24, kCell, 16, {0.55f, 0.55f, 0.6f, 1});    // track
    img.FillRect(3 * kCell, kCell, kCell, 24, {0.55f, 0.55f, 0.6f, 1});
    img.FillRect(3 * kCell, kCell + 40, kCell, 24, {0.55f, 0.55f, 0.6f, 1});
    Disc(img, 0, 2, {1, 1, 1, 1}, 30, false);                                     // thumb
    Disc(img, 1, 2, {1, 0.55f, 0.1f, 1}, 31, false);                              // gauge
    Disc(img, 2, 2, {1, 1, 1, 1}, 31, true);                                      // dot
    Diamond(img, 3, 2, {1, 0.85f, 0.2f, 1});                                      // icon
    Frame(img, 0, {0.85f, 0.2f, 0.2f, 1}, 1);
    Frame(img, 1, {0.2f, 0.7f, 0.3f, 1}, 2);
    Frame(img, 2, {0.2f, 0.35f, 0.85f, 1}, 3);
    Frame(img, 3, {0.85f, 0.75f, 0.15f, 1}, 4);
    return img;
}

std::string AtlasJson() {
    const char* names[4][4] = {{"button", "button_pressed", "button_hover", "button_disabled"},
                               {"panel", "box", "check", "track"},
                               {"thumb", "gauge", "dot", "icon"},
                               {"f1", "f2", "f3", "f4"}};
    std::string j = R"({"image": "gallery_atlas.png", "sprites": {)";
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Puts a comma before each entry except the first, since JSON allows none at the end.
            if (r || c) j += ",";
            // The column gives x and the row gives y: "check", in row 1 and column 2, gets the
            // rectangle [128, 64, 64, 64].
            j += "\"" + std::string(names[r][c]) + "\": {\"rect\": [" + std::to_string(c * kCell) + ", " +
                 std::to_string(r * kCell) + ", 64, 64]}";
        }
    return j + "}}";
}

}  // namespace

void RegisterComponents(ComponentRegistry& registry) {
    RegisterEngineComponents(registry);
    // The lookup lets this function run again on the same registry without registering the counter
    // twice.
    if (!registry.Find("GalleryCounter")) registry.Register<GalleryCounter>("GalleryCounter");
}

// Writes the atlas to dir, loads it, then adds and instantiates the gallery template. The first
// step to report an error ends the build with that error. The sprites are loaded before any
// gallery object is created.
Result<GameObject*> Build(Host& host, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string png = dir + "/gallery_atlas.png", json = dir + "/gallery_atlas.json";
    if (Status s = SavePng(DrawAtlas(), png); !s) return s.error();
    // The temporary stream closes at the end of this statement, so the file is complete when
    // LoadAtlas reads it on the next line.
    std::ofstream(json) << AtlasJson();
    if (Status s = host.sprites().LoadAtlas(json); !s) return s.error();
    if (Status s = host.templates().AddFile("Gallery", std::string(GALLERY_DIR) + "/gallery.json"); !s) return s.error();
    return host.templates().Find("Gallery")->Instantiate(host.world());
}

// Gives the screen position of an object named by its path below the gallery's root, as seen by
// the gallery's own camera. It returns {-1, -1} if the gallery, the object or the camera is not
// found, so callers should check for that before using the point.
Vec2 ScreenOf(Host& host, const std::string& path) {
    GameObject* root = host.world().Find("Gallery");
    GameObject* o = root ? root->Find(path) : nullptr;
    GameObject* cam = root ? root->Find("UICamera") : nullptr;
    if (!o || !cam) return {-1, -1};
    const Vec3 s = cam->GetComponent<Camera>()->WorldToScreen(o->transform().position());
    return {s.x, s.y};
}

}  // namespace engine::gallery
