#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

namespace coilrun {

// The one folder a fuzzer may write in: made fresh under the temporary directory when the
// fuzzer starts, emptied before every input and made the current directory, so that each
// input meets the same files and bare names land nowhere else.
class FuzzFolder {
  public:
    explicit FuzzFolder(std::string_view name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("coilrun-" + std::string(name) + "-XXXXXX"))
                .string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = std::filesystem::absolute(pattern);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    // Empties the folder, enters it, and gives its absolute path.
    const std::filesystem::path& Reset() {
        std::filesystem::current_path(path_);
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove_all(entry.path());
        }
        return path_;
    }

    void Write(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) const {
        std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::abort();
        }
    }

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace coilrun
