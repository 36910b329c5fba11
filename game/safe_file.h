// Replacing a small file whole: the new content goes to a temporary file beside
// the target, which is renamed over the target only once it is completely
// written, so a failed or interrupted save leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace kestrin {

// Writes size bytes to an open stream and returns how many were written, as
// std::fwrite does. Tests pass their own to make a write fail part of the way.
using ByteWriter = std::size_t (*)(const void* data, std::size_t size, std::FILE* stream);

std::size_t StandardByteWriter(const void* data, std::size_t size, std::FILE* stream);

// The temporary file that ReplaceFileContents writes before renaming it.
std::string TemporaryPathFor(const std::string& path);

// 1 if the file at path now holds exactly the given bytes, 0 if it could not be
// written (the file at path is then untouched and no temporary is left behind).
int ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                        ByteWriter write = StandardByteWriter);

}  // namespace kestrin
