// A settings file that cannot be taken is refused with one error naming the file, whatever the JSON
// library found.
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// The reason is a fragment looked for anywhere in the message, so the wording around it may change
// without breaking the row.
struct Refused {
    const char* json;
    const char* reason;
};

const Refused kRefused[] = {
    {R"({"store_game": 1e999})", "number overflow"},
    {R"({"store_game": )", "not valid JSON"},
    {R"({"store_game": 5})", "setting \"store_game\" is not a text"},
    {R"(["store_game"])", "one JSON object"},
};

TEST(Settings, AFileThatCannotBeTakenIsRefusedWithItsName) {
    // The process id keeps two test processes running at once from writing over each other's file.
    const fs::path file = fs::path(::testing::TempDir()) / ("settings-" + std::to_string(::getpid()) + ".json");
    for (const Refused& c : kRefused) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // load opens the file.
        std::ofstream(file, std::ios::trunc) << c.json;
        try {
            engine::Settings::load(file);
            ADD_FAILURE() << c.json << ": accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test.
            EXPECT_EQ(what.rfind(file.string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    fs::remove(file);
}

}  // namespace
