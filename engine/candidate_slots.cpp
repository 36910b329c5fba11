#include "engine/candidate_slots.h"

namespace kestrin {

namespace {

// One third as single precision holds it, so that a spread landing on the
// bound is decided alike on every machine.
constexpr float kOneThird = 0.33333334f;
constexpr float kCloseBound = 0.1f;

// An infinite or undefined spread (a mean of 0) is never close.
bool IsClose(float spread) { return -kCloseBound < spread && spread < kCloseBound; }

float ScoreOf(const CandidateSlots& slots, int slot) {
    return static_cast<float>(slots.scores[slot]);
}

}  // namespace

void CandidateSlots::Offer(Move move, int32_t score) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (score <= scores[slot]) continue;
        for (int later = kSlotCount - 1; later > slot; --later) {
            moves[later] = moves[later - 1];
            scores[later] = scores[later - 1];
        }
        moves[slot] = move;
        scores[slot] = score;
        return;
    }
}

float SpreadOfThree(const CandidateSlots& slots) {
    const float s0 = ScoreOf(slots, 0);
    const float s1 = ScoreOf(slots, 1);
    const float s2 = ScoreOf(slots, 2);
    return (s0 - s2) / ((s0 + s1 + s2) * kOneThird);
}

float SpreadOfTwo(const CandidateSlots& slots) {
    const float s0 = ScoreOf(slots, 0);
    const float s1 = ScoreOf(slots, 1);
    return (s0 - s1) / ((s0 + s1) * 0.5f);
}

int ChooseSlot(const CandidateSlots& slots, RandomChoice& random) {
    if (IsClose(SpreadOfThree(slots))) return random.RandomBelow(3);
    if (IsClose(SpreadOfTwo(slots))) return random.RandomBelow(2);
    return 0;
}

}  // namespace kestrin
