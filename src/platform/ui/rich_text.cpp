/*
 * Splits marked-up text into runs of one colour and weight. Parse copies the visible characters
 * into one buffer and sends each tag body to Apply, which changes the colour stack and bold
 * counters that Append reads for the next piece. A tag that Apply refuses goes through Append as
 * ordinary text. The runs are views into the shared buffer, so it must not reallocate or change
 * while they are in use.
 */
#include "platform/ui/rich_text.h"

#include <array>
#include <charconv>
#include <utility>

namespace velkor::platform {

namespace {

constexpr std::array<std::pair<std::string_view, Color>, 12> kNamedColors{{
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"green", {0.0f, 0.5f, 0.0f, 1.0f}},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"yellow", {1.0f, 0.92f, 0.016f, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"orange", {1.0f, 0.65f, 0.0f, 1.0f}},
    {"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
    {"gray", {0.5f, 0.5f, 0.5f, 1.0f}},
}};

bool ParseHexByte(std::string_view digits, float& channel) {
  unsigned value = 0;
  // The end check rejects a half-valid pair such as "1g", where from_chars succeeds after one
  // digit. The caller must supply at least two characters. "80" gives 128 / 255, about 0.502.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
  if (error != std::errc() || end != digits.data() + 2) return false;
  channel = static_cast<float>(value) / 255.0f;
  return true;
}

}  // namespace

bool ParseTagColor(std::string_view value, Color& color) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  if (value.starts_with('#')) {
    const std::string_view digits = value.substr(1);
    if (digits.size() != 6 && digits.size() != 8) return false;
    // Filled in a local first, so a bad digit in a later channel leaves the caller's colour
    // untouched.
    Color parsed;
    if (!ParseHexByte(digits.substr(0, 2), parsed.r) || !ParseHexByte(digits.substr(2, 2), parsed.g) ||
        !ParseHexByte(digits.substr(4, 2), parsed.b)) {
      return false;
    }
    if (digits.size() == 8 && !ParseHexByte(digits.substr(6, 2), parsed.a)) return false;
    color = parsed;
    return true;
  }
  for (const auto& [name, named] : kNamedColors) {
    if (name == value) {
      color = named;
      return true;
    }
  }
  return false;
}

const std::vector<TextRun>& RichTextParser::Parse(std::string_view text, const Color& baseColor, bool baseBold) {
  // Runs point into characters_: the text without its tags is never longer than the
  // text, so reserving that much up front keeps them valid while they are appended.
  characters_.clear();
  characters_.reserve(text.size());
  runs_.clear();
  // The base colour stays at the bottom of the stack and is never popped, so Append can read
  // back() at any time.
  colors_.assign(1, baseColor);
  // Base boldness counts towards the depth but not towards openBold_, so a stray </b> cannot
  // switch it off and stays visible as text.
  boldDepth_ = baseBold ? 1 : 0;
  openBold_ = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) {
      Append(text.substr(at));
      break;
    }
    Append(text.substr(at, open - at));
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      // Without a closing '>' no further tag can follow, so the rest, such as "< 2" in "1 < 2", is
      // kept as written.
      Append(text.substr(open));
      break;
    }
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    if (!Apply(tag)) Append(text.substr(open, close - open + 1));
    at = close + 1;
  }
  return runs_;
}

void RichTextParser::Append(std::string_view piece) {
  if (piece.empty()) return;
  const bool bold = boldDepth_ > 0;
  // Taken before the append: the old end of the buffer is where the new piece will start, and the
  // reserved capacity keeps that address valid.
  const char* start = characters_.data() + characters_.size();
  characters_ += piece;
  // Pieces lie back to back in characters_, so a run with the same look grows by length alone.
  // "a<x>b" arrives as three pieces and leaves as one run.
  if (!runs_.empty() && runs_.back().color == colors_.back() && runs_.back().bold == bold) {
    runs_.back().text = std::string_view(runs_.back().text.data(), runs_.back().text.size() + piece.size());
  } else {
    runs_.push_back(TextRun{std::string_view(start, piece.size()), colors_.back(), bold});
  }
}

bool RichTextParser::Apply(std::string_view tag) {
  if (tag == "b") {
    ++boldDepth_;
    ++openBold_;
    return true;
  }
  if (tag == "/b" && openBold_ > 0) {
    --boldDepth_;
    --openBold_;
    return true;
  }
  if (tag == "/color" && colors_.size() > 1) {
    colors_.pop_back();
    return true;
  }
  constexpr std::string_view kColorTag = "color=";
  if (tag.starts_with(kColorTag)) {
    Color color;
    // A refused colour pushes nothing, so the stack still matches the opening tags that were
    // accepted.
    if (!ParseTagColor(tag.substr(kColorTag.size()), color)) return false;
    colors_.push_back(color);
    return true;
  }
  return false;
}

}  // namespace velkor::platform
