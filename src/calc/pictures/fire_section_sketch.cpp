#include "calc/pictures/fire_section_sketch.h"

#include <algorithm>
#include <cmath>

namespace stavrex {

namespace {

// An interval of the hatch line's parameter t (the line u - v = c runs through
// (t, t - c) in millimetres of the section, centre at the origin).
struct Span {
    double from = 0, to = -1;
    bool empty() const { return !(to > from); }
};

Span intersect(Span a, Span b) { return {std::max(a.from, b.from), std::min(a.to, b.to)}; }

// The part of the line u - v = c inside the rectangle [u0, u1] x [v0, v1].
Span inRectangle(double c, double u0, double u1, double v0, double v1) { return intersect({u0, u1}, {v0 + c, v1 + c}); }

// The part of the line u - v = c inside the circle of radius r about the origin.
Span inCircle(double c, double r) {
    const double disc = 2 * r * r - c * c;
    if (!(r > 0) || disc <= 0) return {};
    const double root = std::sqrt(disc);
    return {(c - root) / 2, (c + root) / 2};
}

// Maps millimetres of the section (centre at the origin, v up) to user units.
struct Mapping {
    double cx, cy, kx, ky;
    double X(double u) const { return cx + u * kx; }
    double Y(double v) const { return cy + v * ky; }
};

// Draws the hatch segment of t in `span` on the line u - v = c.
void hatch(DrawingSurface& g, const Mapping& m, double c, Span span) {
    if (span.empty()) return;
    g.DrawLine(m.X(span.from), m.Y(span.from - c), m.X(span.to), m.Y(span.to - c), kCharColour);
}

// `outer` without `inner`: up to two segments.
void hatchOutside(DrawingSurface& g, const Mapping& m, double c, Span outer, Span inner) {
    if (outer.empty()) return;
    if (inner.empty() || inner.to <= outer.from || inner.from >= outer.to) {
        hatch(g, m, c, outer);
        return;
    }
    hatch(g, m, c, {outer.from, std::min(inner.from, outer.to)});
    hatch(g, m, c, {std::max(inner.to, outer.from), outer.to});
}

void rectangleOutline(DrawingSurface& g, const Mapping& m, double u0, double u1, double v0, double v1) {
    g.DrawLine(m.X(u0), m.Y(v0), m.X(u1), m.Y(v0), kBlack);
    g.DrawLine(m.X(u1), m.Y(v0), m.X(u1), m.Y(v1), kBlack);
    g.DrawLine(m.X(u1), m.Y(v1), m.X(u0), m.Y(v1), kBlack);
    g.DrawLine(m.X(u0), m.Y(v1), m.X(u0), m.Y(v0), kBlack);
}

void circleOutline(DrawingSurface& g, const Mapping& m, double r) {
    constexpr int kSegments = 96;
    constexpr double kTwoPi = 6.283185307179586;
    for (int i = 0; i < kSegments; ++i) {
        const double a0 = kTwoPi * i / kSegments;
        const double a1 = kTwoPi * (i + 1) / kSegments;
        g.DrawLine(m.X(r * std::cos(a0)), m.Y(r * std::sin(a0)), m.X(r * std::cos(a1)), m.Y(r * std::sin(a1)), kBlack);
    }
}

}  // namespace

void DrawFireSectionSketch(DrawingSurface& g, const FireSectionSketch& k, double x, double y, double width,
                           double height, double unitAspect, int lineWidth) {
    const double B = k.rectangle ? k.b : k.d;
    const double H = k.rectangle ? k.h : k.d;
    if (!(B > 0) || !(H > 0) || !(width > 0) || !(height > 0) || !(unitAspect > 0)) return;
    // Millimetres to x units, the same physical length up as across; a small margin.
    const double kx = 0.94 * std::min(width / B, height * unitAspect / H);
    const Mapping m{x + width / 2, y - height / 2, kx, kx / unitAspect};
    const double dEf = std::isfinite(k.d_ef) && k.d_ef > 0 ? k.d_ef : 0;
    // About 30 hatch lines across the larger side; at least one line in a layer
    // that is thin against the section.
    double pitch = std::max(B, H) / 30;
    if (dEf > 0) pitch = std::min(pitch, std::max(dEf / 2, std::max(B, H) / 120));
    const double reach = (B + H) / 2;
    const int thin = std::max(1, lineWidth);
    g.SetLineWidth(thin);

    if (k.rectangle) {
        const double u0 = -B / 2, u1 = B / 2, v0 = -H / 2, v1 = H / 2;
        const double iu0 = u0 + (k.left ? dEf : 0), iu1 = u1 - (k.right ? dEf : 0);
        const double iv0 = v0 + (k.bottom ? dEf : 0), iv1 = v1 - (k.top ? dEf : 0);
        const bool residual = iu1 > iu0 && iv1 > iv0;
        if (dEf > 0) {
            for (double c = -reach + pitch / 2; c < reach; c += pitch) {
                const Span outer = inRectangle(c, u0, u1, v0, v1);
                const Span inner = residual ? inRectangle(c, iu0, iu1, iv0, iv1) : Span{};
                hatchOutside(g, m, c, outer, inner);
            }
        }
        rectangleOutline(g, m, u0, u1, v0, v1);
        if (residual && dEf > 0) {
            g.SetLineWidth(2 * thin);
            rectangleOutline(g, m, iu0, iu1, iv0, iv1);
            g.SetLineWidth(thin);
        }
        return;
    }

    const double R = B / 2;
    const double r = R - dEf;
    if (dEf > 0) {
        for (double c = -reach + pitch / 2; c < reach; c += pitch)
            hatchOutside(g, m, c, inCircle(c, R), inCircle(c, r));
    }
    circleOutline(g, m, R);
    if (r > 0 && dEf > 0) {
        g.SetLineWidth(2 * thin);
        circleOutline(g, m, r);
        g.SetLineWidth(thin);
    }
}

}  // namespace stavrex
