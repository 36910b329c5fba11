#include "engine/pawn_zones.h"

namespace kestrin {

namespace {

using ZoneRow = std::array<int32_t, 11>;

// Red's rows by rank; Black's are the same mirrored across the river.
constexpr ZoneRow kNearEdge = {0, 2, 2, 3, 4, 4, 4, 3, 2, 2, 0};     // ranks 2 and 3
constexpr ZoneRow kMidway = {0, 1, 2, 3, 3, 3, 3, 3, 2, 1, 0};       // rank 4
constexpr ZoneRow kAcrossRiver = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};  // rank 5

constexpr ZoneRow RedRow(int rank) {
    switch (rank) {
        case 2:
        case 3: return kNearEdge;
        case 4: return kMidway;
        case 5: return kAcrossRiver;
        default: return ZoneRow{};
    }
}

constexpr PawnZoneGrid BuildZones() {
    PawnZoneGrid zones{};
    for (int rank = 0; rank < 12; ++rank) {
        zones[0][rank] = RedRow(rank);
        zones[1][rank] = RedRow(11 - rank);
    }
    return zones;
}

}  // namespace

const PawnZoneGrid PawnZoneTable = BuildZones();

}  // namespace kestrin
