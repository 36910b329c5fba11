#include "tests/engine/engine_test_support.h"

#include <algorithm>
#include <cstdio>

namespace kestrin::testing {

std::filesystem::path CorpusFolder() { return KESTRIN_CORPUS_DIR; }

std::vector<CorpusPosition> LoadCorpus() {
    std::vector<CorpusPosition> corpus;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder() / "positions")) {
        if (entry.path().extension() != ".che") continue;
        CorpusPosition item{entry.path().filename().string(), Position{}};
        if (std::FILE* file = std::fopen(entry.path().c_str(), "rb")) {
            const std::size_t read = std::fread(&item.position, 1, sizeof(Position), file);
            std::fclose(file);
            if (read == sizeof(Position)) corpus.push_back(item);
        }
    }
    std::sort(corpus.begin(), corpus.end(),
              [](const CorpusPosition& a, const CorpusPosition& b) { return a.name < b.name; });
    return corpus;
}

}  // namespace kestrin::testing
