#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace velkor::platform {

// A bad authored data file. The message names the file, the JSON path and what was
// expected: "data/templates/Coin.json: /components/0/size: expected an integer".
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thrown by a component's OnDataLoaded to refuse one of its own fields; the loader
// turns it into a DataError naming the file and the field's JSON path:
// FieldError("whatIsGround", "expected at least one layer").
class FieldError : public std::runtime_error {
 public:
  FieldError(std::string field, const std::string& expected)
      : std::runtime_error(expected), field_(std::move(field)) {}
  const std::string& field() const { return field_; }

 private:
  std::string field_;
};

}  // namespace velkor::platform
