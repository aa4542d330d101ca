#pragma once
// Breaking a label's text into lines that fit its width. Latin and Korean text breaks at spaces;
// Japanese and Chinese text, written without spaces, may break between any two characters, except
// that no line begins with closing punctuation, a stop or comma, the long vowel mark or a small kana,
// and no line ends with an opening bracket. A word wider than the whole line breaks between its
// characters by the same two rules.
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The width of a piece of UTF-8 text, in the same unit as the line width.
using MeasureText = std::function<float(const std::string&)>;

std::vector<std::string> wrapLines(const std::string& text, float maxWidth, const MeasureText& measure);

}  // namespace engine
