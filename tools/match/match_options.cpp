#include "tools/match/match_options.h"

#include <charconv>
#include <functional>
#include <map>

namespace kestrin::match {

const char* const kMatchUsage =
    "usage: kestrin-match --player NAME=PLAYER --player NAME=PLAYER [--games N]\n"
    "         [--concurrency K] [--openings FILE.pgn|FILE.fen] [--rules simple|standard]\n"
    "         [--pgn OUT.pgn] [--max-plies P] [--seed S] [--tc SECONDS+INCREMENT]\n"
    "  PLAYER: grade:1..6 (our own engine, search depth in plies) or\n"
    "        engine:PROGRAM[,arg=ARGUMENT...][,OPTION=VALUE...][,movetime=MS|,depth=N|,nodes=N]\n";

namespace {

std::optional<long> ReadWhole(std::string_view text, long lowest) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadSeconds(const std::string& text) {
    std::size_t used = 0;
    try {
        const double value = std::stod(text, &used);
        if (used != text.size() || !(value >= 0) || value > 1e6) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<TimeControl> ReadTimeControl(const std::string& text) {
    const std::size_t plus = text.find('+');
    const std::optional<double> base = ReadSeconds(text.substr(0, plus));
    const std::optional<double> increment =
        plus == std::string::npos ? 0.0 : ReadSeconds(text.substr(plus + 1));
    if (!base || !increment || *base <= 0) return std::nullopt;
    return TimeControl{std::chrono::milliseconds(static_cast<int64_t>(*base * 1000)),
                       std::chrono::milliseconds(static_cast<int64_t>(*increment * 1000))};
}

using Reader = std::function<std::string(MatchOptions&, const std::string&)>;

Reader WholeInto(int MatchOptions::*field, long lowest, std::string what) {
    return [=](MatchOptions& options, const std::string& value) -> std::string {
        const std::optional<long> number = ReadWhole(value, lowest);
        if (!number || *number > 1000000)
            return what + " needs a whole number of at least " + std::to_string(lowest);
        options.*field = static_cast<int>(*number);
        return {};
    };
}

const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers = {
        {"--player",
         [](MatchOptions& options, const std::string& value) -> std::string {
             ChoiceResult choice = ReadPlayerChoice(value);
             if (!choice.choice) return "--player: " + choice.error;
             options.players.push_back(std::move(*choice.choice));
             return {};
         }},
        {"--games", WholeInto(&MatchOptions::games, 1, "--games")},
        {"--concurrency", WholeInto(&MatchOptions::concurrency, 1, "--concurrency")},
        {"--max-plies", WholeInto(&MatchOptions::maxPlies, 1, "--max-plies")},
        {"--openings",
         [](MatchOptions& options, const std::string& value) {
             options.openingsPath = value;
             return std::string();
         }},
        {"--pgn",
         [](MatchOptions& options, const std::string& value) {
             options.pgnPath = value;
             return std::string();
         }},
        {"--rules",
         [](MatchOptions& options, const std::string& value) -> std::string {
             if (value == "simple") {
                 options.rules = RulesChoice::Simple;
             } else if (value == "standard") {
                 options.rules = RulesChoice::Standard;
             } else {
                 return "--rules is simple or standard, not \"" + value + "\"";
             }
             return {};
         }},
        {"--seed",
         [](MatchOptions& options, const std::string& value) -> std::string {
             const std::optional<long> seed = ReadWhole(value, 0);
             if (!seed || *seed > 4294967295L) return "--seed needs a whole number";
             options.seed = static_cast<unsigned>(*seed);
             return {};
         }},
        {"--tc",
         [](MatchOptions& options, const std::string& value) -> std::string {
             options.clock = ReadTimeControl(value);
             if (!options.clock) return "--tc is SECONDS+INCREMENT, e.g. 60+0.5";
             return {};
         }},
    };
    return readers;
}

}  // namespace

OptionsResult ReadMatchOptions(const std::vector<std::string>& arguments) {
    MatchOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--help" || word == "-h") return {std::nullopt, kMatchUsage, true};
        const auto reader = Readers().find(word);
        if (reader == Readers().end()) return {std::nullopt, "unknown argument \"" + word + "\""};
        if (i + 1 == arguments.size()) return {std::nullopt, word + " needs a value"};
        if (std::string error = reader->second(options, arguments[++i]); !error.empty()) {
            return {std::nullopt, error};
        }
    }
    if (options.players.size() != 2) {
        return {std::nullopt, "give exactly two players with --player NAME=PLAYER"};
    }
    if (options.players[0].name == options.players[1].name) {
        return {std::nullopt, "the two players need different names"};
    }
    return {std::move(options), {}};
}

}  // namespace kestrin::match
