#include "game/safe_file.h"

namespace kestrin {

std::size_t StandardByteWriter(const void* data, std::size_t size, std::FILE* stream) {
    return std::fwrite(data, 1, size, stream);
}

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

int ReplaceFileContents(const std::string& path, const void* data, std::size_t size,
                        ByteWriter write) {
    const std::string temporary = TemporaryPathFor(path);
    std::FILE* stream = std::fopen(temporary.c_str(), "wb");
    if (!stream) return 0;

    bool written = write(data, size, stream) == size;
    written = std::fflush(stream) == 0 && written;
    written = std::fclose(stream) == 0 && written;

    // Only a complete file takes the old one's place; rename replaces it in one step.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return 0;
    }
    return 1;
}

}  // namespace kestrin
