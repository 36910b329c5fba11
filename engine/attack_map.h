// Which squares every piece on the working board reaches, and which pieces,
// of either side, stand on them: the first pass of the leaf evaluation.
#pragma once

#include "engine/search_state.h"

namespace kestrin {

// A piece covers the squares it could move to if it might take any occupant,
// friend or foe (never a cannon's screen). Adds to coverCount and sets entries
// of attackMap, both of which must be zero on entry; changes nothing else.
void BuildAttackMap(SearchState& state);

}  // namespace kestrin
