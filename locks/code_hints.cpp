// The hint window spells out the codes of the four numbered boxes. Its texts are checked here
// against the locks' own combinations, so that a changed code cannot leave a hint giving the old one.
#include <array>
#include <cstddef>
#include <string_view>

#include "locks/dial_lock.h"
#include "shell/hint_steps.h"
#include "state/flags.h"

namespace game {
namespace {

// Which hint step gives which box's code: the step done once the box's contents are out.
struct CodeHint {
    const LockDesign& lock;
    int stepDone;
};
constexpr std::array<CodeHint, 4> kCodeHints{{
    {kBox1, flags::Box1Open},
    {kBox2, flags::Item3Taken},
    {kBox3, flags::Item8Taken},
    {kBox4, flags::Item5Taken},
}};

// The code as every language of the hints writes it: a digit a dial, no-break spaces between.
constexpr std::string_view kBetweenDials = "\u00a0";

struct CodeText {
    std::array<char, kMaxDials * 3> chars{};
    std::size_t size = 0;
    bool digits = true;
    constexpr std::string_view text() const { return {chars.data(), size}; }
};

constexpr CodeText codeText(const LockDesign& lock) {
    CodeText code;
    for (std::size_t i = 0; i < static_cast<std::size_t>(lock.dials); ++i) {
        if (i > 0)
            for (char c : kBetweenDials) code.chars[code.size++] = c;
        code.digits = code.digits && lock.combination[i] >= 0 && lock.combination[i] <= 9;
        code.chars[code.size++] = static_cast<char>('0' + lock.combination[i] % 10);
    }
    return code;
}

constexpr bool hintGivesCode(const CodeHint& hint) {
    const CodeText code = codeText(hint.lock);
    if (!code.digits) return false;
    for (const HintStep& step : kHintSteps) {
        if (step.done != hint.stepDone) continue;
        for (const char* text : {step.answer.en, step.answer.ja, step.answer.ko})
            if (std::string_view(text).find(code.text()) == std::string_view::npos) return false;
        return true;
    }
    return false;
}

constexpr bool everyHintGivesItsCode() {
    for (const CodeHint& hint : kCodeHints)
        if (!hintGivesCode(hint)) return false;
    return true;
}
static_assert(everyHintGivesItsCode(), "a hint's answer does not spell its box's code (shell/hint_steps.h)");

}  // namespace
}  // namespace game
