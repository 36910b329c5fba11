#include "tools/artwork/numbered_notation.h"

#include <cctype>
#include <sstream>

namespace kestrin::artwork {
namespace {

// Semitones above the tonic of the major scale's degrees 1..7.
constexpr int kDegreeSemitones[] = {0, 2, 4, 5, 7, 9, 11};

struct Token {
    int key = -1;
    int length = 1;
};

bool ReadToken(const std::string& word, int tonicKey, Token& token) {
    std::size_t at = 0;
    if (word.empty() || word[0] < '0' || word[0] > '7') return false;
    const int degree = word[at++] - '0';
    int octave = 0;
    while (at < word.size() && (word[at] == '\'' || word[at] == ',')) {
        octave += word[at++] == '\'' ? 1 : -1;
    }
    token.key = degree == 0 ? -1 : tonicKey + kDegreeSemitones[degree - 1] + 12 * octave;
    token.length = 1;
    if (at == word.size()) return true;
    if (word[at] != ':' || at + 1 == word.size()) return false;
    token.length = 0;
    for (++at; at < word.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(word[at]))) return false;
        token.length = token.length * 10 + (word[at] - '0');
    }
    return token.length > 0;
}

}  // namespace

std::vector<ScoreNote> ReadNumberedNotation(std::string_view text, int tonicKey, int eighthsPerBar,
                                            std::string& error) {
    std::vector<ScoreNote> notes;
    std::istringstream words{std::string(text)};
    std::string word;
    int now = 0;
    int barStart = 0;
    int bar = 1;
    while (words >> word) {
        if (word == "|") {
            if (now - barStart != eighthsPerBar) {
                error = "bar " + std::to_string(bar) + " lasts " + std::to_string(now - barStart) +
                        " eighths";
                return {};
            }
            barStart = now;
            ++bar;
            continue;
        }
        if (word == "-") {  // holds the note on for one more beat, also over a bar line
            if (notes.empty()) {
                error = "a hold with nothing to hold";
                return {};
            }
            notes.back().length += 2;
            now += 2;
            continue;
        }
        Token token;
        if (!ReadToken(word, tonicKey, token)) {
            error = "bar " + std::to_string(bar) + ": cannot read \"" + word + "\"";
            return {};
        }
        notes.push_back({token.key, now, token.length});
        now += token.length;
    }
    if (now != barStart) {
        error = "the last bar has no closing bar line";
        return {};
    }
    return notes;
}

}  // namespace kestrin::artwork
