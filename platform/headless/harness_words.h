#pragma once
// Small helpers shared by the harness's commands and expectations: words of a script line as
// numbers, field paths "TYPE.FIELD[I]", and how values print in a failure.
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/headless/script.h"

namespace engine::harness_words {

inline constexpr double kPositionSlack = 0.01;

inline std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

inline double wordNumber(const std::string& w) {
    double d = 0;
    parseNumber(w, d);
    return d;
}

inline long long wordInt(const std::string& w) {
    long long n = 0;
    parseInt(w, n);
    return n;
}

// "TYPE.FIELD" or "TYPE.FIELD[I]".
struct FieldPath {
    std::string type, field;
    std::optional<std::size_t> index;
};

inline std::optional<FieldPath> splitFieldPath(const std::string& name) {
    auto dot = name.find('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    FieldPath p{name.substr(0, dot), name.substr(dot + 1), std::nullopt};
    auto bracket = p.field.find('[');
    if (bracket != std::string::npos) {
        if (p.field.back() != ']') return std::nullopt;
        long long i;
        if (!parseInt(p.field.substr(bracket + 1, p.field.size() - bracket - 2), i) || i < 0) return std::nullopt;
        p.index = static_cast<std::size_t>(i);
        p.field = p.field.substr(0, bracket);
    }
    return p;
}

template <class C>
C* componentOn(SceneObject* o) {
    return o ? o->get<C>() : nullptr;
}


}  // namespace engine::harness_words
