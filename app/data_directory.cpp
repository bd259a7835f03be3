/*
 * Chooses, creates and checks the directory that holds the scores and saved worlds.
 * EnterDataDirectory changes the current directory of the whole process, so relative file names
 * from the caller have to be resolved before it runs. Failures come back as text, and an empty
 * optional means success.
 */
#include "data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "high_score_table.h"

namespace coilrun {

namespace fs = std::filesystem;

std::optional<fs::path> DesktopDataDirectory(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && fs::path(xdgDataHome).is_absolute()) {
        return fs::path(xdgDataHome) / "coilrun";
    }
    if (home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "coilrun";
    }
    return std::nullopt;
}

std::optional<std::string> EnterDataDirectory(const fs::path& directory) {
    std::error_code error;
    const fs::path absolute = fs::absolute(directory, error);
    if (error) {
        return error.message();
    }
    // The missing directories, outermost first: each is made 0700, as desktops make theirs.
    std::vector<fs::path> missing;
    // Walks up from the wanted directory to the first one that exists. The root is its own parent,
    // so the walk has to stop there explicitly.
    for (fs::path step = absolute.lexically_normal(); !fs::exists(step, error) && !error;
         step = step.parent_path()) {
        missing.insert(missing.begin(), step);
        if (step == step.root_path()) {
            break;
        }
    }
    for (const fs::path& step : missing) {
        // EEXIST is no failure: another process may have made the directory meanwhile. If a plain
        // file has that name, entering it fails below.
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) {
            const std::string reason = std::error_code(errno, std::generic_category()).message();
            return step == missing.back() ? reason : "cannot make " + step.string() + ": " + reason;
        }
    }
    fs::current_path(absolute, error);
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

std::optional<std::string> UnwritableReason(const fs::path& directory) {
    if (::access(directory.c_str(), W_OK | X_OK) != 0) {
        // Kept now because the calls below may overwrite errno, and the folder's reason is the one
        // reported.
        const int folderError = errno;
        const fs::path table = directory / kHighScoreFileName;
        struct stat status {};
        if (::stat(table.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(table.c_str(), W_OK) == 0) {
            return std::nullopt;
        }
        return std::error_code(folderError, std::generic_category()).message();
    }
    return std::nullopt;
}

}  // namespace coilrun
