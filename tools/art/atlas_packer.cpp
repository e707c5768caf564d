/*
 * Checks all items, turns each into a padded cell and then packs one group after another. For a
 * group, the page sizes are tried from small to large, each in a fresh bin, until one takes every
 * remaining cell. If none does, a full-size page takes what it can and the leftover cells go round
 * again. Inside a bin, each insert picks a free rectangle, puts the cell in its top-left corner
 * and cuts that area out of the free list.
 */
#include "tools/art/atlas_packer.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace art {
namespace {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Shared edges count as inside, so two equal rectangles contain each other; the pruning in Split
// has to handle that case.
bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Strict comparisons: rectangles that merely touch do not overlap, so a free area beside a placed
// cell stays whole.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// One page being filled: the free space kept as maximal free rectangles.
class MaxRectsBin {
public:
    MaxRectsBin(int width, int height) { mFree.push_back({0, 0, width, height}); }

    // Scores each free rectangle by its smaller leftover, then its larger one. A 20x10 cell leaves
    // 10 and 2 in a 30x12 space, and 2 and 30 in a 22x40 one; the short sides tie at 2, so the
    // first wins with 10 against 30. On a miss the free list is unchanged.
    std::optional<Rect> Insert(int w, int h) {
        const Rect* best = nullptr;
        int bestShort = 0;
        int bestLong = 0;
        for (const Rect& f : mFree) {
            if (w > f.w || h > f.h) {
                continue;
            }
            const int shortFit = std::min(f.w - w, f.h - h);
            const int longFit = std::max(f.w - w, f.h - h);
            // Ties go to the top-most, then left-most place, so the result never depends on the
            // order of the free list.
            const bool better =
                best == nullptr || shortFit < bestShort ||
                (shortFit == bestShort &&
                 (longFit < bestLong ||
                  (longFit == bestLong && (f.y < best->y || (f.y == best->y && f.x < best->x)))));
            if (better) {
                best = &f;
                bestShort = shortFit;
                bestLong = longFit;
            }
        }
        if (best == nullptr) {
            return std::nullopt;
        }
        // Copied before Split, which rebuilds mFree and leaves best dangling.
        const Rect placed{best->x, best->y, w, h};
        Split(placed);
        return placed;
    }

private:
    // Replaces each free rectangle the cell touches with up to four strips around it, each
    // spanning the full height or width. Placing 40x30 in the corner of a free 100x100 leaves
    // 60x100 on the right and 100x70 below, which overlap on purpose so that a later large cell
    // can use either.
    void Split(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : mFree) {
            if (!Overlaps(f, used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) {
                next.push_back({f.x, f.y, used.x - f.x, f.h});
            }
            if (used.x + used.w < f.x + f.w) {
                next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            }
            if (used.y > f.y) {
                next.push_back({f.x, f.y, f.w, used.y - f.y});
            }
            if (used.y + used.h < f.y + f.h) {
                next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
            }
        }
        // Drop rectangles inside others (keeping one of two equal ones).
        mFree.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j) {
                if (i != j && Contains(next[j], next[i])) {
                    const bool same = Contains(next[i], next[j]);
                    // Of two equal rectangles only the later is dropped; without the index test
                    // both would go and their space would be lost.
                    inside = !same || j < i;
                }
            }
            if (!inside) {
                mFree.push_back(next[i]);
            }
        }
    }

    // Entries may overlap each other, but none overlaps a placed cell.
    std::vector<Rect> mFree;
};

// The size includes extrusion and spacing. The item pointer refers to the caller's vector, which
// must stay unchanged during the pack.
struct Cell {
    const PackItem* item;
    int w;
    int h;
};

// Places as many cells as fit, in order; returns the positions (nullopt where a cell did not fit).
std::vector<std::optional<Rect>> Fill(const std::vector<Cell>& cells, int width, int height, int spacing,
                                      bool stopAtFirstMiss) {
    // The bin is larger by one spacing because the last cell's trailing gap may hang over the page
    // edge. With extrude and spacing both 2, a 60 pixel sprite makes a 66 pixel cell, which still
    // fits a 64 pixel page.
    MaxRectsBin bin(width + spacing, height + spacing);
    std::vector<std::optional<Rect>> placed;
    placed.reserve(cells.size());
    for (const Cell& cell : cells) {
        placed.push_back(bin.Insert(cell.w, cell.h));
        if (!placed.back() && stopAtFirstMiss) {
            break;
        }
    }
    return placed;
}

// Page sizes to try, smallest first: powers of two, width >= height >= width / 2.
std::vector<std::pair<int, int>> PageSizes(int maxSize) {
    std::vector<std::pair<int, int>> sizes;
    // A limit of 64 gives 32x16, 32x32, 64x32 and 64x64. Below 32 the list is empty and the caller
    // falls back to its full page.
    for (int w = 32; w <= maxSize; w *= 2) {
        for (int h = w / 2; h <= w; h *= 2) {
            sizes.emplace_back(w, h);
        }
    }
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long areaA = static_cast<long>(a.first) * a.second;
        const long areaB = static_cast<long>(b.first) * b.second;
        return areaA != areaB ? areaA < areaB : a.first < b.first;
    });
    return sizes;
}

}  // namespace

PackResult PackSprites(const std::vector<PackItem>& items, const PackOptions& options) {
    PackResult result;
    const int pad = 2 * options.extrude + options.spacing;
    std::set<std::string> names;
    std::map<std::string, std::vector<Cell>> groups;
    for (const PackItem& item : items) {
        if (item.width <= 0 || item.height <= 0) {
            result.error = "sprite '" + item.name + "' has no size";
            return result;
        }
        // Spacing is left out to match the enlarged bin. Passing this test means a cell fits an
        // empty full page, so each round of the loop below places at least one and the loop ends.
        if (item.width + 2 * options.extrude > options.maxSize ||
            item.height + 2 * options.extrude > options.maxSize) {
            result.error = "sprite '" + item.name + "' does not fit a page of " +
                           std::to_string(options.maxSize) + " pixels";
            return result;
        }
        if (!names.insert(item.name).second) {
            result.error = "sprite name '" + item.name + "' is used twice";
            return result;
        }
        groups[item.group].push_back({&item, item.width + pad, item.height + pad});
    }
    const std::vector<std::pair<int, int>> sizes = PageSizes(options.maxSize);
    std::vector<std::string> order;
    for (const std::string& g : options.groupOrder) {
        // Skips groups without items and repeated names, which would otherwise add empty rounds or
        // pack a group twice.
        if (groups.count(g) && std::find(order.begin(), order.end(), g) == order.end()) {
            order.push_back(g);
        }
    }
    for (const auto& [g, cells] : groups) {
        if (std::find(order.begin(), order.end(), g) == order.end()) {
            order.push_back(g);
        }
    }
    for (const std::string& group : order) {
        std::vector<Cell>& cells = groups[group];
        // Big cells go first, while large free areas remain. Names are unique by now, so the last
        // tie-break makes the order independent of the input order.
        std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
            const int bigA = std::max(a.w, a.h);
            const int bigB = std::max(b.w, b.h);
            if (bigA != bigB) {
                return bigA > bigB;
            }
            const int smallA = std::min(a.w, a.h);
            const int smallB = std::min(b.w, b.h);
            return smallA != smallB ? smallA > smallB : a.item->name < b.item->name;
        });
        std::vector<Cell> remaining = cells;
        while (!remaining.empty()) {
            long area = 0;
            int widest = 0;
            int tallest = 0;
            for (const Cell& c : remaining) {
                // Without the spacing this is a true lower bound on the page area, so the filter
                // below never rejects a size that would work.
                area += static_cast<long>(c.w - options.spacing) * (c.h - options.spacing);
                widest = std::max(widest, c.w - options.spacing);
                tallest = std::max(tallest, c.h - options.spacing);
            }
            // The smallest page that takes everything left; failing that a full page, filled greedily.
            int pageW = options.maxSize;
            int pageH = options.maxSize;
            std::vector<std::optional<Rect>> placed;
            bool all = false;
            for (const auto& [w, h] : sizes) {
                if (static_cast<long>(w) * h < area || w < widest || h < tallest) {
                    continue;
                }
                placed = Fill(remaining, w, h, options.spacing, true);
                // Both tests are needed: a miss on the very last cell still gives a full-length
                // list, ending in nullopt.
                if (placed.size() == remaining.size() &&
                    std::all_of(placed.begin(), placed.end(), [](const auto& p) { return p.has_value(); })) {
                    pageW = w;
                    pageH = h;
                    all = true;
                    break;
                }
            }
            if (!all) {
                // The last trial stopped early, so start afresh and carry on past misses, letting
                // smaller cells fill the gaps. This also gives one entry per cell, which the loop
                // below indexes.
                placed = Fill(remaining, pageW, pageH, options.spacing, false);
            }
            const int page = static_cast<int>(result.pages.size());
            result.pages.push_back({group, pageW, pageH});
            std::vector<Cell> left;
            for (size_t i = 0; i < remaining.size(); ++i) {
                if (!placed[i]) {
                    // Leftovers keep their sorted order, so the next page needs no new sort.
                    left.push_back(remaining[i]);
                    continue;
                }
                const PackItem& item = *remaining[i].item;
                result.sprites.push_back({item.name, page, placed[i]->x + options.extrude,
                                          placed[i]->y + options.extrude, item.width, item.height});
            }
            remaining = std::move(left);
        }
    }
    std::sort(result.sprites.begin(), result.sprites.end(),
              [](const PackedSprite& a, const PackedSprite& b) { return a.name < b.name; });
    return result;
}

}  // namespace art
