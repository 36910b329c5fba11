// A second engine written plainly from the rules of movement, slow but easy to
// check by eye, against which the fast move generator, evaluation and search
// are compared. It works on Position copies and moves by trial with CanMove.
#pragma once

#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/engine_params.h"
#include "rules/position.h"

namespace kestrin::testing {

using RuleMove = std::tuple<int, int, int>;  // piece, file, rank

// Every move the rules allow the side to move, sorted; takesKing tells
// whether one of them lands on the opposing king.
std::vector<RuleMove> RuleMoves(const Position& position, bool& takesKing);

struct ReferenceTables {
    std::array<std::array<int, 32>, 32> map{};
    std::array<int, 32> cover{};
    std::array<int, 32> value{};
    std::array<int, 32> relation{};
    std::array<int, 32> guard{};
};

// The leaf score for the side to move, with the tables it was made from.
int32_t ReferenceEvaluate(const Position& position, const EngineParams& params,
                          ReferenceTables& tables);

// The negamax value of a move for the side that makes it, looking maxDepth
// plies ahead in all.
int32_t ReferenceSearch(const Position& position, const EngineParams& params, RuleMove move,
                        int maxDepth);

}  // namespace kestrin::testing
