/*
 * Runs the renderer's GLSL sources through the external glslangValidator program, so it needs that
 * tool but no window or GL context. The test gathers fixed shaders, sky variants and mesh feature
 * sets into one list of named sources, and Compile writes each to a temporary file twice, once per
 * version header. An empty result means success; anything else is the compiler's own message,
 * shown in the failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/render/shaders.h"

namespace velkor::testing {
namespace {

namespace fs = std::filesystem;
namespace shaders = platform::shaders;

// Owns neither text: the strings behind `name` and `source` must outlive the case.
struct ShaderCase {
  const char* name;  // file name; glslang tells the stage by its extension
  std::string_view source;
};

// Compiles a source with the reference compiler under a version header; returns its
// messages, empty when it compiled.
std::string Compile(const fs::path& folder, const ShaderCase& shader, std::string_view header) {
  const fs::path file = folder / shader.name;
  // GLSL wants #version ahead of all other code, so the header goes first. The temporary stream
  // closes at the end of this statement, so the file is complete before the compiler reads it.
  std::ofstream(file) << header << shader.source;
  const std::string command = "glslangValidator " + file.string() + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pipe != nullptr ? pclose(pipe) : -1;
  // The exit status decides, not the text, because the tool prints the file's name even when it
  // succeeds.
  return status == 0 ? std::string() : output;
}

TEST(ShaderSourceTest, EveryShaderCompilesAsDesktopGlsl330AndAsGlslEs300) {
  // Kept as named locals because the cases below only hold views into them.
  const std::string oceanSky = shaders::SkyFragment(shaders::kOceanSkyFragment, false);
  const std::string oceanDome = shaders::SkyFragment(shaders::kOceanSkyFragment, true);
  const std::string spaceSky = shaders::SkyFragment(shaders::kSpaceSkyFragment, false);
  const std::string cloudSky = shaders::SkyFragment(shaders::kCloudSkyFragment, false);
  const std::string cloudDome = shaders::SkyFragment(shaders::kCloudSkyFragment, true);
  std::vector<ShaderCase> cases = {
      {"sky.vert", shaders::kSkyVertex},
      {"sky-ocean.frag", oceanSky},              {"sky-space.frag", spaceSky},
      {"sky-cloud.frag", cloudSky},              {"sky-ocean-dome.frag", oceanDome},
      {"sky-cloud-dome.frag", cloudDome},        {"full-screen.vert", shaders::kFullScreenVertex},
      {"edge-smoothing.frag", shaders::kEdgeSmoothingFragment}, {"stretch.frag", shaders::kStretchFragment},
      {"sprite.vert", shaders::kSpriteVertex},   {"sprite.frag", shaders::kSpriteFragment},
      {"overlay.vert", shaders::kOverlayVertex}, {"overlay.frag", shaders::kOverlayFragment},
  };
  // Every set of the mesh shaders' optional parts.
  std::vector<std::string> meshSources;
  std::vector<std::string> meshNames;
  for (unsigned features = 0; features < shaders::kMeshFeatureSets; ++features) {
    meshSources.push_back(shaders::MeshVertex(features));
    meshNames.push_back("mesh-" + std::to_string(features) + ".vert");
    meshSources.push_back(shaders::MeshFragment(features));
    meshNames.push_back("mesh-" + std::to_string(features) + ".frag");
  }
  // Done only once both vectors are full: growing them moves their strings, which could leave the
  // stored pointers and views dangling.
  for (std::size_t i = 0; i < meshSources.size(); ++i) cases.push_back({meshNames[i].c_str(), meshSources[i]});
  // Per process: test runs of several checkouts may overlap.
  const fs::path folder = fs::temp_directory_path() / ("velkor-shader-test-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  for (const ShaderCase& shader : cases) {
    SCOPED_TRACE(shader.name);
    // EXPECT rather than ASSERT, so one bad shader neither hides the others nor skips removing the
    // folder.
    EXPECT_EQ(Compile(folder, shader, "#version 330 core\n"), "");
    EXPECT_EQ(Compile(folder, shader, "#version 300 es\n"), "");
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velkor::testing
