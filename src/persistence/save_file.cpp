/*
 * Turns the level list and the game state into two messages laid end to end, and back. Encoding
 * writes a fixed record layout by hand, with object ids that tie the records together. Decoding
 * reads a message into objects, then follows references and looks members up by name, so it does
 * not depend on that layout. Each mismatch found on the way ends in Fail, which throws
 * SaveFileError, and ReadSaveFile keeps such damage apart from a file that could not be read.
 */
#include "persistence/save_file.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"
#include "platform/core/file_read.h"
#include "platform/storage/storage_error.h"

namespace velkor {
namespace {

// Written into both messages; the decoding functions here do not compare it.
constexpr std::string_view kLibraryName =
    "Assembly-Pondex, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[Game.Velkor.SavedLevel, Assembly-Pondex, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
// Any version of the assembly holds the same list type.
constexpr std::string_view kListClassPrefix =
    "System.Collections.Generic.List`1[[Game.Velkor.SavedLevel,";
constexpr std::string_view kLevelClass = "Game.Velkor.SavedLevel";
constexpr std::string_view kLevelArrayClass = "Game.Velkor.SavedLevel[]";
constexpr std::string_view kGameStateClass = "Game.Velkor.GameState";

// Object ids within one message: 1 is the root, 2 the library, 3 the item array, and levels count
// up from 4, so three levels take 4, 5 and 6. Each message has its own ids, which is why the game
// state can use 1 and 2 again.
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kItemsId = 3;
constexpr std::int32_t kFirstLevelId = 4;
// Save files are a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxFileSize = 1 << 20;

// Values carry no names in the file, so this order must match the member names declared for the
// first level record.
void WriteLevelValues(NrbfWriter& writer, const SavedLevel& level) {
  writer.Int32(level.id);
  writer.Int32(level.bestScore);
  writer.Boolean(level.isUnlocked);
}

// Member count, names, binary types (all Primitive) and primitive types.
void WritePrimitiveMembers(
    NrbfWriter& writer,
    std::initializer_list<std::pair<std::string_view, NrbfPrimitiveType>> members) {
  writer.Int32(static_cast<std::int32_t>(members.size()));
  // Separate loops, because the format groups all names, then all binary types, then all primitive
  // types, instead of describing one member at a time.
  for (const auto& member : members) {
    writer.String(member.first);
  }
  for (std::size_t index = 0; index < members.size(); ++index) {
    writer.Type(NrbfBinaryType::Primitive);
  }
  for (const auto& member : members) {
    writer.Type(member.second);
  }
}

// Being noreturn lets callers use it to end a branch without returning a value of their own.
[[noreturn]] void Fail(std::string_view what, std::string_view problem) {
  throw SaveFileError(fmt::format("{}: {}", what, problem));
}

// The span is taken by reference because the reader moves it past the message it consumed; the
// next call then starts at the following message.
NrbfMessage ReadMessage(std::span<const std::uint8_t>& bytes, std::string_view what) {
  try {
    return ReadNrbfMessage(bytes);
  } catch (const NrbfError& error) {
    Fail(what, error.what());
  }
}

// Follows a reference to its object; a null or a plain value fails. The result points into the
// message, which must outlive it.
const NrbfObject& Resolve(const NrbfMessage& message, const NrbfValue& value,
                          std::string_view what) {
  const auto* reference = std::get_if<NrbfReference>(&value);
  if (reference == nullptr) {
    Fail(what, "expected an object");
  }
  const NrbfObject* object = message.Find(reference->id);
  if (object == nullptr) {
    Fail(what, fmt::format("object {} is missing", reference->id));
  }
  return *object;
}

const NrbfClass& ClassNamed(const NrbfObject& object, std::string_view what,
                            bool (*matches)(std::string_view name)) {
  const auto* instance = std::get_if<NrbfClass>(&object);
  if (instance == nullptr || !matches(instance->info->name)) {
    Fail(what, instance == nullptr ? "not an object of a class"
                                   : fmt::format("unexpected class \"{}\"", instance->info->name));
  }
  return *instance;
}

// The stored type must be exactly T: nothing is converted, so a number of another width counts as
// the wrong type.
template <class T>
T Member(const NrbfClass& object, std::string_view name, std::string_view what) {
  const NrbfValue* value = object.Member(name);
  if (value == nullptr) {
    Fail(what, fmt::format("member \"{}\" is missing", name));
  }
  const T* typed = std::get_if<T>(value);
  if (typed == nullptr) {
    Fail(what, fmt::format("member \"{}\" has the wrong type", name));
  }
  return *typed;
}

// The index serves only to name the record in error messages.
SavedLevel DecodeLevel(const NrbfMessage& message, const NrbfValue& value, std::int64_t index) {
  const std::string what = fmt::format("level record {}", index);
  const NrbfClass& level = ClassNamed(Resolve(message, value, what), what,
                                      [](std::string_view name) { return name == kLevelClass; });
  return {Member<std::int32_t>(level, "id", what), Member<std::int32_t>(level, "bestScore", what),
          Member<bool>(level, "isUnlocked", what)};
}

std::vector<SavedLevel> DecodeLevelList(const NrbfMessage& message) {
  constexpr std::string_view what = "level list";
  const NrbfClass& list = ClassNamed(
      *message.Find(message.rootId), what,
      [](std::string_view name) { return name.starts_with(kListClassPrefix); });
  // The number of records in use, whereas the array's length is the capacity: three levels usually
  // sit in an array of four.
  const std::int32_t size = Member<std::int32_t>(list, "_size", what);
  const NrbfValue* items = list.Member("_items");
  if (items == nullptr) {
    Fail(what, "member \"_items\" is missing");
  }
  // An empty list may have no array at all. With any other size a null here fails in Resolve.
  if (size == 0 && std::holds_alternative<NrbfNull>(*items)) {
    return {};
  }
  const auto* array = std::get_if<NrbfArray>(&Resolve(message, *items, what));
  if (array == nullptr) {
    Fail(what, "\"_items\" is not an array");
  }
  if (size < 0 || size > array->length) {
    Fail(what, fmt::format("_size {} does not fit an array of {}", size, array->length));
  }
  std::vector<SavedLevel> levels;
  for (const auto& [slot, value] : array->entries) {
    // Slots from _size on are spare capacity, so whatever they hold is ignored.
    if (slot >= size) {
      break;
    }
    // Null slots have no entry, so a gap shows as a jump in the slot number: with slots 0 and 2
    // present, the second finds one record read so far and record 1 is reported as null.
    if (slot != static_cast<std::int64_t>(levels.size())) {
      Fail(what, fmt::format("record {} is null", levels.size()));
    }
    levels.push_back(DecodeLevel(message, value, slot));
  }
  // Catches nulls at the end, which the loop cannot see: slots 0 and 1 with a _size of 3 stop at
  // two records, and record 2 is reported.
  if (static_cast<std::int32_t>(levels.size()) != size) {
    Fail(what, fmt::format("record {} is null", levels.size()));
  }
  return levels;
}

GameState DecodeGameState(const NrbfMessage& message) {
  constexpr std::string_view what = "game state";
  const NrbfClass& state = ClassNamed(*message.Find(message.rootId), what,
                                      [](std::string_view name) { return name == kGameStateClass; });
  // Filled by position, and all three are the same type, so this order must follow GameState's
  // fields; a swap would still compile.
  return {Member<std::int32_t>(state, "activeLevel", what),
          Member<std::int32_t>(state, "activeControlScheme", what),
          Member<std::int32_t>(state, "typeControl", what)};
}

}  // namespace

// Writes the list object, then its array, then the levels, each pointing ahead by id to records
// that follow.
std::vector<std::uint8_t> EncodeLevelList(const SavedLevelList& levels) {
  NrbfWriter writer;
  writer.Header(1);
  writer.Library(kLibraryId, kLibraryName);

  writer.Record(NrbfRecordType::SystemClassWithMembersAndTypes);
  writer.Int32(1);
  writer.String(kListClass);
  writer.Int32(3);
  writer.String("_items");
  writer.String("_size");
  writer.String("_version");
  // Types come in member order, one for each of the three names above, followed by the extra
  // details in the same order: class name and library for the array, then a primitive type for
  // each of the two integers.
  writer.Type(NrbfBinaryType::Class);
  writer.Type(NrbfBinaryType::Primitive);
  writer.Type(NrbfBinaryType::Primitive);
  writer.String(kLevelArrayClass);
  writer.Int32(kLibraryId);
  writer.Type(NrbfPrimitiveType::Int32);
  writer.Type(NrbfPrimitiveType::Int32);
  // The member values, in the order of the names; the array itself is written further down under
  // this id.
  writer.Reference(kItemsId);
  writer.Int32(levels.Count());
  writer.Int32(levels.ChangeCount());

  writer.Record(NrbfRecordType::BinaryArray);
  writer.Int32(kItemsId);
  writer.Byte(static_cast<std::uint8_t>(NrbfArrayType::Single));
  writer.Int32(1);
  // The length is the capacity, not the count, so the references and nulls below must add up to
  // it.
  writer.Int32(levels.Capacity());
  writer.Type(NrbfBinaryType::Class);
  writer.String(kLevelClass);
  writer.Int32(kLibraryId);
  for (std::int32_t index = 0; index < levels.Count(); ++index) {
    writer.Reference(kFirstLevelId + index);
  }
  // Fills the unused slots: three levels in a capacity of four leave one null.
  writer.Nulls(levels.Capacity() - levels.Count());

  for (std::int32_t index = 0; index < levels.Count(); ++index) {
    // Only the first level spells out the class layout. Later ones name the object they share it
    // with, so the third is written as id 6 with the layout of 4.
    if (index == 0) {
      writer.Record(NrbfRecordType::ClassWithMembersAndTypes);
      writer.Int32(kFirstLevelId);
      writer.String(kLevelClass);
      WritePrimitiveMembers(writer, {{"id", NrbfPrimitiveType::Int32},
                                     {"bestScore", NrbfPrimitiveType::Int32},
                                     {"isUnlocked", NrbfPrimitiveType::Boolean}});
      writer.Int32(kLibraryId);
    } else {
      writer.Record(NrbfRecordType::ClassWithId);
      writer.Int32(kFirstLevelId + index);
      writer.Int32(kFirstLevelId);
    }
    WriteLevelValues(writer, levels[index]);
  }
  writer.MessageEnd();
  return writer.TakeBytes();
}

std::vector<std::uint8_t> EncodeGameState(const GameState& state) {
  NrbfWriter writer;
  writer.Header(1);
  writer.Library(kLibraryId, kLibraryName);
  writer.Record(NrbfRecordType::ClassWithMembersAndTypes);
  writer.Int32(1);
  writer.String(kGameStateClass);
  WritePrimitiveMembers(writer, {{"activeLevel", NrbfPrimitiveType::Int32},
                                 {"activeControlScheme", NrbfPrimitiveType::Int32},
                                 {"typeControl", NrbfPrimitiveType::Int32}});
  writer.Int32(kLibraryId);
  writer.Int32(state.activeLevel);
  writer.Int32(state.activeControlScheme);
  writer.Int32(state.typeControl);
  writer.MessageEnd();
  return writer.TakeBytes();
}

std::vector<std::uint8_t> EncodeSaveFile(const SavedLevelList& levels, const GameState& state) {
  std::vector<std::uint8_t> bytes = EncodeLevelList(levels);
  const std::vector<std::uint8_t> second = EncodeGameState(state);
  bytes.insert(bytes.end(), second.begin(), second.end());
  return bytes;
}

SaveFileContents DecodeSaveFile(std::span<const std::uint8_t> bytes) {
  // The list has to be read first, since this call moves the span on to the game state.
  const NrbfMessage list = ReadMessage(bytes, "level list");
  std::vector<SavedLevel> levels = DecodeLevelList(list);
  const NrbfMessage state = ReadMessage(bytes, "game state");
  return {std::move(levels), DecodeGameState(state)};
}

SaveFileContents ReadSaveFile(const std::filesystem::path& file) {
  std::string text;
  try {
    text = platform::ReadRegularFile(file, kMaxFileSize);
  } catch (const platform::FileReadError& error) {
    // An oversized file counts as damage, which LoadSave answers with a fresh save; other read
    // failures become a StorageError, which it lets through.
    if (error.tooLarge()) throw SaveFileError(fmt::format("{} is too large for a save file", file.string()));
    throw platform::StorageError(fmt::format("cannot read the save file {}: {}", file.string(), error.what()));
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  try {
    return DecodeSaveFile(std::span(bytes, text.size()));
  } catch (const SaveFileError& problem) {
    // Thrown again only to put the file's path in front of the problem.
    throw SaveFileError(fmt::format("{}: {}", file.string(), problem.what()));
  }
}

}  // namespace velkor
