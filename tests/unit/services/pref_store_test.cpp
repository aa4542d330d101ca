/*
 * Runs the preference store against real files in a fresh temporary folder per test: what a commit
 * writes, what opening accepts, and how both behave when something is in the way. Constructing a
 * store reads the file, so opening a second one on the same folder stands for the next start of
 * the game. Values set stay in memory until commit, which writes only after a change. A record
 * that cannot be accepted is moved aside under a numbered name, one line goes to the error sink,
 * and the store begins empty.
 */
#include "platform/services/pref_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {

// A file that cannot be opened reads as an empty string, so comparing with non-empty contents also
// catches a missing file.
std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is closed on return, so a store opened next sees all the bytes.
void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file written by the store itself, as the game would leave it.
constexpr const char* kGolden =
    "escape-room-prefs 1\n"
    "flag000 1\n"
    "gd001 0\n"
    "neg -2147483648\n"
    "z-_9 2147483647\n"
    "end 4 2c1ab50a\n";

// Gives each test its own folder and gathers the error lines of all stores made with open(). The
// lines add up over several stores, so tests that loop clear errors_ themselves.
class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(::testing::TempDir()) / "prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // buffer.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code the removal reports failure instead of throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }

    // The sink holds a pointer to the fixture, so a store must not outlive the test. Each call
    // reads the folder anew.
    PrefStore open() {
        return PrefStore(dir_, [this](const std::string& line) { errors_.push_back(line); });
    }
    fs::path prefsFile() const { return dir_ / "prefs.txt"; }
    // The numbers start at 1; a higher one is used only while the lower ones are taken.
    fs::path damaged(int n) const { return dir_ / ("prefs.txt.damaged-" + std::to_string(n)); }

    fs::path dir_;
    std::vector<std::string> errors_;
};

// Covers both ends of the int range, a negative number and a stored 0. Reading the record back
// must not mark the store as changed, or the next commit would write it again for nothing.
TEST_F(PrefStoreTest, ValuesSurviveIntoANewStoreOnTheSameFolder) {
    const std::map<std::string, int> written = {
        {"flag000", 1}, {"flag255", 0}, {"gd000", 1}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -7}};
    {
        PrefStore store = open();
        for (const auto& [k, v] : written) store.setInt(k, v);
        EXPECT_TRUE(store.changed());
        store.commit();
        EXPECT_FALSE(store.changed());
    }
    PrefStore again = open();
    EXPECT_EQ(again.values(), written);
    EXPECT_TRUE(again.has("flag255"));  // a stored 0 is present, not absent
    EXPECT_EQ(again.getInt("min"), INT_MIN);
    EXPECT_FALSE(again.changed());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefStoreTest, LaterCommitReplacesValuesAndKeepsOtherKeys) {
    {
        PrefStore store = open();
        store.setInt("a", 1);
        store.setInt("b", 2);
        store.commit();
        store.setInt("a", 5);
        store.commit();
    }
    PrefStore again = open();
    EXPECT_EQ(again.values(), (std::map<std::string, int>{{"a", 5}, {"b", 2}}));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefStoreTest, AbsentKeyReadsZero) {
    PrefStore store = open();
    store.setInt("flag001", 4);
    EXPECT_EQ(store.getInt("flag002"), 0);
    EXPECT_FALSE(store.has("flag002"));
    // The key holds a space, which setInt would refuse; reading it gives 0 like any absent key.
    EXPECT_EQ(store.getInt("bad key"), 0);
}

// The parent folder is missing too, so the store has to create the whole path when it is
// constructed.
TEST_F(PrefStoreTest, MissingFolderIsCreatedAndStartsEmpty) {
    const fs::path nested = dir_ / "a" / "b";
    PrefStore store(nested, [this](const std::string& line) { errors_.push_back(line); });
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(store.file(), nested / "prefs.txt");
    store.setInt("x", 1);
    store.commit();
    EXPECT_TRUE(fs::exists(nested / "prefs.txt"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefStoreTest, CommitWithoutChangeWritesNothing) {
    PrefStore store = open();
    store.commit();
    EXPECT_FALSE(fs::exists(prefsFile()));

    store.setInt("a", 1);
    store.commit();
    ASSERT_TRUE(fs::exists(prefsFile()));
    // Removing the file makes a needless write visible: had the second commit written anything,
    // the file would be back.
    fs::remove(prefsFile());
    store.commit();
    EXPECT_FALSE(fs::exists(prefsFile()));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefStoreTest, FileFormatIsStable) {
    {
        PrefStore store = open();
        // The keys are set in reverse order, but the file lists them sorted, so the same values
        // always give the same bytes. The closing line carries the number of entries, 4, and the
        // checksum.
        store.setInt("z-_9", INT_MAX);
        store.setInt("neg", INT_MIN);
        store.setInt("gd001", 0);
        store.setInt("flag000", 1);
        store.commit();
    }
    EXPECT_EQ(readBytes(prefsFile()), kGolden);

    // Now the other direction: the bytes come from the constant and not from the store, so a
    // change made to writer and reader alike would still be noticed.
    fs::remove(prefsFile());
    writeBytes(prefsFile(), kGolden);
    PrefStore store = open();
    EXPECT_EQ(store.values().size(), 4u);
    EXPECT_EQ(store.getInt("neg"), INT_MIN);
    EXPECT_TRUE(errors_.empty());
}

// Keys are written as plain text before a space and a number, one per line, so a space or line
// break in a key would shift the fields, and "end 0" would look like the closing line. The key
// with a null byte is built with its length, as it would otherwise end at the "a".
TEST_F(PrefStoreTest, RefusesKeysThatCouldBreakTheFile) {
    const std::vector<std::string> bad = {
        "", "a b", "a\nb", "a\r", "a=b", "a/b", "a.b", std::string("a\0b", 3), "\xc3\xa9t\xc3\xa9", "end 0"};
    PrefStore store = open();
    for (const auto& key : bad) {
        SCOPED_TRACE(key);
        errors_.clear();
        store.setInt(key, 1);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("refused"), std::string::npos);
        // The message must stay a single line even when the refused key contains a line break.
        EXPECT_EQ(errors_[0].find('\n'), std::string::npos);
        EXPECT_FALSE(store.has(key));
    }
    // A refused key leaves no trace: nothing to save and no value.
    EXPECT_FALSE(store.changed());
    EXPECT_TRUE(store.values().empty());

    errors_.clear();
    // The whole permitted alphabet: letters, digits, '-' and '_', in any position.
    for (const char* key : {"flag000", "gd001", "A-z_9", "-", "_"}) store.setInt(key, 3);
    EXPECT_TRUE(errors_.empty());
    EXPECT_EQ(store.values().size(), 5u);
}

// The bytes are a std::string because some hold null bytes; the reason is the text looked for
// inside the logged line.
struct DamageCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

std::string validPrefix(std::size_t n) { return std::string(kGolden).substr(0, n); }

// Flips one bit so that the result can still look plausible: 'g' (0x67) becomes 'c' (0x63), which
// turns gd001 into the valid key cd001, and only the checksum can tell.
std::string flipped(std::size_t at) {
    std::string s = kGolden;
    s[at] = static_cast<char>(s[at] ^ 0x04);
    return s;
}

// Expected reasons depend on the order of the checks. Flipping the '-' of a value gives ')', no
// longer a number, yet the reason is the checksum, so that is tested before the entries are
// parsed. The hand-made records with a bad key, a bad entry or a duplicate therefore need a
// checksum that fits their text; whoever edits them must compute it again. A prefix of 40 bytes
// ends after "ne" of the third entry, and cutting only the last line break already counts as
// truncated.
const std::vector<DamageCase>& damageCases() {
    static const std::vector<DamageCase> cases = {
        {"empty", "", "empty file"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "unknown format"},
        {"newer version", "escape-room-prefs 2\nend 0 00000000\n", "unsupported version 2"},
        {"truncated mid line", validPrefix(40), "truncated"},
        {"truncated at a line end", validPrefix(std::string(kGolden).find("z-_9")), "no end line"},
        {"end line cut", validPrefix(std::string(kGolden).size() - 1), "truncated"},
        {"flipped byte in a value", flipped(std::string(kGolden).find("-2147")), "bad checksum"},
        {"flipped byte in a key", flipped(std::string(kGolden).find("gd001")), "bad checksum"},
        {"data after the end line", std::string(kGolden) + "x 1\n", "no end line"},
        {"duplicate key", "escape-room-prefs 1\na 1\na 2\nend 2 16fb2462\n", "duplicate key on line 3"},
        {"wrong count", "escape-room-prefs 1\na 1\nend 2 e1dbb3e6\n", "entry count mismatch"},
        {"value out of range", "escape-room-prefs 1\na 2147483648\nend 1 25480f64\n", "bad entry on line 2"},
        {"bad key", "escape-room-prefs 1\na=b 1\nend 1 490f9b9d\n", "bad key on line 2"},
        {"no separator", "escape-room-prefs 1\na1\nend 1 38934453\n", "bad entry on line 2"},
    };
    return cases;
}

TEST_F(PrefStoreTest, DamagedFileIsKeptAsideAndStoreStartsEmpty) {
    for (const auto& c : damageCases()) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        writeBytes(prefsFile(), c.bytes);
        {
            PrefStore store = open();
            EXPECT_TRUE(store.values().empty());
            ASSERT_EQ(errors_.size(), 1u);
            const std::string& line = errors_[0];
            EXPECT_NE(line.find(prefsFile().string()), std::string::npos) << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            EXPECT_NE(line.find("kept as " + damaged(1).string()), std::string::npos) << line;
            // The damaged file is moved and not copied, which leaves the name free for the next
            // commit.
            EXPECT_FALSE(fs::exists(prefsFile()));
            EXPECT_EQ(readBytes(damaged(1)), c.bytes);

            // The game goes on saving normally, and the kept file is left alone.
            store.setInt("a", 9);
            store.commit();
        }
        EXPECT_EQ(readBytes(damaged(1)), c.bytes);
        // The new record opens without a further error, so the damage is reported once and not at
        // every start.
        EXPECT_EQ(open().getInt("a"), 9);
        EXPECT_EQ(errors_.size(), 1u);
        // Frees number 1 again, as every case expects its kept file under that name.
        fs::remove(damaged(1));
        fs::remove(prefsFile());
    }
}

// Every way of cutting the file short and every single flipped bit must be noticed: the closing
// line and the checksum exist for exactly this.
TEST_F(PrefStoreTest, EveryTruncationAndEveryBitFlipIsNoticed) {
    const std::string good = kGolden;
    std::vector<std::string> variants;
    // Stops one byte short of the full length, as the complete file is valid. The constant has 85
    // bytes, which gives 85 shortened files and 85 * 8 = 680 with one flipped bit.
    for (std::size_t n = 0; n < good.size(); ++n) variants.push_back(good.substr(0, n));
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string s = good;
            // This also hits the closing line itself: flipping 0x20 turns the 'c' of the checksum
            // into 'C', so the reader must refuse upper-case digits instead of taking them for the
            // same number.
            s[i] = static_cast<char>(s[i] ^ (1 << bit));
            variants.push_back(s);
        }
    }
    for (std::size_t v = 0; v < variants.size(); ++v) {
        // The index tells the variant: below 85 it is the length kept, from 85 on (v - 85) / 8 is
        // the byte and (v - 85) % 8 the bit. Index 100 is bit 7 of byte 1.
        SCOPED_TRACE(v);
        errors_.clear();
        writeBytes(prefsFile(), variants[v]);
        PrefStore store = open();
        ASSERT_EQ(errors_.size(), 1u);
        ASSERT_TRUE(store.values().empty());
        fs::remove(damaged(1));
    }
}

TEST_F(PrefStoreTest, SecondDamageDoesNotOverwriteTheFirstKeptFile) {
    writeBytes(prefsFile(), "first damage");
    // The temporary store is gone at the end of the statement; constructing it is enough to move
    // the file aside.
    open();
    writeBytes(prefsFile(), "second damage");
    open();
    EXPECT_EQ(readBytes(damaged(1)), "first damage");
    EXPECT_EQ(readBytes(damaged(2)), "second damage");
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[1].find(damaged(2).string()), std::string::npos);
}

// The folder is renamed with all it holds, so the file inside is found under the kept name and a
// regular file can take the old one.
TEST_F(PrefStoreTest, FolderInPlaceOfTheFileIsKeptAside) {
    fs::create_directory(prefsFile());
    writeBytes(prefsFile() / "inside", "x");
    PrefStore store = open();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("not a regular file"), std::string::npos);
    EXPECT_EQ(readBytes(damaged(1) / "inside"), "x");
    store.setInt("a", 1);
    store.commit();
    EXPECT_EQ(open().getInt("a"), 1);
    EXPECT_EQ(errors_.size(), 1u);
}

// A pipe or a device in place of the file must not hang the start: it is refused without being
// opened for a blocking read, kept aside where it can be moved, and the store starts empty.
TEST_F(PrefStoreTest, SpecialFilesInPlaceOfTheFileAreRefusedWithoutBlocking) {
    // make puts the special file, or a link to one, at the path it is given; kind is the word the
    // error line must use for it, which for a link describes what it leads to.
    struct Special {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* kind;
    };
    const Special cases[] = {
        {"pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a pipe"},
        {"link to a pipe",
         [](const fs::path& p) {
             ASSERT_EQ(::mkfifo((p.string() + "-pipe").c_str(), 0600), 0);
             fs::create_symlink(p.string() + "-pipe", p);
         },
         "a pipe"},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
    };
    for (const Special& c : cases) {
        SCOPED_TRACE(c.name);
        errors_.clear();
        c.make(prefsFile());
        // A blocking open never returns: the alarm ends the test program instead of hanging it.
        ::alarm(10);
        {
            PrefStore store = open();
            ::alarm(0);
            EXPECT_TRUE(store.values().empty());
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(std::string("not a regular file (") + c.kind + ")"), std::string::npos) << errors_[0];
            EXPECT_NE(errors_[0].find("kept as " + damaged(1).string()), std::string::npos) << errors_[0];
            // For the links it is the link that was moved, not the pipe or device behind it.
            EXPECT_TRUE(fs::is_symlink(damaged(1)) || fs::is_fifo(damaged(1)));
            store.setInt("a", 3);
            store.commit();
        }
        // symlink_status does not follow links, so this holds only if the commit made a regular
        // file at that place.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(prefsFile())));
        EXPECT_EQ(open().getInt("a"), 3);
        fs::remove(damaged(1));
        fs::remove(prefsFile());
        // Only the case with a link to a pipe creates this file; for the others there is nothing
        // to remove and that is no error.
        fs::remove(prefsFile().string() + "-pipe");
    }
}

TEST_F(PrefStoreTest, LeftoverTempFileFromAKilledCommitIsIgnoredAndRemoved) {
    const fs::path temp = dir_ / "prefs.txt.tmp";
    // A kill before the very first rename: only the half-written temp file exists.
    writeBytes(temp, "escape-room-prefs 1\nflag0");
    EXPECT_TRUE(open().values().empty());
    EXPECT_FALSE(fs::exists(temp));

    // The temp file says 0 and the record 1, so the value read shows which was used. A leftover
    // must never be taken over, since nothing tells whether its commit was finished.
    writeBytes(prefsFile(), kGolden);
    writeBytes(temp, "escape-room-prefs 1\nflag000 0\n");
    PrefStore store = open();
    EXPECT_EQ(store.getInt("flag000"), 1);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefStoreTest, FailedCommitLogsOnceKeepsValuesAndOldFile) {
    PrefStore store = open();
    store.setInt("a", 1);
    store.commit();
    // Kept to show that a failed commit does not touch the last good record.
    const std::string before = readBytes(prefsFile());

    // A non-empty folder where the temp file goes cannot be opened for writing, even by root.
    const fs::path temp = dir_ / "prefs.txt.tmp";
    fs::create_directory(temp);
    writeBytes(temp / "blocker", "x");

    store.setInt("b", 2);
    store.commit();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("commit failed"), std::string::npos);
    // The store stays changed, and this is what makes a later commit try again without another
    // setInt.
    EXPECT_TRUE(store.changed());
    EXPECT_EQ(store.getInt("b"), 2);
    EXPECT_EQ(readBytes(prefsFile()), before);

    store.commit();  // the same failure again, as on the next frame
    // A commit that fails in the same way again adds no second line; otherwise a lasting fault
    // would fill the log frame by frame.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(store.changed());

    // With the obstacle gone the pending value is written by the next commit, and success is not
    // logged.
    fs::remove_all(temp);
    store.commit();
    EXPECT_FALSE(store.changed());
    EXPECT_EQ(open().values(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(errors_.size(), 1u);
}

// A prefs.txt that is a symbolic link is followed: the record is read and written where the link
// leads (the temp file beside it, renamed over it), and the link stays a link.
TEST_F(PrefStoreTest, ALinkedFileIsFollowedAndTheLinkStays) {
    // link receives the store's folder and the file the link should finally lead to. Without a
    // record there the store has to start empty and create the target through the link.
    struct Linked {
        const char* what;
        std::function<void(const fs::path& dir, const fs::path& target)> link;
        bool recordThere;  // the target holds a record before the store opens
    };
    const Linked cases[] = {
        {"absolute link", [](const fs::path& d, const fs::path& t) { fs::create_symlink(t, d / "prefs.txt"); }, true},
        {"relative link",
         [](const fs::path& d, const fs::path&) { fs::create_symlink("../elsewhere/save.txt", d / "prefs.txt"); }, true},
        {"link to a link",
         [](const fs::path& d, const fs::path& t) {
             fs::create_symlink(t, d / "middle");
             fs::create_symlink("middle", d / "prefs.txt");
         },
         true},
        {"link to a file not made yet",
         [](const fs::path& d, const fs::path& t) { fs::create_symlink(t, d / "prefs.txt"); }, false},
    };
    const fs::path store = dir_ / "store", elsewhere = dir_ / "elsewhere", target = elsewhere / "save.txt";
    for (const Linked& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are made anew for each case, so that no link or record of the case before
        // is left.
        fs::remove_all(store);
        fs::remove_all(elsewhere);
        fs::create_directories(store);
        fs::create_directories(elsewhere);
        errors_.clear();
        if (c.recordThere) writeBytes(target, kGolden);
        c.link(store, target);
        // The folder's own temp place is blocked: a commit that wrote its temp file there would fail.
        fs::create_directory(store / "prefs.txt.tmp");
        writeBytes(store / "prefs.txt.tmp" / "blocker", "x");
        {
            PrefStore s(store, [this](const std::string& line) { errors_.push_back(line); });
            // The constant holds flag000 as 1, so reading 1 shows that the link was followed; with
            // no target yet it reads 0.
            EXPECT_EQ(s.getInt("flag000"), c.recordThere ? 1 : 0);
            s.setInt("gd001", 5);
            s.commit();
            EXPECT_FALSE(s.changed());
        }
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        EXPECT_TRUE(fs::is_symlink(store / "prefs.txt"));
        // The temp file beside the target was renamed over it and not left behind.
        EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
        EXPECT_EQ(PrefStore(store, nullptr).getInt("gd001"), 5);
        // Read from the target itself: the constant had gd001 as 0, so 5 shows that the new record
        // replaced it there.
        EXPECT_NE(readBytes(target).find("gd001 5\n"), std::string::npos);
    }
}

// A damaged record behind a link is kept aside beside it; the link stays and leads to the new record.
TEST_F(PrefStoreTest, ADamagedLinkedFileIsKeptAsideWhereItLies) {
    const fs::path elsewhere = dir_ / "elsewhere", target = elsewhere / "save.txt";
    fs::create_directories(elsewhere);
    writeBytes(target, "garbage");
    fs::create_symlink(target, prefsFile());
    {
        PrefStore store = open();
        ASSERT_EQ(errors_.size(), 1u);
        // The line names the file the link leads to, not the link, as that is the one that was
        // moved.
        EXPECT_NE(errors_[0].find(target.string() + " is damaged"), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("kept as " + target.string() + ".damaged-1"), std::string::npos) << errors_[0];
        store.setInt("a", 4);
        store.commit();
    }
    EXPECT_EQ(readBytes(elsewhere / "save.txt.damaged-1"), "garbage");
    EXPECT_TRUE(fs::is_symlink(prefsFile()));
    EXPECT_EQ(open().getInt("a"), 4);
    EXPECT_EQ(errors_.size(), 1u);
}

// The damaged file and the refused key would each log a line; with an empty sink both must still
// be handled, only silently.
TEST_F(PrefStoreTest, WorksWithoutAnErrorSink) {
    writeBytes(prefsFile(), "garbage");
    PrefStore store(dir_, nullptr);
    store.setInt("bad key", 1);
    EXPECT_TRUE(store.values().empty());
    EXPECT_EQ(readBytes(damaged(1)), "garbage");
}

// Sets an environment variable for the length of a scope, or unsets it when the value is null, and
// restores the earlier state at the end. Copying is forbidden, as a second object would restore it
// twice.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The text is copied at once, because the pointer from getenv may no longer hold after the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name has to outlive the object; the literals used here do.
    const char* name_;
    // Without a value the variable did not exist, which is different from existing with an empty
    // text.
    std::optional<std::string> old_;
};

// XDG_DATA_HOME counts only when it is an absolute path: unset, empty and relative values all fall
// back to .local/share under HOME. The game's own folder name is added in either case.
TEST(DefaultPrefsDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/me", "/home/me", "/data/me/escape-room"},
        {nullptr, "/home/me", "/home/me/.local/share/escape-room"},
        {"", "/home/me", "/home/me/.local/share/escape-room"},
        {"relative/dir", "/home/me", "/home/me/.local/share/escape-room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both guards end with the loop's turn, so each case starts from the real environment.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::defaultPrefsDir(), fs::path(c.expected));
    }
}

}  // namespace
