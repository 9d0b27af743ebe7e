// Checks where a frame's interface boxes went (splashway --layout): every
// label inside its box and its panel, nothing off the screen or under the
// banner, and no two boxes of one screen overlapping unless one holds the
// other, decorates a panel under it or stamps an icon over a picture; and no
// two names over racers fully shown over each other. With --min-text, every
// label's letters stand at least that many pixels tall.
//   layout_check [--min-text PIXELS] FILE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Inside(const Rect& o, float slack) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack &&
               y + h <= o.y + o.h + slack;
    }
    bool Overlaps(const Rect& o, float slack) const {
        return std::min(x + w, o.x + o.w) - std::max(x, o.x) > slack &&
               std::min(y + h, o.y + o.h) - std::max(y, o.y) > slack;
    }
};

struct Box {
    int id = 0, parent = -1, layer = 0;
    std::string kind;
    int opaque = 0, button = 0;
    Rect box, drawn;
    std::string label;
    const Rect& Shape() const { return kind == "text" ? drawn : box; }
};

constexpr float kSlack = 1.5f;

}  // namespace

int main(int argc, char** argv) {
    float minText = 0.0f;
    if (argc == 4 && std::string(argv[1]) == "--min-text") {
        minText = std::strtof(argv[2], nullptr);
        argv += 2;
        argc -= 2;
    }
    if (argc != 2 || minText < 0.0f) {
        std::fprintf(stderr, "usage: layout_check [--min-text PIXELS] FILE\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "layout_check: cannot read %s\n", argv[1]);
        return 1;
    }
    Rect screen, banner;
    std::set<int> shared;
    std::vector<Box> boxes;
    std::vector<std::pair<Rect, float>> tags;  // and how far each shows
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        std::string what;
        s >> what;
        if (what == "screen") {
            s >> screen.w >> screen.h;
        } else if (what == "banner") {
            s >> banner.x >> banner.y >> banner.w >> banner.h;
        } else if (what == "shared") {
            int layer = 0;
            s >> layer;
            shared.insert(layer);
        } else if (what == "tag") {
            Rect r;
            float opacity = 0;
            s >> r.x >> r.y >> r.w >> r.h >> opacity;
            tags.push_back({r, opacity});
        } else if (what == "box") {
            Box b;
            s >> b.id >> b.parent >> b.layer >> b.kind >> b.opaque >> b.button >> b.box.x >> b.box.y >>
                b.box.w >> b.box.h >> b.drawn.x >> b.drawn.y >> b.drawn.w >> b.drawn.h;
            std::getline(s, b.label);
            boxes.push_back(b);
        }
    }
    if (screen.w <= 0 || boxes.empty()) {
        std::fprintf(stderr, "layout_check: %s holds no layout\n", argv[1]);
        return 1;
    }
    // A layer with an opaque backdrop covers whatever the canvas shares with its other screens.
    std::set<int> covering;
    for (const Box& b : boxes)
        if (b.kind == "backdrop" && b.opaque) covering.insert(b.layer);
    auto holds = [&](int outer, int inner) {
        for (int p = boxes[static_cast<size_t>(inner)].parent; p >= 0;
             p = boxes[static_cast<size_t>(p)].parent)
            if (p == outer) return true;
        return false;
    };
    int faults = 0;
    auto fault = [&](const std::string& what, const Box& a, const Box* b) {
        ++faults;
        std::fprintf(stderr, "layout_check: %s: %s%s%s\n", what.c_str(), a.label.c_str(), b ? "  /" : "",
                     b ? b->label.c_str() : "");
    };
    for (const Box& b : boxes) {
        if (b.kind == "backdrop") continue;
        if (!b.Shape().Inside(screen, kSlack)) fault("off the screen", b, nullptr);
        if (banner.h > 0 && b.Shape().Overlaps(banner, kSlack)) fault("under the banner", b, nullptr);
        if (b.kind == "text") {
            if (!b.drawn.Inside(b.box, kSlack)) fault("text outside its box", b, nullptr);
            if (b.drawn.h < minText) fault("text too small to read", b, nullptr);
            if (b.parent >= 0) {
                const Box& p = boxes[static_cast<size_t>(b.parent)];
                if (p.kind != "backdrop" && !b.drawn.Inside(p.box, kSlack))
                    fault("text outside its panel", b, &p);
            }
        }
    }
    // An icon stamped over a whole picture drawn before it (a lock over a locked tube), with its caption.
    auto stamped = [&](const Box& under, const Box& over) {
        const Box& stamp =
            over.kind == "text" && over.parent >= 0 ? boxes[static_cast<size_t>(over.parent)] : over;
        return under.kind != "text" && stamp.kind == "icon" && under.Shape().Inside(stamp.Shape(), kSlack);
    };
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            if (a.kind == "backdrop" || b.kind == "backdrop") continue;
            const bool together = a.layer == b.layer || (shared.count(a.layer) && !covering.count(b.layer)) ||
                                  (shared.count(b.layer) && !covering.count(a.layer));
            if (!together || holds(a.id, b.id) || holds(b.id, a.id)) continue;
            if (!a.Shape().Overlaps(b.Shape(), kSlack)) continue;
            // A picture or label laid wholly on a panel drawn before it is decoration, not a clash.
            if (a.kind != "text" && b.Shape().Inside(a.Shape(), kSlack)) continue;
            if (stamped(a, b)) continue;
            fault("overlapping boxes", a, &b);
        }
    // One of two names that meet fades out: both shown whole means neither gave way.
    for (size_t i = 0; i < tags.size(); ++i)
        for (size_t j = i + 1; j < tags.size(); ++j)
            if (tags[i].second >= 1.0f && tags[j].second >= 1.0f &&
                tags[i].first.Overlaps(tags[j].first, 0.0f)) {
                ++faults;
                std::fprintf(stderr, "layout_check: names over racers cover each other\n");
            }
    std::printf("%s: %zu boxes, %zu names, %d faults\n", argv[1], boxes.size(), tags.size(), faults);
    return faults == 0 ? 0 : 1;
}
