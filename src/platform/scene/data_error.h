#pragma once

#include <stdexcept>
#include <string>

namespace velkor::platform {

// A bad authored data file. The message names the file, the JSON path and what was
// expected: "data/templates/Coin.json: /components/0/size: expected an integer".
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace velkor::platform
