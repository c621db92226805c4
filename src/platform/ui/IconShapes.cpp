/*
 * Builds the UI icons as coloured triangle meshes and looks them up by kind or by name. For each
 * kind, Build fills a Painter with parts, back to front, and joins its outline layer and colour
 * layer into one mesh. The first call to Mesh builds the whole set and keeps it, so later calls
 * only index an array. The meshes and the names are both indexed by the numeric value of IconKind,
 * so the name table must keep the order of that enum. Coordinates are centred on the origin with y
 * pointing up.
 */
#include "platform/ui/IconShapes.h"

#include <array>
#include <cmath>

namespace {
constexpr Color Hex(unsigned rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
constexpr Color kInk = Hex(0x1B2A49);
constexpr float kOutline = 0.05f;  // 4 px at an 80 px icon

// Draws each part twice: its silhouette grown by the outline into `back`, its colour into `front`.
// Details go on the front only. The icon is the back then the front, so the outline rings the whole
// silhouette.
class Painter {
public:
    explicit Painter(Color outline = kInk) : ink_(outline) {
        back_.detailScale = 100;
        front_.detailScale = 100;
    }
    void Circle(Vector2 c, float r, Color col) { Ellipse(c, r, r, col); }
    void Ellipse(Vector2 c, float rx, float ry, Color col) {
        // Growing both radii by the outline leaves a rim of ink showing around the coloured
        // ellipse.
        back_.Ellipse(c, rx + kOutline, ry + kOutline, ink_);
        front_.Ellipse(c, rx, ry, col);
    }
    void Box(Rect r, float radius, Color col) {
        // The box grows on all four sides, so its size grows by twice the outline: x -0.38 and
        // width 0.76 become -0.43 and 0.86. The corner radius grows too, which keeps the rim even
        // round the corners.
        back_.RoundedRect({r.x - kOutline, r.y - kOutline, r.width + 2 * kOutline, r.height + 2 * kOutline},
                          radius + kOutline, ink_);
        front_.RoundedRect(r, radius, col);
    }
    void Polygon(const std::vector<Vector2>& pts, Color col) {
        back_.Polygon(pts, ink_);
        // The closed stroke is centred on the edge, so half of its 0.1 width lies inside the shape
        // and the other 0.05 forms the rim.
        back_.Stroke(pts, 2 * kOutline, ink_, true);
        front_.Polygon(pts, col);
    }
    void Ring(Vector2 c, float r0, float r1, Color col, float start = 0, float sweep = 2 * Mathf::PI) {
        // The rim grows inwards as well: radii 0.09 and 0.22 become 0.04 and 0.27. Keep r0 above
        // kOutline, or the inner radius turns negative. Start and sweep stay the same, so the cut
        // ends of a partial ring get no rim.
        back_.Ring(c, r0 - kOutline, r1 + kOutline, ink_, start, sweep);
        front_.Ring(c, r0, r1, col, start, sweep);
    }
    void Stroke(const std::vector<Vector2>& pts, float width, Color col) {
        // Widened on both sides of the line: a 0.16 stroke gets a 0.26 one behind it.
        back_.Stroke(pts, width + 2 * kOutline, ink_);
        front_.Stroke(pts, width, col);
    }
    // Star of `points` tips, filled as a fan from its centre.
    void Star(Vector2 c, float outer, float inner, Color col, int points = 5) {
        const std::vector<Vector2> pts = StarPoints(c, outer, inner, points);
        back_.Stroke(pts, 2 * kOutline, ink_, true);
        Fan(back_, c, pts, ink_);
        Fan(front_, c, pts, col);
    }

    // Gives direct access to the colour layer, where shapes get no outline. Calls here and calls
    // for parts share one drawing order, so a detail must be added after the part it lies on. The
    // reference is valid as long as the painter.
    ShapeMesh& detail() { return front_; }
    // All outlines end up below all colours. Parts that overlap therefore merge into one
    // silhouette, and a part laid over another shows no outline where the earlier colour lies
    // behind it.
    ShapeMesh Build() const {
        ShapeMesh m = back_;
        m.Append(front_);
        return m;
    }

    // Gives 2 * points corners, alternating outer and inner radius, counter-clockwise from the top
    // tip. Five tips make 10 corners 36 degrees apart: a tip at 90 degrees, a notch at 126, the
    // next tip at 162.
    static std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points) {
        std::vector<Vector2> pts;
        for (int i = 0; i < 2 * points; ++i) {
            const float a = 0.5f * Mathf::PI + Mathf::PI * static_cast<float>(i) / static_cast<float>(points);
            const float r = i % 2 == 0 ? outer : inner;
            pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        return pts;
    }
    // Joins c to each edge of the outline, so c must see every corner. The modulo closes the
    // shape: with 10 points the last triangle uses points 9 and 0. An empty list draws nothing.
    static void Fan(ShapeMesh& m, Vector2 c, const std::vector<Vector2>& pts, Color col) {
        for (size_t i = 0; i < pts.size(); ++i) m.Triangle(c, pts[i], pts[(i + 1) % pts.size()], col);
    }

private:
    Color ink_;
    ShapeMesh back_, front_;
};

// Returns n + 1 points, both ends included; n must be above 0, as it divides. A half circle with
// the default 12 gives 13 points, 15 degrees apart.
std::vector<Vector2> Arc(Vector2 c, float r, float from, float to, int n = 12) {
    std::vector<Vector2> pts;
    for (int i = 0; i <= n; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// Turns the four corners about the box's own centre, then moves them to c. At a quarter turn the
// corner (halfW, -halfH) lands at (halfH, halfW) from c.
std::vector<Vector2> RotatedBox(Vector2 c, float halfW, float halfH, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    std::vector<Vector2> pts;
    for (const auto& [x, y] : {std::pair{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}})
        pts.push_back({c.x + x * cs - y * sn, c.y + x * sn + y * cs});
    return pts;
}

// A shield: flat top, sides down, a point at the bottom.
std::vector<Vector2> ShieldPoints(float halfW, float top, float shoulder, float bottom) {
    return {{-halfW, top}, {halfW, top}, {halfW, shoulder}, {0, bottom}, {-halfW, shoulder}};
}

// A chevron pointing up, as a band of `thick` with its tip at `tipY`.
std::vector<Vector2> Chevron(float halfW, float tipY, float drop, float thick) {
    // Runs along the upper edge from left to right and back along the lower one. The thickness is
    // measured straight down: with tip 0.12, drop 0.16 and thick 0.13, the lower tip is at -0.01
    // and the ends span -0.04 to -0.17.
    return {{-halfW, tipY - drop},        {0, tipY},         {halfW, tipY - drop},
            {halfW, tipY - drop - thick}, {0, tipY - thick}, {-halfW, tipY - drop - thick}};
}

// The corners stop one step short of the full turn, so the first is not repeated. A start angle of
// half PI puts a corner at the top.
std::vector<Vector2> RegularPolygon(Vector2 c, float r, int sides, float startAngle) {
    std::vector<Vector2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = startAngle + 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// Draws the inside of a coin whose rim the caller has already painted with radius r. The face
// reaches only 0.8 r, leaving the rim visible, and all sizes scale with r: for 0.44 the face is
// 0.352 and the glint sits near (-0.14, 0.16).
void CoinFace(ShapeMesh& d, Vector2 c, float r) {
    d.Circle(c, r * 0.8f, Hex(0xFFD23F));
    d.Ring(c, r * 0.62f, r * 0.68f, Hex(0xE0A800));
    d.Ellipse({c.x - r * 0.32f, c.y + r * 0.36f}, r * 0.14f, r * 0.24f, Hex(0xFFFFFF, 0.9f));
}

ShapeMesh Build(IconKind kind) {
    switch (kind) {
        case IconKind::None:
        case IconKind::Count:
            return {};
        case IconKind::Coin: {
            Painter p;
            p.Circle({0, 0}, 0.44f, Hex(0xE0A800));
            CoinFace(p.detail(), {0, 0}, 0.44f);
            return p.Build();
        }
        case IconKind::Money: {
            Painter p;
            // Coins are stacked from the bottom up. The step of 0.18 equals their height, so they
            // meet edge to edge: -0.39 to -0.21, then to -0.03, then to 0.15.
            for (const float y : {-0.30f, -0.12f, 0.06f}) {
                p.Box({-0.40f, y - 0.09f, 0.80f, 0.18f}, 0.06f, Hex(0xE0A800));
                p.detail().Ellipse({0, y + 0.02f}, 0.36f, 0.07f, Hex(0xFFD23F));
            }
            // The upright coin comes last, as its lower edge at 0.02 overlaps the top of the pile
            // at 0.15.
            p.Circle({0.14f, 0.24f}, 0.22f, Hex(0xE0A800));
            CoinFace(p.detail(), {0.14f, 0.24f}, 0.22f);
            return p.Build();
        }
        case IconKind::Purse: {
            Painter p;
            p.Polygon({{-0.13f, 0.14f}, {0.13f, 0.14f}, {0.26f, 0.42f}, {-0.26f, 0.42f}}, Hex(0xC98A4B));
            // The body reaches up to 0.18, past the neck's base at 0.14, so no outline runs
            // between them; the dark band then covers the join.
            p.Ellipse({0, -0.14f}, 0.40f, 0.32f, Hex(0xC98A4B));
            p.detail().RoundedRect({-0.18f, 0.10f, 0.36f, 0.08f}, 0.04f, Hex(0x8A5A2B));
            p.detail().Ellipse({-0.16f, -0.02f}, 0.08f, 0.12f, Hex(0xFFFFFF, 0.35f));
            // This coin lies on the purse, so its rim is a detail without outline. It must come
            // before CoinFace, which leaves the rim area unpainted.
            p.detail().Circle({0.04f, -0.16f}, 0.15f, Hex(0xE0A800));
            CoinFace(p.detail(), {0.04f, -0.16f}, 0.15f);
            return p.Build();
        }
        case IconKind::Diamond: {
            Painter p;
            p.Polygon({{0, -0.42f}, {0.44f, 0.12f}, {0.24f, 0.36f}, {-0.24f, 0.36f}, {-0.44f, 0.12f}},
                      Hex(0x4DD0E1));
            // The lighter top repeats the gem's upper four corners, so both share their edges
            // above y 0.12.
            p.detail().Polygon({{-0.44f, 0.12f}, {0.44f, 0.12f}, {0.24f, 0.36f}, {-0.24f, 0.36f}},
                               Hex(0xB2EBF2));
            p.detail().Triangle({-0.14f, 0.12f}, {0.14f, 0.12f}, {0, -0.42f}, Hex(0x80DEEA));
            p.detail().Triangle({-0.2f, 0.30f}, {-0.08f, 0.30f}, {-0.16f, 0.18f}, Hex(0xFFFFFF, 0.9f));
            return p.Build();
        }
        case IconKind::Key: {
            // A darker gold replaces the ink as outline.
            Painter p(Hex(0xB07C00));
            p.Box({-0.06f, 0.02f, 0.50f, 0.13f}, 0.04f, Hex(0xFFC83D));
            p.Box({0.26f, -0.16f, 0.08f, 0.22f}, 0.02f, Hex(0xFFC83D));
            p.Box({0.38f, -0.10f, 0.07f, 0.16f}, 0.02f, Hex(0xFFC83D));
            // The bow reaches x 0 and so overlaps the stem, which begins at -0.06. The stem's
            // outline begins at -0.11, clear of the hole, which ends at -0.13.
            p.Ring({-0.22f, 0.08f}, 0.09f, 0.22f, Hex(0xFFC83D));
            p.detail().Ellipse({-0.30f, 0.16f}, 0.04f, 0.06f, Hex(0xFFFFFF, 0.8f));
            return p.Build();
        }
        case IconKind::Skip: {
            Painter p;
            p.Polygon({{-0.42f, 0.30f}, {-0.42f, -0.30f}, {-0.04f, 0}}, Hex(0xFF9F1C));
            p.Polygon({{-0.06f, 0.30f}, {-0.06f, -0.30f}, {0.30f, 0}}, Hex(0xFF9F1C));
            p.Box({0.30f, -0.30f, 0.11f, 0.60f}, 0.03f, Hex(0xFF9F1C));
            return p.Build();
        }
        case IconKind::Rally: {
            Painter p;
            // The side figures go first, because the middle one overlaps each of them by 0.08.
            for (const auto& [x, col] : {std::pair{-0.24f, Hex(0x3DC1D3)}, {0.24f, Hex(0xFFB400)}}) {
                p.Box({x - 0.14f, -0.36f, 0.28f, 0.34f}, 0.12f, col);
                p.Circle({x, 0.12f}, 0.11f, col);
            }
            p.Box({-0.18f, -0.44f, 0.36f, 0.38f}, 0.15f, Hex(0xFF5A5F));
            p.Circle({0, 0.06f}, 0.14f, Hex(0xFF5A5F));
            for (const float x : {-0.05f, 0.05f}) p.detail().Circle({x, 0.08f}, 0.035f, Hex(0xFFFFFF));
            return p.Build();
        }
        case IconKind::Hint: {
            Painter p;
            p.Box({-0.13f, -0.44f, 0.26f, 0.18f}, 0.05f, Hex(0xB0BEC5));
            p.Polygon({{-0.16f, -0.12f}, {0.16f, -0.12f}, {0.12f, -0.28f}, {-0.12f, -0.28f}}, Hex(0xFFC83D));
            // The bulb's lower edge at -0.20 overlaps the neck, whose top is at -0.12, so the two
            // join without a gap. The filament must follow, or the bulb would hide it.
            p.Circle({0, 0.10f}, 0.30f, Hex(0xFFD23F));
            p.detail().RoundedRect({-0.13f, -0.36f, 0.26f, 0.03f}, 0.01f, Hex(0x78909C));
            p.detail().Ellipse({-0.11f, 0.18f}, 0.07f, 0.11f, Hex(0xFFFFFF, 0.9f));
            p.detail().Stroke({{-0.06f, -0.12f}, {-0.04f, 0.04f}, {0.04f, 0.04f}, {0.06f, -0.12f}}, 0.03f,
                              Hex(0xE0A800));
            return p.Build();
        }
        case IconKind::Lock: {
            Painter p;
            // The path climbs the right leg, follows the half circle to the left side and comes
            // down again. Both legs end at y 0, below the body's top at 0.06, so the body drawn
            // next hides the ends.
            std::vector<Vector2> shackle{{0.20f, 0.0f}};
            for (const Vector2& v : Arc({0, 0.14f}, 0.20f, 0, Mathf::PI)) shackle.push_back(v);
            shackle.push_back({-0.20f, 0.0f});
            p.Stroke(shackle, 0.10f, Hex(0xB0BEC5));
            p.Box({-0.32f, -0.42f, 0.64f, 0.48f}, 0.08f, Hex(0xFFC83D));
            p.detail().Circle({0, -0.12f}, 0.07f, kInk);
            p.detail().Polygon({{-0.04f, -0.14f}, {0.04f, -0.14f}, {0.06f, -0.30f}, {-0.06f, -0.30f}}, kInk);
            return p.Build();
        }
        case IconKind::Chest: {
            Painter p;
            p.Box({-0.44f, -0.38f, 0.88f, 0.46f}, 0.06f, Hex(0xC98A4B));
            p.Box({-0.44f, 0.04f, 0.88f, 0.32f}, 0.14f, Hex(0xB8763A));
            ShapeMesh& d = p.detail();
            // Covers the seam where lid and base overlap, between 0.04 and 0.08.
            d.RoundedRect({-0.44f, 0.03f, 0.88f, 0.04f}, 0, Hex(0x8A5A2B));
            // These are left edges: the straps span -0.32 to -0.24 and 0.24 to 0.32, so they are
            // symmetric.
            for (const float x : {-0.32f, 0.24f})
                d.RoundedRect({x, -0.38f, 0.08f, 0.74f}, 0.02f, Hex(0xFFC83D));
            d.RoundedRect({-0.09f, -0.06f, 0.18f, 0.20f}, 0.04f, Hex(0xFFD23F));
            d.Circle({0, 0.03f}, 0.035f, kInk);
            return p.Build();
        }
        case IconKind::Gear: {
            Painter p;
            std::vector<Vector2> teeth;
            for (int i = 0; i < 8; ++i) {
                const float a = Mathf::PI * static_cast<float>(i) / 4.0f;
                // Each tooth is turned by the angle it sits at, so it points outwards. It spans
                // 0.27 to 0.45 from the centre, and the disc of radius 0.33 drawn afterwards hides
                // its inner end.
                p.Polygon(RotatedBox({0.36f * std::cos(a), 0.36f * std::sin(a)}, 0.09f, 0.09f, a),
                          Hex(0xECEFF1));
            }
            p.Circle({0, 0}, 0.33f, Hex(0xECEFF1));
            p.detail().Ring({0, 0}, 0.12f, 0.2f, Hex(0xB0BEC5));
            p.detail().Circle({0, 0}, 0.12f, Hex(0x546E7A));
            return p.Build();
        }
        case IconKind::Shop: {
            Painter p;
            // The handle goes first, so the bag, whose top is at 0.16, covers its ends at 0.14.
            p.Stroke(Arc({0, 0.14f}, 0.17f, 0, Mathf::PI), 0.07f, Hex(0xC2185B));
            p.Polygon({{-0.36f, 0.16f}, {0.36f, 0.16f}, {0.42f, -0.42f}, {-0.42f, -0.42f}}, Hex(0xFF7AC6));
            // Fanned straight into the colour layer, as Star would add an outline as well.
            Painter::Fan(p.detail(), {0, -0.12f}, Painter::StarPoints({0, -0.12f}, 0.17f, 0.075f, 5),
                         Hex(0xFFFFFF));
            return p.Build();
        }
        case IconKind::Quest: {
            Painter p;
            p.Box({-0.34f, -0.44f, 0.68f, 0.82f}, 0.08f, Hex(0xF2D49B));
            p.Box({-0.14f, 0.30f, 0.28f, 0.14f}, 0.04f, Hex(0x8A5A2B));
            ShapeMesh& d = p.detail();
            for (const float y : {0.10f, -0.18f}) {
                // The tick starts at the row's height, dips by 0.07 and rises to 0.07 above it;
                // the bar beside it is centred on the same height.
                d.Stroke({{-0.24f, y}, {-0.17f, y - 0.07f}, {-0.06f, y + 0.07f}}, 0.05f, Hex(0x43C15B));
                d.RoundedRect({0.0f, y - 0.03f, 0.24f, 0.06f}, 0.03f, Hex(0x8A5A2B));
            }
            return p.Build();
        }
        case IconKind::Gift: {
            Painter p;
            // The loops come before the lid, which covers their lowest 0.02, and they touch at x
            // 0, where the knot is drawn last.
            p.Ellipse({-0.15f, 0.30f}, 0.15f, 0.10f, Hex(0xFFD23F));
            p.Ellipse({0.15f, 0.30f}, 0.15f, 0.10f, Hex(0xFFD23F));
            p.Box({-0.38f, -0.44f, 0.76f, 0.50f}, 0.05f, Hex(0xFF5A5F));
            p.Box({-0.44f, 0.04f, 0.88f, 0.18f}, 0.05f, Hex(0xFF7A7F));
            // Runs from the bottom of the box to the top of the lid at 0.22, so one strip crosses
            // both.
            p.detail().RoundedRect({-0.07f, -0.44f, 0.14f, 0.66f}, 0, Hex(0xFFD23F));
            p.detail().Circle({0, 0.28f}, 0.07f, Hex(0xE0A800));
            return p.Build();
        }
        case IconKind::Close: {
            Painter p;
            p.Stroke({{-0.28f, -0.28f}, {0.28f, 0.28f}}, 0.16f, Hex(0xFFFFFF));
            p.Stroke({{-0.28f, 0.28f}, {0.28f, -0.28f}}, 0.16f, Hex(0xFFFFFF));
            return p.Build();
        }
        case IconKind::Play: {
            Painter p;
            p.Polygon({{-0.26f, 0.38f}, {-0.26f, -0.38f}, {0.38f, 0}}, Hex(0xFFFFFF));
            return p.Build();
        }
        case IconKind::Check: {
            Painter p;
            p.Stroke({{-0.32f, 0.02f}, {-0.1f, -0.22f}, {0.32f, 0.26f}}, 0.16f, Hex(0x43C15B));
            return p.Build();
        }
        case IconKind::Star: {
            Painter p;
            p.Star({0, -0.02f}, 0.46f, 0.2f, Hex(0xFFD23F));
            return p.Build();
        }
        case IconKind::LeagueBronze: {
            Painter p;
            p.Polygon(ShieldPoints(0.38f, 0.44f, -0.06f, -0.44f), Hex(0xCD7F3F));
            p.detail().Polygon(ShieldPoints(0.28f, 0.35f, -0.04f, -0.36f), Hex(0xE39A5B));
            p.Polygon(Chevron(0.24f, 0.12f, 0.16f, 0.13f), Hex(0xFFF1E0));
            return p.Build();
        }
        case IconKind::LeagueSilver: {
            Painter p;
            p.Polygon(ShieldPoints(0.38f, 0.44f, -0.06f, -0.44f), Hex(0x9AA5B8));
            p.detail().Polygon(ShieldPoints(0.28f, 0.35f, -0.04f, -0.36f), Hex(0xC7CFDB));
            p.Polygon(Chevron(0.24f, 0.26f, 0.15f, 0.11f), Hex(0xFFFFFF));
            p.Polygon(Chevron(0.24f, 0.02f, 0.15f, 0.11f), Hex(0xFFFFFF));
            return p.Build();
        }
        case IconKind::LeagueGold: {
            Painter p;
            // The ribbons are drawn before the medal, which hides their upper ends. The middle
            // point of the lower edge is higher than its neighbours and cuts a notch.
            p.Polygon({{-0.3f, -0.05f}, {-0.12f, -0.1f}, {-0.2f, -0.44f}, {-0.3f, -0.38f}, {-0.4f, -0.4f}},
                      Hex(0xF2545B));
            p.Polygon({{0.3f, -0.05f}, {0.12f, -0.1f}, {0.2f, -0.44f}, {0.3f, -0.38f}, {0.4f, -0.4f}},
                      Hex(0x3D8BFD));
            p.Circle({0, 0.1f}, 0.36f, Hex(0xFFD23F));
            p.detail().Ring({0, 0.1f}, 0.27f, 0.31f, Hex(0xE0A800));
            p.Star({0, 0.1f}, 0.2f, 0.09f, Hex(0xFFF3C4));
            return p.Build();
        }
        case IconKind::LeaguePlatinum: {
            Painter p;
            p.Polygon(RegularPolygon({0, 0}, 0.44f, 6, 0.5f * Mathf::PI), Hex(0x8FD3D9));
            p.detail().Polygon(RegularPolygon({0, 0}, 0.36f, 6, 0.5f * Mathf::PI), Hex(0xD8F3F5));
            p.Star({0, -0.01f}, 0.26f, 0.11f, Hex(0x5BB8C2));
            return p.Build();
        }
        case IconKind::LeagueDiamond: {
            Painter p;
            // The wings go in before the gem so that it covers their upper inner corners: at y
            // 0.14 the gem reaches about 0.25 to each side, past their 0.16.
            p.Polygon({{-0.16f, 0.14f}, {-0.46f, 0.3f}, {-0.42f, 0.06f}, {-0.46f, -0.06f}, {-0.2f, -0.08f}},
                      Hex(0xFFFFFF));
            p.Polygon({{0.16f, 0.14f}, {0.46f, 0.3f}, {0.42f, 0.06f}, {0.46f, -0.06f}, {0.2f, -0.08f}},
                      Hex(0xFFFFFF));
            p.Polygon({{-0.28f, 0.2f}, {-0.14f, 0.38f}, {0.14f, 0.38f}, {0.28f, 0.2f}, {0, -0.44f}},
                      Hex(0x4DD0E1));
            p.detail().Polygon({{-0.28f, 0.2f}, {0.28f, 0.2f}, {0, -0.44f}}, Hex(0x26A9BC));
            p.detail().Polygon({{-0.1f, 0.2f}, {0.1f, 0.2f}, {0, -0.3f}}, Hex(0x8BE6F0));
            return p.Build();
        }
        case IconKind::LeagueMaster: {
            Painter p;
            p.Polygon({{-0.42f, -0.3f},
                       {-0.42f, 0.26f},
                       {-0.22f, 0.02f},
                       {0, 0.36f},
                       {0.22f, 0.02f},
                       {0.42f, 0.26f},
                       {0.42f, -0.3f}},
                      Hex(0xB57BFF));
            // The band's top at -0.28 overlaps the crown's base at -0.30, which joins the two.
            p.Box({-0.44f, -0.44f, 0.88f, 0.16f}, 0.04f, Hex(0x8A4FE0));
            p.Circle({-0.42f, 0.3f}, 0.06f, Hex(0xFFD23F));
            p.Circle({0, 0.4f}, 0.06f, Hex(0xFFD23F));
            p.Circle({0.42f, 0.3f}, 0.06f, Hex(0xFFD23F));
            p.detail().Circle({0, -0.08f}, 0.08f, Hex(0xF2545B));
            return p.Build();
        }
        case IconKind::Plus: {
            Painter p;
            // The bars have one colour and their outlines lie below both, so no line shows where
            // they cross.
            p.Box({-0.36f, -0.09f, 0.72f, 0.18f}, 0.05f, Hex(0xFFFFFF));
            p.Box({-0.09f, -0.36f, 0.18f, 0.72f}, 0.05f, Hex(0xFFFFFF));
            return p.Build();
        }
    }
    // Reached when kind matches no case; the caller gets an empty mesh.
    return {};
}

// Indexed by the enum's value, not by the order of the cases in Build. When adding a kind, put its
// name at the same position: a missing entry leaves a null pointer at the end, which FromName
// would then compare with.
constexpr std::array<const char*, static_cast<size_t>(IconKind::Count)> kNames = {
    "none",           "coin",         "money",         "purse",         "diamond",     "key",
    "skip",           "rally",        "hint",          "lock",          "chest",       "gear",
    "shop",           "quest",        "gift",          "close",         "play",        "check",
    "star",           "plus",         "league_bronze", "league_silver", "league_gold", "league_platinum",
    "league_diamond", "league_master"};
}  // namespace

const ShapeMesh& IconShapes::Mesh(IconKind kind) {
    // Initialised once, on the first call, even if several threads arrive together. The returned
    // references stay valid until the program's statics are destroyed.
    static const std::array<ShapeMesh, static_cast<size_t>(IconKind::Count)> meshes = [] {
        std::array<ShapeMesh, static_cast<size_t>(IconKind::Count)> all;
        for (size_t i = 0; i < all.size(); ++i) all[i] = Build(static_cast<IconKind>(i));
        return all;
    }();
    const auto i = static_cast<size_t>(kind);
    // An out-of-range kind gets entry 0. A negative value becomes a huge size_t in the cast, so
    // this one test covers it too.
    return i < meshes.size() ? meshes[i] : meshes[0];
}

const char* IconShapes::Name(IconKind kind) {
    const auto i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

// Needs an exact match, capitals included. The search skips entry 0, since "none" and unknown
// names both end at None.
IconKind IconShapes::FromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<IconKind>(i);
    return IconKind::None;
}
