#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace engine {

// Integer preferences by text key, kept in one file in a folder of the user's data.
//
// The file (prefs.txt) is plain text:
//   escape-room-prefs 1
//   <key> <value>          one line per entry, keys in ascending byte order
//   end <count> <crc32>    entry count in decimal, CRC-32 (IEEE) in 8 lower-case hex digits of
//                          every byte before this line
// Keys are non-empty runs of letters, digits, '_' or '-'; values are 32-bit signed decimals.
class PrefStore {
public:
    using ErrorSink = std::function<void(const std::string&)>;

    static constexpr const char* kFileName = "prefs.txt";

    // Opens (or starts) the store in `dir`, creating the folder when missing. A file that cannot be
    // read (truncated, damaged, wrong format) is renamed aside (never deleted), exactly one error line
    // goes to `logError`, and the store starts empty.
    PrefStore(std::filesystem::path dir, ErrorSink logError);

    int getInt(const std::string& key) const;        // absent key reads 0
    bool has(const std::string& key) const;
    // In memory only, marks the store changed. A key that is not allowed is logged and ignored.
    void setInt(const std::string& key, int value);
    bool changed() const;                            // writes since the last commit

    // Writes everything when changed: temp file in the same folder, flush, fsync, rename over the
    // old file, fsync the folder. After a kill at any instant the file holds the old record or the new one.
    // A prefs.txt that is a symbolic link (to a regular file, or to none yet) is followed: the record
    // is read, kept aside and written where the link leads, in that file's folder, and the link stays.
    // A failure logs one line and keeps the values in memory (changed() stays true). The same failure
    // on the following commits is not logged again, so a full disk does not flood the log every frame.
    void commit();

    // Called after every commit that wrote the file, by every store of the process: where the
    // folder lives in memory and is mirrored to lasting storage (the browser), this starts the copy,
    // and the mirror answers through mirrorSettled once the copy of the latest commit is stored or
    // has failed.
    static void setCommittedHook(std::function<void()> hook);
    static void mirrorSettled(bool stored);

    // Whether the values are kept on lasting storage. Pending: changed since the last commit, or the
    // mirror has not answered for it yet. Failed: the last commit or the mirror's last copy failed
    // (the values stay in memory and are written again). Stored: neither.
    enum class Lasting { Stored, Pending, Failed };
    Lasting lasting() const;

    const std::map<std::string, int>& values() const;
    const std::filesystem::path& file() const;

    static bool validKey(const std::string& key);

private:
    void load();
    bool keepAside(std::filesystem::path& keptAs, std::string& error);
    bool writeFile(std::string& error);
    void report(const std::string& line) const;
    static std::function<void()>& committedHook();
    static Lasting& mirrorState();

    std::filesystem::path dir_;
    std::filesystem::path file_;    // prefs.txt in the folder
    std::filesystem::path record_;  // the file that holds the record: file_, or where its link leads
    std::filesystem::path temp_;    // beside record_
    ErrorSink logError_;
    std::map<std::string, int> values_;
    bool changed_ = false;
    // A damaged file that could not be renamed aside; commit must not replace it until it is kept.
    bool damagedInPlace_ = false;
    std::string lastCommitError_;
};

// The folder of a windowed run's store: $XDG_DATA_HOME/escape-room, else $HOME/.local/share/escape-room.
std::filesystem::path defaultPrefsDir();

}  // namespace engine
