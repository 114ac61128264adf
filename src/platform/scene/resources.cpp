/*
 * Finds template and scene files under the content folder, has TemplateFactory parse them and
 * caches the templates by file path. A file that instances another comes back here through
 * LoadTemplate while its own load is still running, so LoadCached tracks the files in progress to
 * stop cycles and limit depth. Scenes are parsed afresh on each call.
 */
#include "platform/scene/resources.h"

#include <fmt/format.h>

#include <system_error>

#include "platform/core/log.h"
#include "platform/scene/data_error.h"
#include "platform/scene/template_factory.h"
#include "platform/scene/world.h"

namespace velkor::platform {
namespace {

// Names come from data files: keep them inside their folder.
bool IsPlainPath(std::string_view name) {
  // Joining an absolute path with / would replace the content folder instead of extending it.
  if (name.empty() || name.front() == '/') return false;
  for (const auto& part : std::filesystem::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

// Whether a file is at the path; a path that cannot be looked at is a bad data folder.
bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  const bool exists = std::filesystem::exists(file, error);
  if (error) throw DataError(fmt::format("{}: /: cannot look at the file ({})", file.string(), error.message()));
  return exists;
}

}  // namespace

Resources::Resources(std::filesystem::path contentDir, ComponentRegistry& registry,
                     ProjectSettings& project)
    : contentDir_(std::move(contentDir)), registry_(registry), project_(project) {}

Resources::~Resources() = default;

Resources& Resources::Get() { return World::Current().resources(); }

TemplateRef Resources::LoadTemplate(std::string_view name) {
  if (!IsPlainPath(name)) return nullptr;
  return LoadCached(contentDir_ / "templates" / (std::string(name) + ".json"), name);
}

TemplateRef Resources::Load(std::string_view resourcePath) {
  if (!IsPlainPath(resourcePath)) return nullptr;
  try {
    return LoadCached(contentDir_ / "resources" / (std::string(resourcePath) + ".json"),
                      resourcePath);
  } catch (const DataError& error) {
    // Failures are not cached, so the next call tries the file again.
    Log::Error(error.what());
    return nullptr;
  }
}

std::unique_ptr<Template> Resources::LoadScene(std::string_view name) {
  const std::filesystem::path file = contentDir_ / "scenes" / (std::string(name) + ".json");
  if (!IsPlainPath(name) || !Exists(file)) {
    throw DataError(fmt::format("{}: /: expected a scene file named \"{}\"", file.string(), name));
  }
  return TemplateFactory::LoadScene(file, std::string(name), {*this, registry_, project_});
}

TemplateRef Resources::LoadCached(const std::filesystem::path& file, std::string_view name) {
  if (const auto cached = cache_.find(file); cached != cache_.end()) return cached->second;
  if (!Exists(file)) return nullptr;
  // loading_ holds the files being parsed further up the call stack. If A instances B and B
  // instances A, the second insert of A fails here.
  if (!loading_.insert(file).second) {
    throw DataError(fmt::format("{}: /: expected a template that does not contain itself",
                                file.string()));
  }
  // With 16 files in progress a further one makes 17 and throws. It is erased by hand because this
  // throw lies outside the try below.
  if (loading_.size() > kMaxTemplateNesting) {
    loading_.erase(file);
    throw DataError(fmt::format("{}: /: expected templates instanced within each other at most {} deep",
                                file.string(), kMaxTemplateNesting));
  }
  try {
    TemplateRef loaded =
        TemplateFactory::LoadObject(file, std::string(name), {*this, registry_, project_});
    loading_.erase(file);
    // Later callers share this object, so SetActive on it affects them all.
    cache_.emplace(file, loaded);
    return loaded;
  } catch (...) {
    loading_.erase(file);
    throw;
  }
}

}  // namespace velkor::platform
