#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace demo {

struct MapOptions {
    int cells = 1;  // rooms along each side of the square level
    bool treasure = true;
    bool monsters = true;
    bool clutter = true;
    bool twisty = true;
};

// The dungeon's seed depends on the cell name alone, so the same name always
// gives the same dungeon whatever the other arguments are.
std::uint64_t seedFromCellName(const std::string& cellName);

// The ASCII map of one level: rooms ('-' and '|' walls, '.' floor, '+' doors)
// joined by '#' corridors, with '$' treasure, 'M' monsters and '%' clutter.
// The same seed, level and options always give the same lines.
std::vector<std::string> generateLevelMap(std::uint64_t seed, int level, const MapOptions& options);

}  // namespace demo
