#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace velkor {

// The input is not a well-formed MS-NRBF message; the message says where and why.
class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct NrbfNull {};
struct NrbfReference {
  std::int32_t id;
};
// A primitive of a type other than Boolean and Int32, kept only as "present".
struct NrbfOtherPrimitive {};

using NrbfValue = std::variant<NrbfNull, bool, std::int32_t, NrbfOtherPrimitive, NrbfReference>;

// Name and member names of a class, shared by every object that reuses them.
struct NrbfClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
};

struct NrbfClass {
  std::shared_ptr<const NrbfClassInfo> info;
  std::vector<NrbfValue> values;

  // The value of the member of that name, or null when there is none.
  const NrbfValue* Member(std::string_view name) const;
};

// Only the slots that are not null are kept, in ascending slot order, so an array of
// a million empty slots costs nothing.
struct NrbfArray {
  std::int64_t length = 0;
  std::vector<std::pair<std::int64_t, NrbfValue>> entries;
};

struct NrbfString {
  std::string text;
};

using NrbfObject = std::variant<NrbfClass, NrbfArray, NrbfString>;

struct NrbfMessage {
  std::int32_t rootId = 0;
  std::unordered_map<std::int32_t, NrbfObject> objects;

  const NrbfObject* Find(std::int32_t id) const;
};

// Reads one message from the front of input and moves input past its MessageEnd.
// Every length and count is checked against the bytes left, and nesting is limited,
// so hostile input costs at most time and memory in proportion to its size. Throws
// NrbfError.
NrbfMessage ReadNrbfMessage(std::span<const std::uint8_t>& input);

}  // namespace velkor
