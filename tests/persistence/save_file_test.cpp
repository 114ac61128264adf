/*
 * Checks the save file format in both directions. Encoding is compared byte for byte with
 * fixtures, down to list capacity, null runs and string lengths. Decoding is fed streams built
 * record by record with NrbfWriter, which describe the same levels and state in different ways and
 * must all give equal objects. Damaged input comes from patching, cutting or hand-building a
 * stream and must end in a SaveFileError. A save file is two messages in a row, level list then
 * game state, each with its own header and object ids.
 */
#include "persistence/save_file.h"

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "persistence/hex_fixture.h"
#include "persistence/nrbf_test_records.h"

namespace velkor {
namespace {

using test::ClassHead;
using test::MemberSpec;
using test::PersistenceFixture;
using test::StringRecord;
using test::TypedBoolean;
using test::TypedInt32;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kLibrary =
    "Assembly-Pondex, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kListClass =
    "System.Collections.Generic.List`1[[Game.Velkor.SavedLevel, Assembly-Pondex, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
constexpr const char* kLevelClass = "Game.Velkor.SavedLevel";
constexpr const char* kStateClass = "Game.Velkor.GameState";

SavedLevelList ListOf(const std::vector<SavedLevel>& levels) {
  SavedLevelList list;
  for (const SavedLevel& level : levels) {
    list.Add(level);
  }
  return list;
}

// Takes the first part by value and extends that copy, so the caller's bytes stay as they were.
Bytes Concat(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const std::vector<SavedLevel> kDefaultLevels{{0, 0, true}, {1, 0, false}, {2, 0, false}};

TEST(SaveFileEncoding, FirstStartLevelListMatchesTheFixtureByteForByte) {
  EXPECT_EQ(EncodeLevelList(ListOf(kDefaultLevels)),
            PersistenceFixture("level_list_first_start.hex"));
}

TEST(SaveFileEncoding, GameStateMatchesTheFixtureByteForByte) {
  EXPECT_EQ(EncodeGameState({2, 1, 1}), PersistenceFixture("game_state_2_1_1.hex"));
}

TEST(SaveFileEncoding, SaveFileIsTheLevelListFollowedByTheGameState) {
  const SavedLevelList levels = ListOf(kDefaultLevels);
  EXPECT_EQ(EncodeSaveFile(levels, {2, 1, 1}),
            Concat(PersistenceFixture("level_list_first_start.hex"),
                   PersistenceFixture("game_state_2_1_1.hex")));
}

TEST(SaveFileEncoding, LaterStartWritesVersionFourForOneEmptyingAndThreeAdditions) {
  // _version is the int32 after the _items reference and _size.
  SavedLevelList levels;
  levels.Clear();
  for (const SavedLevel& level : kDefaultLevels) {
    levels.Add(level);
  }
  Bytes expected = PersistenceFixture("level_list_first_start.hex");
  // A reference to object 3 followed by _size 3, nine bytes in all. The version starts right
  // behind them with its low byte first, so changing that one byte turns version 3 into 4.
  const Bytes head = {0x09, 0x03, 0, 0, 0, 0x03, 0, 0, 0};
  const auto at = std::search(expected.begin(), expected.end(), head.begin(), head.end());
  ASSERT_NE(at, expected.end());
  at[static_cast<std::ptrdiff_t>(head.size())] = 4;
  EXPECT_EQ(EncodeLevelList(levels), expected);
}

TEST(SavedLevelList, CapacityStartsAtFourDoublesWhenFullAndNeverShrinks) {
  struct Case {
    int additions;
    std::int32_t capacity;
  };
  // Room is made just when an addition finds the list full: the fifth record takes 4 to 8, the
  // ninth 8 to 16, the seventeenth 16 to 32.
  const Case cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}};
  for (const Case& c : cases) {
    SavedLevelList list;
    for (int index = 0; index < c.additions; ++index) {
      list.Add({index, 0, false});
    }
    EXPECT_EQ(list.Capacity(), c.capacity) << c.additions << " additions";
    EXPECT_EQ(list.ChangeCount(), c.additions);
    // Emptying keeps the room and counts as a change even when nothing is left to remove, so two
    // calls add two.
    list.Clear();
    list.Clear();
    EXPECT_EQ(list.Capacity(), c.capacity);
    EXPECT_EQ(list.ChangeCount(), c.additions + 2);
  }
}

TEST(NrbfWriter, EmptySlotRunsUseTheShortestNullRecord) {
  struct Case {
    std::int32_t count;
    Bytes bytes;
  };
  // A single null is the one byte 0x0a. From 2 to 255 the count fits the byte after 0x0d; 256
  // needs 0x0e with a four-byte count, low byte first: 00 01 00 00. A run of none writes nothing.
  const Case cases[] = {
      {0, {}},
      {1, {0x0a}},
      {2, {0x0d, 0x02}},
      {255, {0x0d, 0xff}},
      {256, {0x0e, 0x00, 0x01, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    NrbfWriter writer;
    writer.Nulls(c.count);
    EXPECT_EQ(writer.Bytes(), c.bytes) << c.count;
  }
}

TEST(NrbfWriter, StringLengthUsesSevenBitsPerByte) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // Low seven bits come first, and the top bit says that more follow. 128 has zero low bits, so it
  // becomes 0x80, then 0x01; 16384 is 2 to the power 14 and needs a third byte.
  const Case cases[] = {{0, {0x00}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {16384, {0x80, 0x80, 0x01}}};
  for (const Case& c : cases) {
    NrbfWriter writer;
    writer.String(std::string(c.length, 'a'));
    EXPECT_EQ(Bytes(writer.Bytes().begin(), writer.Bytes().begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
              c.prefix);
    EXPECT_EQ(writer.Bytes().size(), c.prefix.size() + c.length);
  }
}

// Encodings another writer might produce for the levels and state below.
const std::vector<SavedLevel> kLevels{{0, 120, true}, {1, 40, true}, {2, 0, false}};
const GameState kState{2, 1, 1};

// Keeps the record layout but changes whatever a reader might take for fixed: member order, object
// ids, library ids and the order in which the level records arrive. Values have to be found by
// member name and objects by id.
Bytes ReorderedMembersAndOtherIds() {
  NrbfWriter w;
  w.Header(10);
  w.Library(7, kLibrary);
  ClassHead(w, NrbfRecordType::SystemClassWithMembersAndTypes, 10, kListClass,
            {{"_version"}, {"_size"}, {"_items", NrbfBinaryType::Class, {}, "Game.Velkor.SavedLevel[]"}}, 7);
  // The values follow the declared order, so the version comes first. Its 99 has no effect on the
  // decoded levels.
  w.Int32(99);
  w.Int32(3);
  w.Reference(20);
  w.Record(NrbfRecordType::BinaryArray);
  w.Int32(20);
  w.Byte(0);
  w.Int32(1);
  // Exactly three slots for three records; spare capacity is not required.
  w.Int32(3);
  w.Type(NrbfBinaryType::Class);
  w.String(kLevelClass);
  w.Int32(7);
  // The slots decide the list order, not the order of the records below, which come as 32, 30, 31.
  // All three references point forward, so they can be resolved once the records have been read.
  w.Reference(32);
  w.Reference(31);
  w.Reference(30);
  ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, 32, kLevelClass,
            {{"isUnlocked", NrbfBinaryType::Primitive, NrbfPrimitiveType::Boolean}, {"bestScore"}, {"id"}}, 7);
  w.Boolean(true);
  w.Int32(120);
  w.Int32(0);
  // Gives its own id, 30, then the id of an earlier record, 32, whose class name, members and
  // types it reuses. Its values therefore follow the member order of record 32.
  w.Record(NrbfRecordType::ClassWithId);
  w.Int32(30);
  w.Int32(32);
  w.Boolean(false);
  w.Int32(0);
  w.Int32(2);
  w.Record(NrbfRecordType::ClassWithId);
  w.Int32(31);
  w.Int32(32);
  w.Boolean(true);
  w.Int32(40);
  w.Int32(1);
  w.MessageEnd();

  w.Header(5);
  w.Library(9, kLibrary);
  ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, 5, kStateClass,
            {{"typeControl"}, {"activeLevel"}, {"activeControlScheme"}}, 9);
  w.Int32(1);
  w.Int32(2);
  w.Int32(1);
  w.MessageEnd();
  return w.TakeBytes();
}

// SavedLevel members shared by the variants below, with an extra string and double.
const std::vector<MemberSpec> kLevelMembersWithExtras{
    {"id"}, {"name", NrbfBinaryType::String}, {"bestScore"},
    {"stars", NrbfBinaryType::Primitive, NrbfPrimitiveType::Double},
    {"isUnlocked", NrbfBinaryType::Primitive, NrbfPrimitiveType::Boolean}};

// Writes the values in the order of kLevelMembersWithExtras. The string is an object with an id of
// its own, so stringId must be unused within the message. The eight zero bytes are the double for
// "stars".
void LevelWithExtras(NrbfWriter& w, const SavedLevel& level, std::int32_t stringId) {
  w.Int32(level.id);
  StringRecord(w, stringId, "Ocean");
  w.Int32(level.bestScore);
  for (int index = 0; index < 8; ++index) {
    w.Byte(0);
  }
  w.Boolean(level.isUnlocked);
}

void StandardGameState(NrbfWriter& w) {
  const Bytes state = EncodeGameState(kState);
  for (std::uint8_t byte : state) {
    w.Byte(byte);
  }
}

// Puts level records straight into array slots, and adds members the decoder doesn't know, which
// it has to read past to stay in step with the stream.
Bytes InlineRecordsExtraMembersAndNullMultiple() {
  NrbfWriter w;
  w.Header(1);
  w.Library(2, kLibrary);
  ClassHead(w, NrbfRecordType::SystemClassWithMembersAndTypes, 1, kListClass,
            {{"_items", NrbfBinaryType::Class, {}, "Game.Velkor.SavedLevel[]"},
             {"_size"},
             {"_version"},
             {"_syncRoot", NrbfBinaryType::Object},
             {"comment", NrbfBinaryType::String}},
            2);
  w.Reference(3);
  w.Int32(3);
  w.Int32(7);
  w.Record(NrbfRecordType::ObjectNull);
  StringRecord(w, 50, "written by another tool");
  w.Record(NrbfRecordType::BinaryArray);
  w.Int32(3);
  w.Byte(0);
  w.Int32(1);
  // Eight slots: two inline records, one reference and a run of five nulls.
  w.Int32(8);
  w.Type(NrbfBinaryType::Class);
  w.String(kLevelClass);
  w.Int32(2);
  ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, 4, kLevelClass, kLevelMembersWithExtras, 2);
  LevelWithExtras(w, kLevels[0], 60);
  w.Record(NrbfRecordType::ClassWithId);
  w.Int32(5);
  w.Int32(4);
  LevelWithExtras(w, kLevels[1], 61);
  // The third level is referenced from its slot and defined after the array ends, so inline and
  // referenced records mix in one array.
  w.Reference(6);
  w.Record(NrbfRecordType::ObjectNullMultiple);
  w.Int32(5);
  w.Record(NrbfRecordType::ClassWithId);
  w.Int32(6);
  w.Int32(4);
  LevelWithExtras(w, kLevels[2], 62);
  w.MessageEnd();
  StandardGameState(w);
  return w.TakeBytes();
}

Bytes SingleObjectArrayAndTypedPrimitives() {
  NrbfWriter w;
  w.Header(1);
  w.Library(2, kLibrary);
  ClassHead(w, NrbfRecordType::SystemClassWithMembersAndTypes, 1, kListClass,
            {{"_items", NrbfBinaryType::ObjectArray}, {"_size", NrbfBinaryType::Object}, {"_version"}}, 2);
  w.Reference(3);
  // The member is declared as Object, so its value must bring its own type. _version is declared
  // as a primitive and stays a bare int32.
  TypedInt32(w, 3);
  w.Int32(3);
  w.Record(NrbfRecordType::ArraySingleObject);
  w.Int32(3);
  w.Int32(4);
  for (std::int32_t index = 0; index < 3; ++index) {
    w.Reference(4 + index);
  }
  w.Record(NrbfRecordType::ObjectNull);
  for (std::int32_t index = 0; index < 3; ++index) {
    // Each level repeats the full class head instead of pointing back to the first one.
    ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, 4 + index, kLevelClass,
              {{"id", NrbfBinaryType::Object}, {"bestScore", NrbfBinaryType::Object},
               {"isUnlocked", NrbfBinaryType::Object}},
              2);
    TypedInt32(w, kLevels[static_cast<std::size_t>(index)].id);
    TypedInt32(w, kLevels[static_cast<std::size_t>(index)].bestScore);
    TypedBoolean(w, kLevels[static_cast<std::size_t>(index)].isUnlocked);
  }
  w.MessageEnd();

  w.Header(1);
  w.Library(2, kLibrary);
  ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, 1, kStateClass,
            {{"activeLevel", NrbfBinaryType::Object}, {"activeControlScheme", NrbfBinaryType::Object},
             {"typeControl", NrbfBinaryType::Object}},
            2);
  TypedInt32(w, kState.activeLevel);
  TypedInt32(w, kState.activeControlScheme);
  TypedInt32(w, kState.typeControl);
  w.MessageEnd();
  return w.TakeBytes();
}

Bytes UntypedRecordsLibrariesAnywhereAndTrailingBytes() {
  NrbfWriter w;
  w.Header(1);
  ClassHead(w, NrbfRecordType::SystemClassWithMembers, 1, kListClass,
            {{"_items"}, {"_size"}, {"_version"}}, 0);
  // Without member types in the head, each value has to say what it is: a reference, or a
  // primitive with its type.
  w.Reference(3);
  TypedInt32(w, 3);
  TypedInt32(w, 3);
  w.Record(NrbfRecordType::BinaryArray);
  w.Int32(3);
  w.Byte(0);
  w.Int32(1);
  w.Int32(5);
  w.Type(NrbfBinaryType::Object);
  for (std::int32_t index = 0; index < 3; ++index) {
    if (index == 0) {
      // A library record may stand just before the class that needs it, even inside an array. It
      // fills no slot, so the array still counts three levels and two nulls for its length of 5.
      w.Library(2, kLibrary);
      ClassHead(w, NrbfRecordType::ClassWithMembers, 4, kLevelClass,
                {{"id"}, {"bestScore"}, {"isUnlocked"}}, 2);
    } else {
      w.Record(NrbfRecordType::ClassWithId);
      w.Int32(4 + index);
      w.Int32(4);
    }
    TypedInt32(w, kLevels[static_cast<std::size_t>(index)].id);
    TypedInt32(w, kLevels[static_cast<std::size_t>(index)].bestScore);
    TypedBoolean(w, kLevels[static_cast<std::size_t>(index)].isUnlocked);
  }
  w.Nulls(2);
  w.MessageEnd();
  StandardGameState(w);
  // Bytes after the end of the second message are ignored, as a longer, older file could leave
  // them behind.
  for (std::uint8_t byte : {0xde, 0xad, 0xbe, 0xef}) {
    w.Byte(byte);
  }
  return w.TakeBytes();
}

TEST(SaveFileDecoding, AcceptsEveryEncodingOfTheSameObjects) {
  struct Variant {
    const char* name;
    std::function<Bytes()> build;
  };
  const Variant variants[] = {
      {"our own encoding", [] { return EncodeSaveFile(ListOf(kLevels), kState); }},
      {"members in another order, other object and library ids", ReorderedMembersAndOtherIds},
      {"records inline in the array, extra string and double members, ObjectNullMultiple",
       InlineRecordsExtraMembersAndNullMultiple},
      {"ArraySingleObject, members of type Object holding MemberPrimitiveTyped",
       SingleObjectArrayAndTypedPrimitives},
      {"class records without member types, libraries before any record, trailing bytes",
       UntypedRecordsLibrariesAnywhereAndTrailingBytes},
  };
  // Each stream is built inside its own trace scope, so a failure names the variant it belongs to.
  for (const Variant& variant : variants) {
    SCOPED_TRACE(variant.name);
    const SaveFileContents contents = DecodeSaveFile(variant.build());
    EXPECT_EQ(contents.levels, kLevels);
    EXPECT_EQ(contents.gameState, kState);
  }
}

TEST(SaveFileDecoding, AListOfNoRecordsMayHaveNoArray) {
  NrbfWriter w;
  w.Header(1);
  ClassHead(w, NrbfRecordType::SystemClassWithMembersAndTypes, 1, kListClass,
            {{"_items", NrbfBinaryType::Object}, {"_size"}, {"_version"}}, 0);
  // With _size 0 the array is not needed, so a null in its place is accepted.
  w.Record(NrbfRecordType::ObjectNull);
  w.Int32(0);
  w.Int32(0);
  w.MessageEnd();
  StandardGameState(w);
  EXPECT_TRUE(DecodeSaveFile(w.Bytes()).levels.empty());
}

// A valid file with the bytes at one place replaced.
Bytes Patched(std::size_t at, const Bytes& replacement) {
  // Overwrites bytes without changing the length, so everything behind the patch stays where it
  // was. The replacement must end within the file.
  Bytes bytes = EncodeSaveFile(ListOf(kLevels), kState);
  std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

// Where a byte run first occurs in the valid file.
std::size_t OffsetOf(const Bytes& needle) {
  const Bytes valid = EncodeSaveFile(ListOf(kLevels), kState);
  // A run that isn't found gives the size of the file, so a case has to look for bytes the valid
  // file contains.
  return static_cast<std::size_t>(
      std::search(valid.begin(), valid.end(), needle.begin(), needle.end()) - valid.begin());
}

std::size_t OffsetOf(std::string_view text) { return OffsetOf(Bytes(text.begin(), text.end())); }

// _size 3 over four slots of which the second is empty.
Bytes ListWithNullRecord() {
  NrbfWriter w;
  w.Header(1);
  ClassHead(w, NrbfRecordType::SystemClassWithMembersAndTypes, 1, kListClass,
            {{"_items", NrbfBinaryType::Object}, {"_size"}, {"_version"}}, 0);
  w.Reference(3);
  w.Int32(3);
  w.Int32(3);
  w.Record(NrbfRecordType::ArraySingleObject);
  w.Int32(3);
  w.Int32(4);
  ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, 4, kLevelClass,
            {{"id"}, {"bestScore"}, {"isUnlocked", NrbfBinaryType::Primitive, NrbfPrimitiveType::Boolean}}, 2);
  w.Int32(0);
  w.Int32(0);
  w.Boolean(true);
  // Slots 1 to 3 are null. Slot 3 lies beyond _size and may be empty, but slot 1 lies within it,
  // so record 1 is the one reported.
  w.Nulls(3);
  w.MessageEnd();
  StandardGameState(w);
  return w.TakeBytes();
}

Bytes HugeSparseArray() {
  NrbfWriter w;
  w.Header(1);
  ClassHead(w, NrbfRecordType::SystemClassWithMembersAndTypes, 1, kListClass,
            {{"_items", NrbfBinaryType::Object}, {"_size"}, {"_version"}}, 0);
  w.Reference(3);
  w.Int32(0);
  w.Int32(0);
  w.Record(NrbfRecordType::ArraySingleObject);
  w.Int32(3);
  // The array claims 2147483647 slots and one null record covers them all. A reader has to handle
  // the run as a count; room for each slot would take gigabytes.
  w.Int32(0x7fffffff);
  w.Record(NrbfRecordType::ObjectNullMultiple);
  w.Int32(0x7fffffff);
  w.MessageEnd();
  StandardGameState(w);
  return w.TakeBytes();
}

Bytes DeeplyNested(int depth) {
  NrbfWriter w;
  w.Header(1);
  for (int level = 0; level < depth; ++level) {
    // Each head leaves its single member open, and the next record fills it, so depth grows by one
    // each round. The one null closes the innermost member.
    ClassHead(w, NrbfRecordType::ClassWithMembersAndTypes, level + 1, "Nest",
              {{"inner", NrbfBinaryType::Object}}, 2);
  }
  w.Record(NrbfRecordType::ObjectNull);
  w.MessageEnd();
  return w.TakeBytes();
}

TEST(SaveFileDecoding, RejectsDamagedFilesNamingTheProblem) {
  const Bytes valid = EncodeSaveFile(ListOf(kLevels), kState);
  const Bytes listOnly = EncodeLevelList(ListOf(kLevels));
  // Two valid messages, but the first root is a game state where the level list belongs.
  const Bytes stateTwice = Concat(EncodeGameState(kState), EncodeGameState(kState));
  struct Case {
    const char* name;
    Bytes bytes;
    const char* problem;
  };
  // Patches hit one field each. The last byte is the end record, and 0x2a makes it type 42.
  // Reference 09 03 takes five bytes, so offset 5 is the low byte of _size: 3 becomes 5 over 4
  // slots. In 08 08 01 the third type turns from Boolean to Byte. Id 0x63 is 99. The library name
  // has 70 characters, 0x46; its prefix becomes a length of 268435455. Offset 9 follows the record
  // type and two int32 ids, where the major version starts.
  const Case cases[] = {
      {"empty file", {}, "level list: at byte 0: unexpected end of data"},
      {"not NRBF", {'h', 'e', 'l', 'l', 'o'}, "expected a serialization header"},
      {"game state missing", listOnly, "game state: at byte 0: unexpected end of data"},
      {"root of another class", stateTwice, "level list: unexpected class \"Game.Velkor.GameState\""},
      {"unknown record type", Patched(valid.size() - 1, {0x2a}), "unexpected record type 42"},
      {"wrong member type", Patched(OffsetOf(Bytes{0x08, 0x08, 0x01, 0x02}), {0x08, 0x08, 0x02}),
       "level record 0: member \"isUnlocked\" has the wrong type"},
      {"renamed member", Patched(OffsetOf("bestScore"), {'B'}), "member \"bestScore\" is missing"},
      {"size beyond the array", Patched(OffsetOf(Bytes{0x09, 0x03, 0, 0, 0}) + 5, {0x05}),
       "_size 5 does not fit an array of 4"},
      {"null record within the size", ListWithNullRecord(), "level list: record 1 is null"},
      {"value record outside an object", Patched(OffsetOf(Bytes{0x0b, 0x00}), {0x0a}),
       "record type 10 outside an object"},
      {"reference to a missing object", Patched(OffsetOf(Bytes{0x09, 0x06, 0, 0, 0}) + 1, {0x63}),
       "level record 2: object 99 is missing"},
      {"string longer than the file", Patched(OffsetOf("\x46" "Assembly"), {0xff, 0xff, 0xff, 0x7f}),
       "unexpected end of data"},
      {"nesting beyond the limit", DeeplyNested(100), "nested too deeply"},
      {"format version 2", Patched(9, {0x02}), "unsupported format version 2.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // Reaching the next line means the damage went unnoticed. An exception of another type is
      // not caught here and fails the test as well.
      DecodeSaveFile(c.bytes);
      ADD_FAILURE() << "accepted";
    } catch (const SaveFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
  }
}

TEST(SaveFileDecoding, AnArrayOfTwoBillionEmptySlotsInFortyBytesCostsNothing) {
  EXPECT_TRUE(DecodeSaveFile(HugeSparseArray()).levels.empty());
}

TEST(SaveFileDecoding, EveryTruncationOfAValidFileIsRejected) {
  const Bytes valid = EncodeSaveFile(ListOf(kLevels), kState);
  // Covers the empty input and every cut up to one byte short, including the cut right between the
  // two messages, where the level list is complete and the game state missing.
  for (std::size_t length = 0; length < valid.size(); ++length) {
    EXPECT_THROW(DecodeSaveFile(std::span(valid).first(length)), SaveFileError) << length;
  }
}

}  // namespace
}  // namespace velkor
