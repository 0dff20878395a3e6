// Rows are filled left to right up to kRowWidth; a picture wider than that gets a row of its own.
#include "tools/art/contact_sheet.h"

#include <algorithm>
#include <memory>

#include "tools/art/canvas.h"
#include "tools/art/ui_draw.h"

namespace rhythm_art {
namespace {

constexpr int kRowWidth = 2600;
constexpr int kGap = 24;
constexpr int kLabel = 30;

// Read position in one item's PNG bytes. It borrows the vector, which must outlive the decoding
// call.
struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // A read is all or nothing: cairo expects exactly the requested length, so a truncated file
    // ends here as an error and not as a short copy.
    if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

void Checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    // The tiles are a fixed 16 pixels, so those at the right and bottom edges can stick out. For a
    // picture 40 wide the third column runs from 32 to 48, and the clip cuts it at 40.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.19);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.26);
    // Odd rows start one tile later, which makes the lighter squares alternate over the darker
    // base.
    for (int j = 0; j * 16 < h; ++j)
        for (int i = (j % 2); i * 16 < w; i += 2) cairo_rectangle(cr, x + i * 16, y + j * 16, 16, 16);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// Works in two passes, because the canvas needs its size up front: the first decodes the pictures
// and assigns their places, the second draws them. The vectors items, pictures and places share
// one index.
bool DrawContactSheet(const std::vector<SheetItem>& items, std::vector<std::uint8_t>& png, std::string& error) {
    std::vector<Surface> pictures;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0, sheetWidth = 0;
    for (const SheetItem& item : items) {
        Reader reader{&item.png};
        Surface s(cairo_image_surface_create_from_png_stream(Read, &reader), cairo_surface_destroy);
        if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
            error = item.label + ": not a PNG";
            return false;
        }
        const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get()) + kLabel;
        // The first test keeps an over-wide picture from wrapping when its row is still empty.
        // With x at 2000, a picture 700 wide would reach 2700, so it moves to x = 24 below the
        // current row.
        if (x > kGap && x + w > kRowWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        // Narrow pictures still take 240 pixels, to leave room for the label. x already includes
        // the gap after the picture, so sheetWidth gets its right margin from it.
        x += std::max(w, 240) + kGap;
        rowHeight = std::max(rowHeight, h);
        sheetWidth = std::max(sheetWidth, x);
        pictures.push_back(std::move(s));
    }
    const int sheetHeight = y + rowHeight + kGap;
    // With no items the width is still 0 here, and the lower bound gives a plain 48x48 sheet. One
    // 100x50 picture gives 288x128: 24 + 240 + 24 across, 24 + (50 + 30) + 24 down.
    Canvas sheet(std::max(sheetWidth, 2 * kGap), std::max(sheetHeight, 2 * kGap));
    if (!sheet.ok()) {
        error = "cannot make a " + std::to_string(sheetWidth) + "x" + std::to_string(sheetHeight) + " sheet";
        return false;
    }
    cairo_t* cr = sheet.context();
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_paint(cr);
    ui_draw::TextStyle label;
    label.size = 18;
    label.align = ui_draw::Align::Left;
    label.fill = ui_draw::Hex(0xe8e8f0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int w = cairo_image_surface_get_width(pictures[i].get());
        const int h = cairo_image_surface_get_height(pictures[i].get());
        ui_draw::TextOnBaseline(cr, items[i].label + "  (" + std::to_string(w) + "x" + std::to_string(h) + ")", places[i].x,
                                places[i].y + kLabel - 8, label);
        Checker(cr, places[i].x, places[i].y + kLabel, w, h);
        cairo_set_source_surface(cr, pictures[i].get(), places[i].x, places[i].y + kLabel);
        cairo_paint(cr);
    }
    return EncodePng(sheet.surface(), png, error);
}

}  // namespace rhythm_art
