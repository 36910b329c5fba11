// A fresh folder of its own for a test that writes files, removed afterwards;
// optionally made the current folder for the test's length, since the game
// reads its files by bare name.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kestrin::testing {

class ScratchFolder {
  public:
    explicit ScratchFolder(bool enter = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
        if (enter) {
            previous = std::filesystem::current_path();
            std::filesystem::current_path(folder);
        }
    }
    ~ScratchFolder() {
        if (!previous.empty()) std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path Path(const std::string& name) const { return folder / name; }

    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const auto path = Path(name);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path;
    }

  private:
    std::filesystem::path folder;
    std::filesystem::path previous;
};

}  // namespace kestrin::testing
