/*
 * Keeps integer preferences in a sorted map and moves them to and from a checksummed text file.
 * Construction reads the record through load, which resolves links, has parse check the text and
 * renames a bad file aside. Reads and setInt then work on the map alone, and nothing is written
 * until commit serializes the whole map to a temp file and renames it over the record. After that
 * a hook shared by the stores of the process may start a further copy, whose progress lasting
 * reports.
 */
#include "platform/services/pref_store.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/core/quote.h"
#include "platform/core/regular_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "escape-room-prefs 1\n";
// The header without its version, so that a record of another version can be told from a foreign
// file.
constexpr std::string_view kHeaderPrefix = "escape-room-prefs ";
constexpr std::string_view kEndPrefix = "end ";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged-";
// The real file is a few kilobytes; anything this big is not ours and is not read into memory.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;
// Bounds the search for a free kept-aside name.
constexpr int kMaxDamagedCopies = 100000;

// Table for a CRC-32 taken a byte at a time, lowest bit first. Each entry is its index after eight
// shift steps: 128 shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

// The all-ones start and the final inversion belong to the IEEE form: "123456789" gives cbf43926,
// and empty input gives 0.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string errnoText(int err) { return std::strerror(err); }

// The whole text must be one number: "12x" fails on the end test, a value too large for T on ec,
// and a leading space or '+' is refused. `out` may have been written even on failure; "12x" leaves
// 12 in it.
template <typename T>
bool parseNumber(std::string_view text, T& out, int base = 10) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads the whole file. Returns false with `error` set when it cannot be read.
bool readFile(const fs::path& path, std::string& text, std::string& error) {
    const std::optional<FileProblem> problem = readRegularFile(path, kMaxFileSize, text);
    if (!problem) return true;
    // Each text is a phrase that load puts after the file's path.
    switch (problem->kind) {
        case FileProblem::Kind::NotRegular: error = "is not a regular file (" + problem->detail + ")"; break;
        case FileProblem::Kind::TooLarge: error = "is damaged (too large)"; break;
        case FileProblem::Kind::Unreadable: error = "cannot be read (" + problem->detail + ")"; break;
    }
    return false;
}

// Parses the whole file text. Returns false with a short reason when it is not a complete record.
bool parse(std::string_view text, std::map<std::string, int>& out, std::string& reason) {
    if (text.empty()) {
        reason = "empty file";
        return false;
    }
    if (text.substr(0, kHeader.size()) != kHeader) {
        // A later version of the game may have written it: say so, but show only plain digits.
        const std::size_t eol = text.find('\n');
        // For "escape-room-prefs 2" this is "2". The limit of nine characters below keeps the
        // number in range and the log line short.
        const std::string_view version =
            eol == std::string_view::npos || eol < kHeaderPrefix.size()
                ? std::string_view()
                : text.substr(kHeaderPrefix.size(), eol - kHeaderPrefix.size());
        unsigned long number = 0;
        if (text.substr(0, kHeaderPrefix.size()) == kHeaderPrefix && version.size() <= 9 &&
            parseNumber(version, number))
            reason = "unsupported version " + std::string(version);
        else
            reason = "unknown format";
        return false;
    }
    if (text.back() != '\n') {
        reason = "truncated";
        return false;
    }
    // Starting at size - 2 skips the final newline, so this finds the start of the last line. A
    // file with the header alone has no earlier newline: npos + 1 wraps to 0, and the next test
    // refuses it.
    const std::size_t endStart = text.rfind('\n', text.size() - 2) + 1;
    if (endStart < kHeader.size() || text.substr(endStart, kEndPrefix.size()) != kEndPrefix) {
        reason = "truncated (no end line)";
        return false;
    }

    // What lies between the prefix and the final newline: "end 2 0a1b2c3d" gives "2 0a1b2c3d".
    const std::string_view endFields = text.substr(endStart + kEndPrefix.size(),
                                                   text.size() - 1 - endStart - kEndPrefix.size());
    const std::size_t space = endFields.find(' ');
    std::size_t count = 0;
    std::uint32_t storedCrc = 0;
    const std::string_view crcText =
        space == std::string_view::npos ? std::string_view() : endFields.substr(space + 1);
    // The hex parser would also take upper-case or fewer digits; this holds the field to the form
    // serialize writes.
    const bool crcDigits = crcText.size() == 8 && crcText.find_first_not_of("0123456789abcdef") ==
                                                      std::string_view::npos;
    if (space == std::string_view::npos || !parseNumber(endFields.substr(0, space), count) ||
        !crcDigits || !parseNumber(crcText, storedCrc, 16)) {
        reason = "bad end line";
        return false;
    }
    // Covers the header and the entries but not the end line, so the count in it is checked
    // separately below.
    if (crc32(text.substr(0, endStart)) != storedCrc) {
        reason = "bad checksum";
        return false;
    }

    // Filled apart from `out`, which stays untouched when a later entry turns out bad.
    std::map<std::string, int> values;
    std::size_t pos = kHeader.size();
    int lineNo = 1;
    while (pos < endStart) {
        ++lineNo;
        // The byte before endStart is a newline, so the search succeeds for each entry and pos
        // ends exactly at endStart.
        const std::size_t eol = text.find('\n', pos);
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        const std::size_t sep = line.find(' ');
        int value = 0;
        if (sep == std::string_view::npos || !parseNumber(line.substr(sep + 1), value)) {
            reason = "bad entry on line " + std::to_string(lineNo);
            return false;
        }
        std::string key(line.substr(0, sep));
        if (!PrefStore::validKey(key)) {
            reason = "bad key on line " + std::to_string(lineNo);
            return false;
        }
        // Order is not checked, but a repeated key is refused rather than letting one of its
        // values win.
        if (!values.emplace(std::move(key), value).second) {
            reason = "duplicate key on line " + std::to_string(lineNo);
            return false;
        }
    }
    if (values.size() != count) {
        reason = "entry count mismatch";
        return false;
    }
    out = std::move(values);
    return true;
}

// The map's order makes the output depend on the values alone: the same map gives the same bytes.
std::string serialize(const std::map<std::string, int>& values) {
    std::string text;
    text.reserve(kHeader.size() + values.size() * 16 + 32);
    text += kHeader;
    // Room for the longest 32-bit value, "-2147483648", at 11 characters; to_chars adds no
    // terminator, hence the append up to res.ptr.
    char num[16];
    for (const auto& [key, value] : values) {
        text += key;
        text += ' ';
        const auto res = std::to_chars(num, num + sizeof num, value);
        text.append(num, res.ptr);
        text += '\n';
    }
    char end[48];
    // The checksum is taken before the end line is appended, matching the range parse checks.
    std::snprintf(end, sizeof end, "end %zu %08x\n", values.size(),
                  static_cast<unsigned>(crc32(text)));
    text += end;
    return text;
}

// write may take fewer bytes than offered, so the rest is offered again; a call interrupted by a
// signal is repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, yet the caller builds its message from errno.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}


// Where a symbolic link at `file` leads, link by link: the record lives there, and the link stays.
// The file itself when it is no link, or when it leads to something other than a regular file,
// which is then kept aside like any damaged file.
fs::path followLinks(const fs::path& file) {
    constexpr int kMaxLinks = 40;  // as the system's own bound on a chain of links
    fs::path at = file;
    std::error_code ec;
    for (int n = 0; n < kMaxLinks && fs::is_symlink(fs::symlink_status(at, ec)); ++n) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return file;
        // A relative target counts from the link's own folder: "/data/prefs.txt" leading to
        // "../store/p.txt" gives "/store/p.txt".
        at = (next.is_absolute() ? next : at.parent_path() / next).lexically_normal();
    }
    const auto st = fs::symlink_status(at, ec);
    // A missing target is accepted, so the first commit creates the file there. A chain longer
    // than the bound is still at a link here and falls back to `file`.
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular) return at;
    return file;
}

}  // namespace

// file_ is built from the member dir_, as the parameter has been moved from; this relies on dir_
// being declared first. load runs last because it may report through logError_.
PrefStore::PrefStore(std::filesystem::path dir, ErrorSink logError)
    : dir_(std::move(dir)), file_(dir_ / kFileName), logError_(std::move(logError)) {
    load();
}

void PrefStore::load() {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Set before the folder error is checked, so that a later commit has paths to try.
    record_ = file_;
    temp_ = record_.string() + kTempSuffix;
    if (ec) {
        report("prefs: cannot create folder " + dir_.string() + " (" + ec.message() +
               "); starting empty");
        return;
    }
    record_ = followLinks(file_);
    temp_ = record_.string() + kTempSuffix;
    // A commit killed before its rename leaves only this temp file behind; the record is intact.
    fs::remove(temp_, ec);

    const auto st = fs::symlink_status(record_, ec);
    // No record yet is the normal first start: the map stays empty and nothing is logged.
    if (ec || st.type() == fs::file_type::not_found) return;

    std::string text;
    std::string problem;
    if (readFile(record_, text, problem)) {
        std::string reason;
        if (parse(text, values_, reason)) return;
        problem = "is damaged (" + reason + ")";
    }

    fs::path keptAs;
    std::string error;
    // Moving the bad file away now leaves the name free, so a later commit cannot overwrite its
    // contents.
    if (keepAside(keptAs, error)) {
        report("prefs: " + record_.string() + " " + problem + "; kept as " + keptAs.string() +
               "; starting empty");
    } else {
        damagedInPlace_ = true;
        report("prefs: " + record_.string() + " " + problem + "; could not keep it aside (" + error +
               "); starting empty and leaving it in place");
    }
}

// Renames the record to the first free numbered name: with "prefs.txt.damaged-1" taken, it becomes
// "prefs.txt.damaged-2".
bool PrefStore::keepAside(std::filesystem::path& keptAs, std::string& error) {
    const std::string base = record_.string() + kDamagedSuffix;
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        fs::path candidate = base + std::to_string(n);
        std::error_code ec;
        const auto st = fs::symlink_status(candidate, ec);
        // rename would replace an existing file, so a name counts as free just when it is known to
        // be absent; one whose status cannot be read is passed over.
        if (st.type() != fs::file_type::not_found) continue;
        if (::rename(record_.c_str(), candidate.c_str()) != 0) {
            error = errnoText(errno);
            return false;
        }
        keptAs = std::move(candidate);
        return true;
    }
    error = "no free name";
    return false;
}

// Each step towards the rename needs the ones before it to have succeeded, and `error` keeps the
// first failure. Up to the rename, the old record is untouched.
bool PrefStore::writeFile(std::string& error) {
    const std::string text = serialize(values_);
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp_.string() + " (" + errnoText(errno) + ")";
        return false;
    }
    bool ok = writeAll(fd, text);
    if (!ok) error = "cannot write " + temp_.string() + " (" + errnoText(errno) + ")";
    // The contents must be on disk before the rename, or a power loss could leave the new name on
    // an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = "cannot flush " + temp_.string() + " (" + errnoText(errno) + ")";
        ok = false;
    }
    // Runs after a failure too, so the descriptor is released, but does not replace the earlier
    // error text.
    if (::close(fd) != 0 && ok) {
        error = "cannot close " + temp_.string() + " (" + errnoText(errno) + ")";
        ok = false;
    }
    if (ok && ::rename(temp_.c_str(), record_.c_str()) != 0) {
        error = "cannot rename " + temp_.string() + " to " + record_.string() + " (" +
                errnoText(errno) + ")";
        ok = false;
    }
    if (!ok) {
        ::unlink(temp_.c_str());
        return false;
    }
    // The rename is only durable once the folder entry itself is on disk.
    const fs::path folder = record_.parent_path();
    // The record already has its new contents here. A failure from now on still returns false, so
    // commit keeps the store changed and writes it again.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        error = "cannot open folder " + folder.string() + " (" + errnoText(errno) + ")";
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename is then as durable as they allow.
    if (::fsync(dirFd) != 0 && errno != EINVAL) {
        error = "cannot flush folder " + folder.string() + " (" + errnoText(errno) + ")";
        ok = false;
    }
    ::close(dirFd);
    return ok;
}

// A local static is created on first use, so the hook can be set during static initialization
// whatever the order of the source files.
std::function<void()>& PrefStore::committedHook() {
    static std::function<void()> hook;
    return hook;
}

PrefStore::Lasting& PrefStore::mirrorState() {
    static Lasting state = Lasting::Stored;
    return state;
}

// Also forgets any pending copy: an answer from the previous mirror may not come, and lasting
// would stay at Pending.
void PrefStore::setCommittedHook(std::function<void()> hook) {
    committedHook() = std::move(hook);
    mirrorState() = Lasting::Stored;
}

void PrefStore::mirrorSettled(bool stored) { mirrorState() = stored ? Lasting::Stored : Lasting::Failed; }

// Unwritten changes outrank the mirror's state. After a failed commit the error text remains, so
// this gives Failed, even after another setInt, until a commit succeeds.
PrefStore::Lasting PrefStore::lasting() const {
    if (changed_) return lastCommitError_.empty() ? Lasting::Pending : Lasting::Failed;
    return mirrorState();
}

void PrefStore::commit() {
    if (!changed_) return;
    std::string error;
    bool ok = true;
    // load could not move the bad file away, so try again first; the rename in writeFile would
    // replace it.
    if (damagedInPlace_) {
        fs::path keptAs;
        std::string why;
        if (keepAside(keptAs, why)) {
            damagedInPlace_ = false;
            report("prefs: damaged " + record_.string() + " kept as " + keptAs.string());
        } else {
            error = "damaged " + record_.string() + " could not be kept aside (" + why + ")";
            ok = false;
        }
    }
    if (ok) ok = writeFile(error);
    if (ok) {
        changed_ = false;
        lastCommitError_.clear();
        if (committedHook()) {
            // Set before the hook runs: a hook that calls mirrorSettled before returning would
            // otherwise have its answer overwritten with Pending.
            mirrorState() = Lasting::Pending;
            committedHook()();
        }
        return;
    }
    // A success clears the stored text, so the same failure is logged again if it returns later.
    if (error != lastCommitError_) {
        report("prefs: commit failed: " + error + "; values kept in memory");
        lastCommitError_ = error;
    }
}

// Looks up with find because operator[] would add the key. has tells a stored 0 from an absent
// key.
int PrefStore::getInt(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool PrefStore::has(const std::string& key) const { return values_.count(key) != 0; }

void PrefStore::setInt(const std::string& key, int value) {
    // A space or newline in a key would break the line format and make the next load refuse the
    // whole file.
    if (!validKey(key)) {
        report("prefs: key " + quote(key) + " refused (use only letters, digits, '_' and '-')");
        return;
    }
    values_[key] = value;
    // Set even when the value is the same as before, so the next commit rewrites the file.
    changed_ = true;
}

bool PrefStore::changed() const { return changed_; }

const std::map<std::string, int>& PrefStore::values() const { return values_; }

const std::filesystem::path& PrefStore::file() const { return file_; }

// parse applies this test too, so a file can hold just the keys setInt accepts. The explicit
// ranges keep the answer independent of the locale.
bool PrefStore::validKey(const std::string& key) {
    if (key.empty()) return false;
    for (const char ch : key) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
        if (!ok) return false;
    }
    return true;
}

void PrefStore::report(const std::string& line) const {
    if (logError_) logError_(line);
}

std::filesystem::path defaultPrefsDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for this variable and are ignored.
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "escape-room";
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folder comes from the user's entry in the password database;
    // failing that too, the result is a path relative to the working directory.
    if (home == nullptr || home[0] == '\0') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] == '\0') return fs::path("escape-room");
    return fs::path(home) / ".local" / "share" / "escape-room";
}

}  // namespace engine
