#include "rules/movement.h"

#include <cstdlib>

namespace kestrin {

namespace {

bool OnBoard(int file, int rank) { return file >= 1 && file <= 9 && rank >= 1 && rank <= 10; }

bool InPalace(int file, int rank, bool red) {
    if (file < 4 || file > 6) return false;
    return red ? rank >= 8 : rank <= 3;
}

bool IsAdvisorSquare(int file, int rank, bool red) {
    int homeRank = red ? 10 : 1;
    int innerRank = red ? 8 : 3;
    bool corner = (file == 4 || file == 6) && (rank == homeRank || rank == innerRank);
    bool centre = file == 5 && rank == (red ? 9 : 2);
    return corner || centre;
}

bool IsElephantSquare(int file, int rank, bool red) {
    // Red's seven squares; Black's are the same mirrored across the river.
    if (!red) rank = 11 - rank;
    switch (rank) {
        case 6: return file == 3 || file == 7;
        case 8: return file == 1 || file == 5 || file == 9;
        case 10: return file == 3 || file == 7;
        default: return false;
    }
}

bool IsPawnSquare(int file, int rank, bool red) {
    // Black's ranks mirror Red's: a pawn never stands behind its starting rank,
    // and before the river it stands only on the odd files.
    if (!red) rank = 11 - rank;
    if (rank <= 5) return true;
    if (rank <= 7) return file % 2 == 1;
    return false;
}

// Walks the king's own file towards the other king; true if the first piece met is it.
bool KingsFace(const BoardGrid& grid, int file, int fromRank, int step, int otherKing) {
    for (int rank = fromRank + step; rank >= 1 && rank <= 10; rank += step) {
        int occupant = grid[Cell(file, rank)];
        if (occupant != kNoPiece) return occupant == otherKing;
    }
    return false;
}

// Number of occupied squares strictly between two squares on one file or rank.
int PiecesBetween(const BoardGrid& grid, int fromFile, int fromRank, int toFile, int toRank) {
    int stepFile = (toFile > fromFile) - (toFile < fromFile);
    int stepRank = (toRank > fromRank) - (toRank < fromRank);
    int count = 0;
    for (int f = fromFile + stepFile, r = fromRank + stepRank; f != toFile || r != toRank;
         f += stepFile, r += stepRank) {
        if (grid[Cell(f, r)] != kNoPiece) ++count;
    }
    return count;
}

bool HorseLegFree(const BoardGrid& grid, int fromFile, int fromRank, int df, int dr) {
    int legFile = fromFile;
    int legRank = fromRank;
    if (df == 2)
        legFile = fromFile + 1;
    else if (df == -2)
        legFile = fromFile - 1;
    else if (dr == 2)
        legRank = fromRank + 1;
    else
        legRank = fromRank - 1;
    return grid[Cell(legFile, legRank)] == kNoPiece;
}

}  // namespace

int IsSquareAllowed(PieceKind kind, int file, int rank) {
    if (!OnBoard(file, rank) || kind < 0 || kind > 13) return 0;
    bool red = kind < 7;
    switch (kind % 7) {
        case 0: return InPalace(file, rank, red);
        case 1: return IsAdvisorSquare(file, rank, red);
        case 2: return IsElephantSquare(file, rank, red);
        case 6: return IsPawnSquare(file, rank, red);
        default: return 1;  // horse, rook and cannon may stand anywhere
    }
}

int CanMove(const BoardGrid& grid, int piece, int fromFile, int fromRank, int toFile, int toRank) {
    if (piece < 0 || piece > 31 || !OnBoard(fromFile, fromRank)) return 0;
    const int kind = kindOf[piece];

    if (!IsSquareAllowed(kind, toFile, toRank)) {
        // The one way out of the palace: taking the other king face to face.
        if (kind == 0) {
            return OnBoard(toFile, toRank) && grid[Cell(toFile, toRank)] == kBlackKing &&
                   KingsFace(grid, fromFile, fromRank, -1, kBlackKing);
        }
        if (kind == 7) {
            return OnBoard(toFile, toRank) && grid[Cell(toFile, toRank)] == kRedKing &&
                   KingsFace(grid, fromFile, fromRank, +1, kRedKing);
        }
        return 0;
    }

    const int target = grid[Cell(toFile, toRank)];
    if (target != kNoPiece && sideOf[target] == sideOf[piece]) return 0;

    const int df = toFile - fromFile;
    const int dr = toRank - fromRank;
    const int adf = std::abs(df);
    const int adr = std::abs(dr);

    switch (kind % 7) {
        case 0: return adf + adr <= 1;
        case 1: return adf <= 1 && adr <= 1;
        case 2:
            return adf == 2 && adr == 2 &&
                   grid[Cell((fromFile + toFile) / 2, (fromRank + toRank) / 2)] == kNoPiece;
        case 3: {
            bool step = (adf == 1 && adr == 2) || (adf == 2 && adr == 1);
            return step && HorseLegFree(grid, fromFile, fromRank, df, dr);
        }
        case 4:
            if (df != 0 && dr != 0) return 0;
            return PiecesBetween(grid, fromFile, fromRank, toFile, toRank) == 0;
        case 5: {
            if (df != 0 && dr != 0) return 0;
            int between = PiecesBetween(grid, fromFile, fromRank, toFile, toRank);
            return target == kNoPiece ? between == 0 : between == 1;
        }
        default:  // pawn
            if (kind == 6) return dr <= 0 && adf + (fromRank - toRank) <= 1;
            return dr >= 0 && adf + (toRank - fromRank) <= 1;
    }
}

}  // namespace kestrin
