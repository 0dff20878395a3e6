// Partial quads and the radial fan.
#include "engine/render/fill_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

// Draws part of a sprite according to a fill amount kept in 0..1, with NaN taken as 0. Draw reuses
// the sprite's Resolve and LocalRect, then either crops a single quad for the straight methods or
// builds a triangle fan for the radial one. Position and texture are cut by the same fractions, so
// the picture is revealed rather than squeezed.
void FillImage::set_fill_amount(float a) { amount_ = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f); }

std::string FillImage::MethodName() const {
    switch (method) {
        case Method::kHorizontal: return "horizontal";
        case Method::kVertical: return "vertical";
        case Method::kRadial: return "radial";
    }
    return "horizontal";
}

// An unknown name returns an error and leaves the current method as it was.
Status FillImage::SetMethodName(const std::string& name) {
    if (name == "horizontal") method = Method::kHorizontal;
    else if (name == "vertical") method = Method::kVertical;
    else if (name == "radial") method = Method::kRadial;
    else return Error{"expected \"horizontal\", \"vertical\" or \"radial\""};
    return {};
}

void FillImage::Draw(const DrawContext& ctx) {
    const Source s = Resolve();
    if (!s.valid || amount_ <= 0) return;
    const Rect r = LocalRect(s);
    const Matrix m = LocalToScreen(ctx);
    // (u, v) over the picture, v up; local point and texture coordinate of each.
    const float tw = s.texture ? static_cast<float>(s.texture->width()) : 1;
    const float th = s.texture ? static_cast<float>(s.texture->height()) : 1;
    auto vertex = [&](float u, float v) {
        const Vec3 p = m.TransformPoint({r.x + u * r.w, r.y + v * r.h, 0});
        // Texture rows run downwards while v runs up, hence 1 - v.
        return Vertex{{p.x, p.y}, {(s.rect.x + u * s.rect.w) / tw, (s.rect.y + (1 - v) * s.rect.h) / th}, Tint(ctx)};
    };
    if (method != Method::kRadial) {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        // An amount of 0.25 gives 0..0.25, or 0.75..1 when reversed.
        if (method == Method::kHorizontal) (reverse ? u0 : u1) = reverse ? 1 - amount_ : amount_;
        else (reverse ? v0 : v1) = reverse ? 1 - amount_ : amount_;
        const Vertex q[4] = {vertex(u0, v1), vertex(u1, v1), vertex(u1, v0), vertex(u0, v0)};
        // For a vertical fill of 0.25 on a 40 pixel high rect, the source starts 30 pixels down
        // and is 10 high: the bottom quarter.
        const Rect src{s.rect.x + u0 * s.rect.w, s.rect.y + (1 - v1) * s.rect.h, (u1 - u0) * s.rect.w,
                       (v1 - v0) * s.rect.h};
        const Vec2 c[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
        ctx.device.DrawQuad(s.texture, src, c, Tint(ctx));
        return;
    }
    // Radial: a fan from the centre along the edge of the unit square, from the top.
    constexpr double kPi = std::numbers::pi;
    const double start = kPi / 2;
    const double sweep = amount_ * 2 * kPi * (reverse ? 1 : -1);
    std::vector<double> angles{start};
    for (int k = -8; k <= 8; ++k) {  // corners lie at 45 degrees + k quarter turns
        // The fan needs a vertex at each corner it passes, or a straight edge would cut that
        // corner off. An amount of 0.25 sweeps from 90 to 0 degrees and picks up the corner at 45.
        const double corner = kPi / 4 + k * kPi / 2;
        const bool inside = sweep < 0 ? (corner < start && corner > start + sweep) : (corner > start && corner < start + sweep);
        if (inside) angles.push_back(corner);
    }
    // The start angle stays first; the corners follow in the direction of the sweep.
    std::sort(angles.begin() + 1, angles.end(), [&](double a, double b) { return sweep < 0 ? a > b : a < b; });
    angles.push_back(start + sweep);
    std::vector<Vertex> v{vertex(0.5f, 0.5f)};
    for (double a : angles) {
        const double dx = std::cos(a), dy = std::sin(a);
        // Stretches the direction until its longer component is 0.5, which lands on the square's
        // edge: 45 degrees gives (1, 1), 90 gives (0.5, 1).
        const double t = 0.5 / std::max(std::abs(dx), std::abs(dy));
        v.push_back(vertex(static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t)));
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    ctx.device.DrawTriangles(s.texture, v, idx);
}

}  // namespace engine
