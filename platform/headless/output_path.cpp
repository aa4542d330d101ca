/*
 * Confines output files to one folder and makes them appear whole. outputPath rejects bad names by
 * their text alone, then creates and resolves the folders on disk; its result is a path that
 * writeWholeFile can fill through a temporary file. Both return false and put the reason in
 * `error`.
 */
#include "platform/headless/output_path.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/quote.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Compares the paths as text, so both must already be canonical. For root /out, /out/a gives "a"
// and passes, /tmp gives "../tmp" and fails, and the root itself gives "." and passes.
bool inside(const fs::path& folder, const fs::path& root) {
    const fs::path rel = folder.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

std::string failure(const std::string& what, const fs::path& path, int err) {
    return "cannot " + what + " " + path.string() + " (" + std::strerror(err) + ")";
}

}  // namespace

bool outputPath(const fs::path& root, const std::string& name, fs::path& file, std::string& error) {
    const fs::path rel(name);
    if (name.empty() || rel.is_absolute() || !rel.has_filename()) {
        error = quote(name) + " is not a file name inside " + root.string();
        return false;
    }
    for (const fs::path& part : rel) {
        if (part == "..") {
            error = quote(name) + " leads outside " + root.string();
            return false;
        }
    }
    std::error_code ec;
    fs::create_directories(root, ec);
    // Resolving the root also catches a failed creation: a root that still does not exist makes
    // canonical set `ec`.
    const fs::path realRoot = fs::canonical(root, ec);
    if (ec) {
        error = "cannot use the output folder " + root.string() + " (" + ec.message() + ")";
        return false;
    }
    // Folders are made one by one, and each must still lie inside the root once links are followed.
    fs::path folder = realRoot;
    for (const fs::path& part : rel.parent_path()) {
        if (part == ".") continue;
        folder /= part;
        if (!fs::exists(folder, ec)) fs::create_directory(folder, ec);
        if (ec) {
            error = "cannot make the folder " + folder.string() + " (" + ec.message() + ")";
            return false;
        }
        folder = fs::canonical(folder, ec);
        if (ec || !fs::is_directory(folder) || !inside(folder, realRoot)) {
            error = quote(name) + " leads outside " + root.string();
            return false;
        }
    }
    // The last name is not resolved. A rename onto a link replaces the link itself and does not
    // follow it.
    file = folder / rel.filename();
    return true;
}

bool writeWholeFile(const fs::path& file, std::string_view bytes, std::string& error) {
    // The temporary file lies in the target's folder because a rename cannot cross file systems;
    // the process id keeps two running processes apart.
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = failure("create", temp, errno);
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is simply repeated, and a short one goes on with the bytes that
        // remain.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = failure("write", file, n == 0 ? EIO : errno);
            ok = false;
        } else {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // The flush comes before the rename, so that the final name does not point at data that a
    // crash could still lose.
    if (ok && ::fsync(fd) != 0) {
        error = failure("flush", file, errno);
        ok = false;
    }
    // The descriptor is closed on failure too, but the first error keeps its place in the message.
    if (::close(fd) != 0 && ok) {
        error = failure("close", file, errno);
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = failure("write", file, errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace engine
