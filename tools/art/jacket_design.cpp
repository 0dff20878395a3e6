/*
 * Holds the table that links a design's name to its colour count and drawing function, and draws
 * the title block for a jacket. Recipe parsing and picture building both look designs up here, so
 * a new design becomes usable once it has a row in the table. The colour count in a row must cover
 * the highest colour index its drawing function reads.
 */
#include "tools/art/jacket_design.h"

namespace rhythm_art {

using namespace ui_draw;

const std::vector<JacketDesign>& JacketDesigns() {
    // Built on the first call and kept for the rest of the program, so pointers from
    // FindJacketDesign stay valid.
    static const std::vector<JacketDesign> designs = {
        {"dawn", 4, DrawDawnJacket},           {"neon", 4, DrawNeonJacket},
        {"kites", 4, DrawKitesJacket},         {"clockwork", 4, DrawClockworkJacket},
        {"starfall", 4, DrawStarfallJacket},   {"harbor", 4, DrawHarborJacket},
        {"thunder", 4, DrawThunderJacket},     {"circuit", 4, DrawCircuitJacket},
    };
    return designs;
}

const JacketDesign* FindJacketDesign(const std::string& name) {
    for (const JacketDesign& d : JacketDesigns())
        if (d.name == name) return &d;
    return nullptr;
}

void DrawJacketTitle(cairo_t* cr, const JacketText& text, const JacketTitleLook& look) {
    const double s = kJacketSize;
    const bool hasKor = !text.titleKor.empty();
    const bool hasArtist = !text.artistEng.empty();
    // Half the height of the text block, which grows with the optional lines: 40 for the English
    // title alone, 70 with Korean title and artist. The shade reaches 30 further on both sides and
    // fades out there.
    const double bandHalf = 40 + (hasKor ? 16 : 0) + (hasArtist ? 14 : 0);
    if (look.shade.a > 0) {
        cairo_rectangle(cr, 0, look.cy - bandHalf - 30, s, 2 * bandHalf + 60);
        FillLinear(cr, 0, look.cy - bandHalf - 30, 0, look.cy + bandHalf + 30,
                   {{0, WithAlpha(look.shade, 0)},
                    {0.3, look.shade},
                    {0.7, look.shade},
                    {1, WithAlpha(look.shade, 0)}});
    }
    TextStyle title;
    title.size = 54;
    title.maxWidth = s - 56;
    title.fill = look.fill;
    title.outline = look.outline;
    title.outlineWidth = 3;
    title.skew = look.skew;
    // Moves the first line up to make room for the lines below it. With cy = 430 and all three
    // texts, the lines sit at 400, 446 and 478; the English title alone stays at 430.
    double y = look.cy - (hasKor ? 16 : 0) - (hasArtist ? 14 : 0);
    Text(cr, text.titleEng, s / 2, y, title);
    y += 46;
    if (hasKor) {
        // Starts as a copy of the title style, so the width limit, fill and outline colour carry
        // over.
        TextStyle kor = title;
        kor.face = Face::Hangul;
        kor.size = 26;
        kor.outlineWidth = 2;
        kor.skew = 0;
        Text(cr, text.titleKor, s / 2, y, kor);
        y += 32;
    }
    if (hasArtist) {
        TextStyle artist = title;
        artist.size = 19;
        artist.outlineWidth = 1.5;
        artist.skew = 0;
        artist.fill = WithAlpha(look.fill, 0.85);
        Text(cr, text.artistEng, s / 2, y, artist);
    }
}

}  // namespace rhythm_art
