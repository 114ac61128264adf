#pragma once

#include <filesystem>

namespace velkor::platform {

// Reads the current framebuffer of width × height pixels and writes it as an RGB
// PNG. Throws RenderError when the file cannot be written.
void SaveScreenshot(const std::filesystem::path& file, int width, int height);

}  // namespace velkor::platform
