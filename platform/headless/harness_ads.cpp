#include "platform/headless/harness.h"

// The ad networks are not part of this build yet: their part of the language parses and reports so.
namespace engine {

Harness::Outcome AdScript::set(Harness&, const std::string&, const std::string&) { return std::nullopt; }

Harness::Outcome AdScript::close(Harness&) { return std::string("no full-screen ad service in this build"); }

Harness::Outcome AdScript::expect(Harness&, const ScriptLine& line, bool& passed, std::string& seen) {
    passed = false;
    seen = "no ad service in this build (" + line.words[1] + ")";
    return std::nullopt;
}

}  // namespace engine
