/*
 * Rasterises convex polygons row by row into an RGBA image. fillConvex rejects unusable input,
 * then for each row of pixel centres intersects the half-planes of the edges into one span, cut to
 * the clip on top of the stack. fillSpan maps the span's first centre to texel space and steps
 * along it with a sampler chosen by channel count and filtering; samples are tinted if needed and
 * blended over the target. Colours are premultiplied before the blend. The target must not shrink
 * during the canvas's life, as the bottom clip keeps the size seen at construction.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// x / 255, rounded, for x up to 255 * 255
inline uint32_t div255(uint32_t x) {
    // For 255 * 128 = 32640 this makes 32768, adds 32768 >> 8 = 128 to get 32896, and the last
    // shift gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline int floorToInt(float v) {
    // The cast truncates towards zero, so negative fractions need one less: -0.25 casts to 0 and
    // returns -1. The value must fit an int, which is why the samplers clamp first.
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

inline int clampInt(int v, int low, int high) { return v < low ? low : (v > high ? high : v); }

// NaN gives low
inline float clampFloat(float v, float low, float high) { return v > low ? (v < high ? v : high) : low; }

// premultiplied colour of one sample
struct Sample {
    uint32_t r, g, b, a;
};

// the texels a paint may read, inclusive
struct TexelBox {
    int x0, y0, x1, y1;
};

TexelBox texelBox(const Paint& paint) {
    const TexelSource& source = *paint.source;
    const Rect& bounds = paint.texelBounds;
    TexelBox box;
    // Partly covered texels count as whole ones, and the maximum is exclusive until the final - 1:
    // bounds from 2 to 5 give texels 2 to 4. Bounds wholly off the image give x1 < x0, which
    // fillSpan tests.
    box.x0 = std::max(0, static_cast<int>(std::floor(bounds.getMinX())));
    box.y0 = std::max(0, static_cast<int>(std::floor(bounds.getMinY())));
    box.x1 = std::min(source.width, static_cast<int>(std::ceil(bounds.getMaxX()))) - 1;
    box.y1 = std::min(source.height, static_cast<int>(std::ceil(bounds.getMaxY()))) - 1;
    return box;
}

template <int Channels>
inline Sample texelAt(const uint8_t* texels, int width, int x, int y) {
    const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x;
    // Coverage c becomes (c, c, c, c), which is white at opacity c in premultiplied form.
    if (Channels == 1) {
        const uint32_t coverage = texels[index];
        return {coverage, coverage, coverage, coverage};
    }
    const uint8_t* p = texels + index * 4;
    return {p[0], p[1], p[2], p[3]};
}

template <int Channels>
struct NearestSampler {
    const uint8_t* texels;
    int width;
    TexelBox box;
    Sample operator()(float s, float t) const {
        // Clamping before the conversion keeps far-off coordinates within int range and turns NaN
        // into the first texel. The upper limit of x1 + 0.5 still floors to x1.
        s = clampFloat(s, static_cast<float>(box.x0), static_cast<float>(box.x1) + 0.5f);
        t = clampFloat(t, static_cast<float>(box.y0), static_cast<float>(box.y1) + 0.5f);
        return texelAt<Channels>(texels, width, clampInt(floorToInt(s), box.x0, box.x1),
                                 clampInt(floorToInt(t), box.y0, box.y1));
    }
};

template <int Channels>
struct BilinearSampler {
    const uint8_t* texels;
    int width;
    TexelBox box;
    Sample operator()(float s, float t) const {
        // beyond the edge texels every sample is the edge texel
        s = clampFloat(s - 0.5f, static_cast<float>(box.x0) - 1.0f, static_cast<float>(box.x1) + 1.0f);
        // The half-texel shift puts texel centres on whole numbers: an incoming 2.5 becomes 2.0
        // and takes texel 2 alone.
        t = clampFloat(t - 0.5f, static_cast<float>(box.y0) - 1.0f, static_cast<float>(box.y1) + 1.0f);
        const int ix = floorToInt(s);
        const int iy = floorToInt(t);
        // Fractions are in 256ths: a shifted s of 2.25 gives fx = 64, so texel 2 weighs 192 and
        // texel 3 weighs 64.
        const auto fx = static_cast<uint32_t>((s - static_cast<float>(ix)) * 256.0f);
        const auto fy = static_cast<uint32_t>((t - static_cast<float>(iy)) * 256.0f);
        // Each neighbour is clamped on its own, so at an edge both fall on the same texel and
        // nothing outside the box bleeds in.
        const int x0 = clampInt(ix, box.x0, box.x1);
        const int x1 = clampInt(ix + 1, box.x0, box.x1);
        const int y0 = clampInt(iy, box.y0, box.y1);
        const int y1 = clampInt(iy + 1, box.y0, box.y1);
        const Sample a = texelAt<Channels>(texels, width, x0, y0);
        const Sample b = texelAt<Channels>(texels, width, x1, y0);
        const Sample c = texelAt<Channels>(texels, width, x0, y1);
        const Sample d = texelAt<Channels>(texels, width, x1, y1);
        // The four weights add up to 256 * 256 = 65536, hence the shift by 16 with 32768 added to
        // round. The largest sum, 255 * 65536 + 32768, fits in 32 bits.
        const uint32_t wa = (256 - fx) * (256 - fy);
        const uint32_t wb = fx * (256 - fy);
        const uint32_t wc = (256 - fx) * fy;
        const uint32_t wd = fx * fy;
        return {(a.r * wa + b.r * wb + c.r * wc + d.r * wd + 32768) >> 16,
                (a.g * wa + b.g * wb + c.g * wc + d.g * wd + 32768) >> 16,
                (a.b * wa + b.b * wb + c.b * wc + d.b * wd + 32768) >> 16,
                (a.a * wa + b.a * wb + c.a * wc + d.a * wd + 32768) >> 16};
    }
};

// src premultiplied over what is there
inline void blendOver(uint8_t* d, const Sample& s) {
    if (s.a == 0) return;
    if (s.a >= 255) {
        d[0] = static_cast<uint8_t>(s.r);
        d[1] = static_cast<uint8_t>(s.g);
        d[2] = static_cast<uint8_t>(s.b);
        d[3] = 255;
        return;
    }
    // A channel of 128 at alpha 128 over 255 keeps 127 of the old value and gives 255. The min
    // stops a channel larger than its own alpha from wrapping round in the byte.
    const uint32_t keep = 255 - s.a;
    d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, s.r + div255(d[0] * keep)));
    d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, s.g + div255(d[1] * keep)));
    d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, s.b + div255(d[2] * keep)));
    d[3] = static_cast<uint8_t>(std::min<uint32_t>(255, s.a + div255(d[3] * keep)));
}

// premultiplied tint factors
struct Tint {
    uint32_t r, g, b, a;
    bool isNeutral() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

template <bool Tinted, class Sampler>
void blendSamples(uint8_t* d, int count, float s, float t, float ds, float dt, const Sampler& sample,
                  const Tint& tint) {
    for (int i = 0; i < count; ++i, d += 4, s += ds, t += dt) {
        Sample value = sample(s, t);
        if (Tinted) {
            value = {div255(value.r * tint.r), div255(value.g * tint.g), div255(value.b * tint.b),
                     div255(value.a * tint.a)};
        }
        blendOver(d, value);
    }
}

template <class Sampler>
void blendSamples(uint8_t* d, int count, float s, float t, float ds, float dt, const Sampler& sample,
                  const Tint& tint) {
    // Deciding once per span keeps the test out of the pixel loop. Skipping a neutral tint loses
    // nothing, as multiplying by 255 and dividing by 255 gives the same value back.
    if (tint.isNeutral()) {
        blendSamples<false>(d, count, s, t, ds, dt, sample, tint);
    } else {
        blendSamples<true>(d, count, s, t, ds, dt, sample, tint);
    }
}

// true when every pixel centre maps onto a texel centre one to one, so that
// bilinear sampling would give the nearest texel anyway
bool mapsTexelsOneToOne(const AffineTransform& m) {
    // Only unit scale without rotation or skew passes; mirrored axes are allowed.
    if (std::fabs(m.a) != 1.0f || m.b != 0.0f || m.c != 0.0f || std::fabs(m.d) != 1.0f) return false;
    // Testing the centre of pixel (0, 0) is enough, since other centres lie whole texels away. A
    // tx of 3 gives s = 3.5 and passes; 3.25 gives 3.75 and fails.
    const float s = m.a * 0.5f + m.c * 0.5f + m.tx;
    const float t = m.b * 0.5f + m.d * 0.5f + m.ty;
    auto atCentre = [](float v) {
        const float fraction = v - std::floor(v);
        return std::fabs(fraction - 0.5f) < 1e-3f;
    };
    return atCentre(s) && atCentre(t);
}

}  // namespace

// The bottom clip is the whole image; popClip refuses to remove it, so clips_.back() is valid even
// after unmatched pops.
Canvas::Canvas(RgbaImage& target) : target_(target) { clips_.push_back({0, 0, target.width, target.height}); }

void Canvas::pushClip(const Rect& rect) {
    const Clip& current = clips_.back();
    Clip next;
    auto pixel = [](float v) {
        if (!(v == v)) return 0;  // NaN
        // Limiting the value before rounding keeps the result within int range, infinities
        // included.
        return static_cast<int>(std::lround(std::max(-1e8f, std::min(1e8f, v))));
    };
    next.x0 = std::max(current.x0, pixel(rect.getMinX()));
    next.y0 = std::max(current.y0, pixel(rect.getMinY()));
    next.x1 = std::min(current.x1, pixel(rect.getMaxX()));
    next.y1 = std::min(current.y1, pixel(rect.getMaxY()));
    // A rectangle that misses the current clip collapses to an empty one, which fillConvex skips.
    if (next.x1 < next.x0) next.x1 = next.x0;
    if (next.y1 < next.y0) next.y1 = next.y0;
    // next is complete before the push because growing the vector may invalidate the reference
    // current.
    clips_.push_back(next);
}

void Canvas::popClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

void Canvas::fillConvex(const Vec2* points, std::size_t count, const Paint& paint) {
    if (points == nullptr || count < 3 || paint.tint.a == 0) return;
    if (paint.source != nullptr &&
        (paint.source->texels == nullptr || paint.source->width <= 0 || paint.source->height <= 0)) {
        return;
    }
    const Clip& clip = clips_.back();
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;

    float area = 0.0f;
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2& p = points[i];
        const Vec2& q = points[(i + 1) % count];
        // One non-finite point drops the whole polygon before any pixel is written.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        // The sum is twice the signed area, so its sign tells the winding: (0,0), (1,0), (1,1),
        // (0,1) gives 2. Both windings are accepted through orientation.
        area += p.x * q.y - q.x * p.y;
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (std::fabs(area) < 1e-6f) return;
    const float orientation = area > 0.0f ? 1.0f : -1.0f;

    const bool nearestOnly =
        paint.source != nullptr && (paint.sampling == Sampling::Nearest || mapsTexelsOneToOne(paint.canvasToTexel));
    // Rows run from the first centre at or below minY up to, but not including, a centre on maxY.
    // With minY 1.2 and maxY 3.5 they are 1 and 2, so a polygon starting at 3.5 takes row 3
    // without painting it twice.
    const int yStart = std::max(clip.y0, static_cast<int>(std::ceil(std::max(minY - 0.5f, -1e8f))));
    const int yEnd = std::min(clip.y1, static_cast<int>(std::ceil(std::min(maxY - 0.5f, 1e8f))));
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float left = std::numeric_limits<float>::lowest();
        float right = std::numeric_limits<float>::max();
        bool empty = false;
        for (std::size_t i = 0; i < count && !empty; ++i) {
            const Vec2& p = points[i];
            const Vec2& q = points[(i + 1) % count];
            // inside: orientation * cross(q - p, (x, yc) - p) >= 0, linear in x
            const float slope = -orientation * (q.y - p.y);
            const float offset = orientation * ((q.x - p.x) * (yc - p.y) + (q.y - p.y) * p.x);
            // Solving slope * x + offset >= 0 gives a left limit for a positive slope and a right
            // limit for a negative one. For a square from 0 to 4, the edge (4,0) to (4,4) has
            // slope -4 and offset 16, so right becomes 4. A horizontal edge either admits the
            // whole row or empties it.
            if (slope > 0.0f) {
                left = std::max(left, -offset / slope);
            } else if (slope < 0.0f) {
                right = std::min(right, -offset / slope);
            } else if (offset < 0.0f) {
                empty = true;
            }
        }
        if (empty || !(left < right)) continue;
        // Columns follow the same half-open rule as rows: left 0 and right 4 give pixels 0 to 3.
        const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(std::max(left - 0.5f, -1e8f))));
        const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::min(right - 0.5f, 1e8f))));
        if (x0 < x1) fillSpan(y, x0, x1, paint, nearestOnly);
    }
}

void Canvas::fillSpan(int y, int x0, int x1, const Paint& paint, bool nearestOnly) {
    uint8_t* d =
        target_.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width) + x0) * 4;
    const int count = x1 - x0;
    const uint32_t alpha = paint.tint.a;
    // The straight tint is premultiplied here: red 200 at alpha 128 becomes 100.
    const Tint tint{div255(paint.tint.r * alpha), div255(paint.tint.g * alpha), div255(paint.tint.b * alpha), alpha};
    if (paint.source == nullptr) {
        const Sample flat{tint.r, tint.g, tint.b, tint.a};
        for (int i = 0; i < count; ++i, d += 4) blendOver(d, flat);
        return;
    }
    const TexelSource& source = *paint.source;
    const TexelBox box = texelBox(paint);
    if (box.x1 < box.x0 || box.y1 < box.y0) return;
    const AffineTransform& m = paint.canvasToTexel;
    const float xc = static_cast<float>(x0) + 0.5f;
    const float yc = static_cast<float>(y) + 0.5f;
    // The mapping is affine, so only the first centre is transformed; each pixel to the right adds
    // m.a to s and m.b to t.
    const float s = m.a * xc + m.c * yc + m.tx;
    const float t = m.b * xc + m.d * yc + m.ty;
    // Any channel count other than 1 is read as four bytes per texel.
    if (source.channels == 1) {
        if (nearestOnly) {
            blendSamples(d, count, s, t, m.a, m.b, NearestSampler<1>{source.texels, source.width, box}, tint);
        } else {
            blendSamples(d, count, s, t, m.a, m.b, BilinearSampler<1>{source.texels, source.width, box}, tint);
        }
    } else if (nearestOnly) {
        blendSamples(d, count, s, t, m.a, m.b, NearestSampler<4>{source.texels, source.width, box}, tint);
    } else {
        blendSamples(d, count, s, t, m.a, m.b, BilinearSampler<4>{source.texels, source.width, box}, tint);
    }
}

}  // namespace engine
