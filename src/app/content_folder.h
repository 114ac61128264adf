#pragma once

#include <filesystem>

namespace velkor {

// The game's data beside the program at `program`: the installed layout's folder
// (the program's folder followed by the path from the installed program to the
// installed data, so an installed game works from any prefix), else the build tree's
// link "content" next to the program. A folder counts when it holds project.json;
// with neither, the installed layout's folder, so the error that follows names it.
std::filesystem::path ContentBesideProgram(const std::filesystem::path& program);

// The same for the running program (/proc/self/exe).
std::filesystem::path ContentBesideThisProgram();

}  // namespace velkor
