#pragma once

#include <filesystem>

namespace velkor::platform {

// A fresh folder under the system temp folder, removed with everything in it at the
// end of the scope. Throws StorageError when none can be made.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace velkor::platform
