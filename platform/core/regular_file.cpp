/*
 * Reads a whole regular file into a string within a byte limit, or returns a problem that can be
 * put into words. The path's type is checked before the open, then type and size are checked on
 * the open descriptor. Reading goes on to end of file instead of relying on that size.
 */
#include "platform/core/regular_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// Takes the reason from errno, so call it before anything else can overwrite that.
FileProblem unreadable() { return {FileProblem::Kind::Unreadable, std::strerror(errno)}; }

}  // namespace

std::string FileProblem::describe(std::size_t maxBytes) const {
    switch (kind) {
        case Kind::NotRegular: return "not a regular file (" + detail + ")";
        case Kind::TooLarge: return "larger than " + std::to_string(maxBytes) + " bytes";
        case Kind::Unreadable: break;
    }
    return "cannot be read (" + detail + ")";
}

std::optional<FileProblem> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& text) {
    text.clear();
    // Look first, and open without blocking so that a swap between the look and the open cannot hang.
    struct stat st {};
    // A failed stat falls through, leaving the open to report the reason.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return FileProblem{FileProblem::Kind::NotRegular, kindOf(st.st_mode)};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return unreadable();
    std::optional<FileProblem> problem;
    if (::fstat(fd, &st) != 0) problem = unreadable();
    else if (!S_ISREG(st.st_mode)) problem = FileProblem{FileProblem::Kind::NotRegular, kindOf(st.st_mode)};
    else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) problem = FileProblem{FileProblem::Kind::TooLarge, ""};
    std::size_t got = 0;
    if (!problem) {
        text.resize(static_cast<std::size_t>(st.st_size));
        while (!problem) {
            // A zero-length read would look like end of file, so a full buffer must grow first. A
            // 10-byte file fills 10, grows to 4106, then reads 0 and ends with got at 10.
            if (got == text.size()) text.resize(text.size() + 4096);
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) problem = unreadable();
            else if (n == 0) break;
            else if ((got += static_cast<std::size_t>(n)) > maxBytes)
                problem = FileProblem{FileProblem::Kind::TooLarge, ""};
        }
    }
    // Drops the unused tail, or everything after a problem, so no partial text is returned.
    text.resize(problem ? 0 : got);
    ::close(fd);
    return problem;
}

}  // namespace engine
