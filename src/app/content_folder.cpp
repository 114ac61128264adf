/*
 * Looks for project.json in two folders near a program path and returns the first folder that
 * holds it.
 */
#include "app/content_folder.h"

#include <system_error>

namespace velkor {

std::filesystem::path ContentBesideProgram(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  const std::filesystem::path installed = (folder / VELKOR_CONTENT_FROM_PROGRAM).lexically_normal();
  // With an error code, exists returns false instead of throwing, so an unreadable folder counts
  // as not found.
  std::error_code error;
  if (std::filesystem::exists(installed / "project.json", error)) return installed;
  const std::filesystem::path buildTree = folder / "content";
  if (std::filesystem::exists(buildTree / "project.json", error)) return buildTree;
  return installed;
}

std::filesystem::path ContentBesideThisProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path makes the build tree candidate plain "content", relative to the working
  // directory.
  return ContentBesideProgram(error ? std::filesystem::path() : program);
}

}  // namespace velkor
