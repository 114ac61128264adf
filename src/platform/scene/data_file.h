#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/scene/field_reader.h"

namespace velkor::platform {

// A kind of plain data file (a track, a recipe, a timeline) and the texts of its error
// lines.
struct DataKind {
  std::string_view name;                          // "no template in a track file"
  std::string_view document = "an object";        // what the whole file must be
  std::string_view unknownKey = "unknown field";  // the line for a key that names no field
};

// Bounds of every data file: its size, and how deep its arrays and objects nest (so
// no reader of the document can run out of stack).
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{64} << 20;
inline constexpr int kMaxDataDepth = 64;

// The JSON document of a data file. Throws DataError naming the file when it cannot
// be read (no access, a folder or a pipe in its place, over kMaxDataFileBytes), is
// not valid JSON or nests deeper than kMaxDataDepth.
nlohmann::json ReadDataFile(const std::filesystem::path& file);

// The context of a data file that names no templates, layers or objects: its fields
// are read with FieldReader's checks alone.
class PlainDataContext final : public DataContext {
 public:
  PlainDataContext(std::string file, const DataKind& kind) : file_(std::move(file)), kind_(kind) {}

  const std::string& File() const override { return file_; }
  TemplateRef LoadTemplate(std::string_view, const std::string& jsonPath) override {
    Fail(jsonPath, fmt::format("no template in a {}", kind_.name));
  }
  int LayerByName(std::string_view, const std::string& jsonPath) const override {
    Fail(jsonPath, fmt::format("no layer in a {}", kind_.name));
  }
  GameObject* FindByPath(std::string_view) const override { return nullptr; }
  std::string_view UnknownKey() const override { return kind_.unknownKey; }

 private:
  std::string file_;
  DataKind kind_;
};

// Reads `section` (the object at `path` of `file`) into a record that declares
// Fields(v): wrong types, missing required keys and unknown keys throw DataError
// naming the file and the JSON path, then the record's Validate runs.
template <class T>
void ReadDataRecord(const nlohmann::json& section, const std::string& file, const DataKind& kind,
                    const std::string& path, T& record) {
  PlainDataContext context(file, kind);
  if (!section.is_object()) context.Fail(path, fmt::format("expected {}", kind.document));
  FieldReader(section, context, path, FieldReader::Pass::Values).ReadRecord(record);
}

// Opens, parses and reads a whole data file into a T, as ReadDataRecord does.
template <class T>
T LoadDataFile(const std::filesystem::path& file, const DataKind& kind) {
  T record;
  ReadDataRecord(ReadDataFile(file), file.string(), kind, "", record);
  return record;
}

}  // namespace velkor::platform
