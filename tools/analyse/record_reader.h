// Reads the position of a game record: the first 68 bytes of the file.
#pragma once

#include <string>

#include "rules/position.h"

namespace kestrin::analyse {

// Returns false with a message for the user when the file cannot be read,
// holds fewer than 68 bytes or is not a valid position.
bool ReadRecord(const std::string& path, Position& position, std::string& error);

}  // namespace kestrin::analyse
