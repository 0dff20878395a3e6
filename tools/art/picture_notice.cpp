// The notice picture and the what's-new panels.
#include <algorithm>

#include "tools/art/picture_scenes.h"
#include "tools/art/ui_draw.h"
#include "tools/art/ui_glyphs.h"

namespace rhythm_art {

using namespace ui_draw;

namespace {

// The common look of both pictures: a dark blue card with a bright header band, soft notes at its
// ends (the right end only when `rightNotes`, where the what's-new panel has its version tag).
void Card(cairo_t* cr, double w, double h, double header, bool rightNotes) {
    // Paints from back to front over the full canvas, so it must come before any text or frame of
    // the picture.
    cairo_rectangle(cr, 0, 0, w, h);
    FillLinear(cr, 0, 0, 0, h, {{0, Hex(0x1d2650)}, {1, Hex(0x0e1330)}});
    cairo_rectangle(cr, 0, 0, w, header);
    FillLinear(cr, 0, 0, w, header, {{0, Hex(0xff4f8b)}, {0.55, Hex(0x8b5cf6)}, {1, Hex(0x3ec2ff)}});
    cairo_rectangle(cr, 0, header, w, 4);
    SetColor(cr, Hex(0xffffff, 0.85));
    cairo_fill(cr);
    // Soft music notes over the header.
    const double xs[4] = {50, 140, w - 140, w - 50};
    // The two left positions come first in xs, so stopping after two leaves the right end free.
    for (int i = 0; i < (rightNotes ? 4 : 2); ++i)
        ui_glyphs::Notes(cr, xs[i], header / 2 + (i % 2 ? 12 : -10), 38, Hex(0xffffff, 0.3));
}

}  // namespace

void DrawNoticePicture(cairo_t* cr) {
    const double w = kNoticeWidth, h = kNoticeHeight, header = 110;
    Card(cr, w, h, header, true);
    TextStyle title;
    title.size = 52;
    title.maxWidth = w - 120;
    title.outline = Hex(0x2a0f4a, 0.8);
    title.outlineWidth = 3;
    title.skew = 0.1;
    Text(cr, "NOTICE", w / 2, header / 2 - 10, title);
    // Copied once the title is complete, so the width limit and outline colour carry over and only
    // the differences are set.
    TextStyle sub = title;
    sub.face = Face::Hangul;
    sub.size = 22;
    sub.skew = 0;
    sub.outlineWidth = 2;
    Text(cr, "공지사항", w / 2, header / 2 + 32, sub);
    // The clear field the notice text is written on, framed by a bright line.
    RoundedRect(cr, 36, header + 30, w - 72, h - header - 66, 18);
    // The field runs from y 140 to 414, which leaves 36 below it, the same as at its sides. The
    // path is preserved so that the frame follows the same shape.
    SetColor(cr, Hex(0xffffff, 0.07));
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0x7fd8ff, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 2; ++i) {
        ui_glyphs::Sparkle(cr, i == 0 ? 60 : w - 60, header + 52, 26, Hex(0xffd23f));
    }
}

UpdateInfoText UpdateInfoEnglish() {
    // Values are positional: hangul, title, version, items.
    return {false,
            "What's New",
            "v1.1",
            {"Eight new songs by our own artists", "Rainbow shoes arrive in the shop", "Daily attendance: a song on day 21",
             "Daily, weekly and achievement quests", "Touch layout editor for the pads"}};
}

// The items stand in the same order as in the English list, so a change to one list needs its
// counterpart in the other.
UpdateInfoText UpdateInfoKorean() {
    return {true,
            "업데이트 안내",
            "v1.1",
            {"새로운 곡 8곡 추가", "상점에 무지개 신발 등장", "출석 보상: 21일째에 곡 지급", "일일·주간·업적 퀘스트 추가",
             "패드 터치 배치 편집기"}};
}

void DrawUpdateInfo(cairo_t* cr, const UpdateInfoText& text) {
    const double w = kUpdateInfoWidth, h = kUpdateInfoHeight, header = 110;
    const Face face = text.hangul ? Face::Hangul : Face::Latin;
    Card(cr, w, h, header, false);
    TextStyle title;
    title.face = face;
    title.size = 50;
    // A centred title of at most 540 ends at x 670, exactly where the version tag begins.
    title.maxWidth = w - 260;
    title.outline = Hex(0x2a0f4a, 0.8);
    title.outlineWidth = 3;
    Text(cr, text.title, w / 2, header / 2, title);
    // The version tag at the right of the header.
    RoundedRect(cr, w - 130, header / 2 - 20, 100, 40, 20);
    SetColor(cr, Hex(0xffffff));
    cairo_fill(cr);
    TextStyle version;
    version.size = 22;
    version.fill = Hex(0x5b21b6);
    Text(cr, text.version, w - 80, header / 2, version);

    // Rows share the height left below the header: five items give (600 - 150 - 30) / 5 = 84 each.
    // The minimum of 1 avoids a division by zero for an empty list, which then draws no rows.
    const double top = header + 40, row = (h - top - 30) / static_cast<double>(std::max<std::size_t>(text.items.size(), 1));
    const Rgba bullets[5] = {Hex(0xff4f8b), Hex(0xffd23f), Hex(0x22c55e), Hex(0x3ec2ff), Hex(0x8b5cf6)};
    for (std::size_t i = 0; i < text.items.size(); ++i) {
        const double cy = top + row * (i + 0.5);
        // Six units are left off above and below, so neighbouring cards are 12 apart; the first
        // one spans 156 to 228.
        RoundedRect(cr, 40, cy - row / 2 + 6, w - 80, row - 12, 14);
        SetColor(cr, Hex(0xffffff, i % 2 ? 0.04 : 0.08));
        cairo_fill(cr);
        Star(cr, 78, cy, 15, 6.5, 5);
        // The colours repeat from the sixth item on.
        SetColor(cr, bullets[i % 5]);
        cairo_fill(cr);
        TextStyle item;
        item.face = face;
        item.size = 28;
        item.align = Align::Left;
        item.maxWidth = w - 180;
        // Text from x 110 with a limit of 620 ends by 730, inside the card's right side at 760.
        TextOnBaseline(cr, text.items[i], 110, cy + 10, item);
    }
}

}  // namespace rhythm_art
