#include "dungeon_map.hpp"

#include <algorithm>
#include <utility>

namespace demo {
namespace {

// Each room sits in its own block of the level; the space around it in the
// block is left for the corridors to its neighbours.
constexpr int blockWidth = 10;
constexpr int blockHeight = 7;
constexpr int minInnerWidth = 3;   // enough floor for one of each feature
constexpr int maxInnerWidth = blockWidth - 4;
constexpr int minInnerHeight = 1;
constexpr int maxInnerHeight = blockHeight - 4;

// splitmix64: tiny, and gives the same numbers with every compiler and
// library, which the standard distributions do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A number from low to high, both included.
    int between(int low, int high)
    {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }

private:
    std::uint64_t state_;
};

struct Room {
    int left, top, right, bottom;  // wall positions
};

class Canvas {
public:
    Canvas(int width, int height) : rows_(height, std::string(width, ' ')) {}

    char at(int x, int y) const { return rows_[y][x]; }
    void set(int x, int y, char c) { rows_[y][x] = c; }

    // Corridors never overwrite a room.
    void dig(int x, int y)
    {
        if (rows_[y][x] == ' ')
            rows_[y][x] = '#';
    }

    void digRow(int y, int x1, int x2)
    {
        if (x1 > x2)
            std::swap(x1, x2);
        for (int x = x1; x <= x2; ++x)
            dig(x, y);
    }

    void digColumn(int x, int y1, int y2)
    {
        if (y1 > y2)
            std::swap(y1, y2);
        for (int y = y1; y <= y2; ++y)
            dig(x, y);
    }

    std::vector<std::string> lines() &&
    {
        for (std::string& row : rows_) {
            const auto end = row.find_last_not_of(' ');
            row.erase(end == std::string::npos ? 0 : end + 1);
        }
        return std::move(rows_);
    }

private:
    std::vector<std::string> rows_;
};

Room placeRoom(Random& random, int blockX, int blockY, bool twisty)
{
    const int left0 = blockX * blockWidth + 1;
    const int top0 = blockY * blockHeight + 1;
    if (!twisty)  // every room alike, so all corridors run straight
        return {left0, top0, left0 + maxInnerWidth + 1, top0 + maxInnerHeight + 1};
    const int innerWidth = random.between(minInnerWidth, maxInnerWidth);
    const int innerHeight = random.between(minInnerHeight, maxInnerHeight);
    const int left = left0 + random.between(0, maxInnerWidth - innerWidth);
    const int top = top0 + random.between(0, maxInnerHeight - innerHeight);
    return {left, top, left + innerWidth + 1, top + innerHeight + 1};
}

void drawRoom(Canvas& canvas, const Room& room)
{
    for (int y = room.top; y <= room.bottom; ++y) {
        for (int x = room.left; x <= room.right; ++x) {
            char c = '.';
            if (y == room.top || y == room.bottom)
                c = '-';
            else if (x == room.left || x == room.right)
                c = '|';
            canvas.set(x, y, c);
        }
    }
}

// A door's position along a wall: random in a twisty level, the middle otherwise.
int doorPosition(Random& random, int wallStart, int wallEnd, bool twisty)
{
    return twisty ? random.between(wallStart + 1, wallEnd - 1) : (wallStart + wallEnd) / 2;
}

// Joins a room to its right-hand neighbour. The corridor turns once, at a
// column between the two rooms, so it never enters a third room.
void joinAcross(Canvas& canvas, Random& random, const Room& a, const Room& b, bool twisty)
{
    const int ya = doorPosition(random, a.top, a.bottom, twisty);
    const int yb = doorPosition(random, b.top, b.bottom, twisty);
    const int turn = twisty ? random.between(a.right + 1, b.left - 1) : a.right + 1;
    canvas.set(a.right, ya, '+');
    canvas.set(b.left, yb, '+');
    canvas.digRow(ya, a.right + 1, turn);
    canvas.digColumn(turn, ya, yb);
    canvas.digRow(yb, turn, b.left - 1);
}

// Joins a room to the one below it, turning once at a row between them.
void joinDown(Canvas& canvas, Random& random, const Room& a, const Room& b, bool twisty)
{
    const int xa = doorPosition(random, a.left, a.right, twisty);
    const int xb = doorPosition(random, b.left, b.right, twisty);
    const int turn = twisty ? random.between(a.bottom + 1, b.top - 1) : a.bottom + 1;
    canvas.set(xa, a.bottom, '+');
    canvas.set(xb, b.top, '+');
    canvas.digColumn(xa, a.bottom + 1, turn);
    canvas.digRow(turn, xa, xb);
    canvas.digColumn(xb, turn, b.top - 1);
}

struct Link {
    int from, to;  // room indices; 'to' is the right or lower neighbour
};

// A twisty level is a maze: a random depth-first spanning tree of the room
// grid, so the way between two rooms winds. A plain level joins every
// neighbour.
std::vector<Link> chooseLinks(Random& random, int cells, bool twisty)
{
    std::vector<Link> links;
    if (!twisty) {
        for (int y = 0; y < cells; ++y) {
            for (int x = 0; x < cells; ++x) {
                const int i = y * cells + x;
                if (x + 1 < cells)
                    links.push_back({i, i + 1});
                if (y + 1 < cells)
                    links.push_back({i, i + cells});
            }
        }
        return links;
    }
    std::vector<bool> visited(static_cast<std::size_t>(cells) * cells, false);
    std::vector<int> path{random.between(0, cells * cells - 1)};
    visited[path.back()] = true;
    while (!path.empty()) {
        const int i = path.back();
        const int x = i % cells;
        const int y = i / cells;
        int options[4];
        int count = 0;
        if (x > 0 && !visited[i - 1])
            options[count++] = i - 1;
        if (x + 1 < cells && !visited[i + 1])
            options[count++] = i + 1;
        if (y > 0 && !visited[i - cells])
            options[count++] = i - cells;
        if (y + 1 < cells && !visited[i + cells])
            options[count++] = i + cells;
        if (count == 0) {
            path.pop_back();
            continue;
        }
        const int next = options[random.between(0, count - 1)];
        visited[next] = true;
        links.push_back({std::min(i, next), std::max(i, next)});
        path.push_back(next);
    }
    return links;
}

enum class Feature : char { none = 0, treasure = '$', monster = 'M', clutter = '%' };

}  // namespace

std::uint64_t seedFromCellName(const std::string& cellName)
{
    // FNV-1a over the bytes of the name.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (unsigned char c : cellName) {
        hash ^= c;
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

std::vector<std::string> generateLevelMap(std::uint64_t seed, int level, const MapOptions& options)
{
    const int cells = options.cells;
    Random random(seed ^ (static_cast<std::uint64_t>(level) * 0xD6E8FEB86659FD93ULL));
    Canvas canvas(cells * blockWidth, cells * blockHeight);

    std::vector<Room> rooms;
    rooms.reserve(static_cast<std::size_t>(cells) * cells);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x)
            rooms.push_back(placeRoom(random, x, y, options.twisty));
    for (const Room& room : rooms)
        drawRoom(canvas, room);

    for (const Link& link : chooseLinks(random, cells, options.twisty)) {
        if (link.to == link.from + 1)
            joinAcross(canvas, random, rooms[link.from], rooms[link.to], options.twisty);
        else
            joinDown(canvas, random, rooms[link.from], rooms[link.to], options.twisty);
    }

    // Features are placed whatever the switches say and only left out when
    // drawn, so a switch removes its own kind and changes nothing else.
    struct Spot {
        int x, y;
        Feature feature;
    };
    std::vector<Spot> floor;
    for (const Room& room : rooms)
        for (int y = room.top + 1; y < room.bottom; ++y)
            for (int x = room.left + 1; x < room.right; ++x)
                floor.push_back({x, y, Feature::none});
    bool seen[3] = {false, false, false};
    const Feature kinds[3] = {Feature::treasure, Feature::monster, Feature::clutter};
    for (Spot& spot : floor) {
        const int roll = random.between(0, 99);
        if (roll < 15) {
            spot.feature = kinds[roll / 5];
            seen[roll / 5] = true;
        }
    }
    // Every level holds at least one of each kind; each room has room for three.
    for (int k = 0; k < 3; ++k) {
        if (seen[k])
            continue;
        std::vector<Spot*> free;
        for (Spot& spot : floor)
            if (spot.feature == Feature::none)
                free.push_back(&spot);
        if (!free.empty())
            free[random.between(0, static_cast<int>(free.size()) - 1)]->feature = kinds[k];
    }
    for (const Spot& spot : floor) {
        const bool shown = (spot.feature == Feature::treasure && options.treasure)
                           || (spot.feature == Feature::monster && options.monsters)
                           || (spot.feature == Feature::clutter && options.clutter);
        if (shown)
            canvas.set(spot.x, spot.y, static_cast<char>(spot.feature));
    }
    return std::move(canvas).lines();
}

}  // namespace demo
