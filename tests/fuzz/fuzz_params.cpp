// "chess.dat" may hold anything: the weights read from it are all in 0..1000
// or all back to their defaults, and the evaluation survives whatever it got.
#include <cstdint>
#include <cstdlib>

#include "engine/evaluation.h"
#include "engine/params_file.h"
#include "engine/search_state.h"
#include "tests/fuzz/fuzz_workdir.h"

using namespace kestrin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::EnterPrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WriteFile(kParamsFileName, data, size);
    EngineParams params;
    const int loaded = LoadParams(params);
    if (loaded == 1 && !ParamsValid(params)) std::abort();
    if (loaded == 0 && !(params == EngineParams{})) std::abort();

    SearchState state;
    LoadPosition(state, InitialPosition());
    EvaluateLeaf(state, params);
    return 0;
}
