/*
 * Parses one message of the .NET binary serialization format from a byte span into a table of
 * objects by id. ReadMessage checks the header and then calls ReadRecord until the end record.
 * ReadRecord dispatches on the record type, and the class and array readers call back into it for
 * their contents, sharing one read position. Finished objects go into the message's table, and the
 * place they were read in gets only a reference by id. Malformed input throws NrbfError with the
 * byte position.
 */
#include "persistence/nrbf_reader.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "persistence/nrbf_types.h"

namespace velkor {
namespace {

// Class members and array elements recurse through ReadRecord, so this bounds the stack that
// nested input can use.
constexpr int kMaxNesting = 32;
constexpr std::int32_t kMaxRank = 32;

// Records that stand only for a value and so belong inside an object or array.
bool IsValueOnly(std::uint8_t code) {
  switch (static_cast<NrbfRecordType>(code)) {
    case NrbfRecordType::MemberPrimitiveTyped:
    case NrbfRecordType::MemberReference:
    case NrbfRecordType::ObjectNull:
    case NrbfRecordType::ObjectNullMultiple256:
    case NrbfRecordType::ObjectNullMultiple: return true;
    default: return false;
  }
}

// The primitive field has meaning only when the binary type is Primitive or PrimitiveArray;
// otherwise it keeps its default.
struct MemberType {
  NrbfBinaryType binary = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
};

// Class metadata as a later ClassWithId record needs it: names and member types.
struct ClassLayout {
  // Shared by every object that uses this layout, so names are stored once.
  std::shared_ptr<const NrbfClassInfo> info;
  std::vector<MemberType> types;  // empty for classes written without member types
};

// What one record read in a value position stands for.
struct ValueRecord {
  NrbfValue value;
  std::int64_t nullSlots = 0;  // ObjectNull records: the number of empty slots
  bool messageEnd = false;
};

// Serves for one message: ReadMessage moves the result out of the parser.
class Parser {
 public:
  explicit Parser(std::span<const std::uint8_t> input) : input_(input) {}

  NrbfMessage ReadMessage() {
    Need(1);
    // The byte is looked at before it is consumed, so an error reports the position of the record
    // itself.
    if (input_[position_] != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      Fail("expected a serialization header");
    }
    ++position_;
    message_.rootId = Int32();
    Int32();  // header id, unused
    const std::int32_t major = Int32();
    const std::int32_t minor = Int32();
    if (major != 1 || minor != 0) {
      Fail(fmt::format("unsupported format version {}.{}", major, minor));
    }
    for (;;) {
      Need(1);
      if (IsValueOnly(input_[position_])) {
        Fail(fmt::format("record type {} outside an object", input_[position_]));
      }
      // The returned value is dropped here, because a top-level record has already put its object
      // into the table.
      if (ReadRecord(0).messageEnd) {
        break;
      }
    }
    // The root may be defined by any record, even the last, so it can be looked up only after the
    // end record.
    if (message_.Find(message_.rootId) == nullptr) {
      Fail(fmt::format("root object {} is missing", message_.rootId));
    }
    return std::move(message_);
  }

  std::size_t Position() const { return position_; }

 private:
  [[noreturn]] void Fail(std::string_view problem) const {
    throw NrbfError(fmt::format("at byte {}: {}", position_, problem));
  }

  std::size_t Remaining() const { return input_.size() - position_; }

  void Need(std::size_t count) const {
    // Compares with what is left instead of adding to the position, so a huge count cannot wrap
    // around.
    if (count > Remaining()) {
      Fail("unexpected end of data");
    }
  }

  std::uint8_t Byte() {
    Need(1);
    return input_[position_++];
  }

  void Skip(std::size_t count) {
    Need(count);
    position_ += count;
  }

  std::int32_t Int32() {
    Need(4);
    // Bytes come lowest first and are joined unsigned, which keeps the shifts well defined: 01 02
    // 00 00 gives 513.
    std::uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      bits |= static_cast<std::uint32_t>(input_[position_++]) << shift;
    }
    return static_cast<std::int32_t>(bits);
  }

  // A count that must be at least zero and, each counted item taking at least
  // itemBytes, fit in the bytes left.
  std::int32_t Count(std::size_t itemBytes, std::string_view what) {
    const std::int32_t count = Int32();
    // Dividing the bytes left avoids an overflowing product. A caller may reserve memory for the
    // count afterwards, since it is bounded by the input's size.
    if (count < 0 || static_cast<std::size_t>(count) > Remaining() / itemBytes) {
      Fail(fmt::format("{} {} does not fit in the data", what, count));
    }
    return count;
  }

  std::string String() {
    std::uint32_t length = 0;
    for (int index = 0;; ++index) {
      const std::uint8_t part = Byte();
      // The length comes in groups of 7 bits, lowest first, with the top bit marking that more
      // follow: AC 02 is 44 + 2 * 128 = 300. Four bytes give 28 bits, so the fifth may add only 3.
      // The same test refuses a fifth byte that asks for a sixth, which ends the loop.
      if (index == 4 && part > 0x07) {
        Fail("string length out of range");
      }
      length |= static_cast<std::uint32_t>(part & 0x7f) << (7 * index);
      if ((part & 0x80) == 0) {
        break;
      }
    }
    Need(length);
    std::string text(reinterpret_cast<const char*>(input_.data() + position_), length);
    position_ += length;
    return text;
  }

  NrbfPrimitiveType PrimitiveType() {
    const std::uint8_t code = Byte();
    // Code 4 is unassigned in the format; Null and String lie above 16 and are not accepted as raw
    // primitives.
    const bool valid = (code >= 1 && code <= 16 && code != 4);
    if (!valid) {
      Fail(fmt::format("invalid primitive type {}", code));
    }
    return static_cast<NrbfPrimitiveType>(code);
  }

  // Only Boolean and Int32 values are kept. The others are stepped over by their encoded size, so
  // that the next read starts in the right place, and all yield the same placeholder.
  NrbfValue Primitive(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Boolean: return Byte() != 0;
      case NrbfPrimitiveType::Int32: return Int32();
      case NrbfPrimitiveType::Byte:
      case NrbfPrimitiveType::SByte: Skip(1); break;
      case NrbfPrimitiveType::Int16:
      case NrbfPrimitiveType::UInt16: Skip(2); break;
      case NrbfPrimitiveType::UInt32:
      case NrbfPrimitiveType::Single: Skip(4); break;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::UInt64:
      case NrbfPrimitiveType::Double:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime: Skip(8); break;
      // A decimal is written as length-prefixed text, so String finds its end.
      case NrbfPrimitiveType::Decimal: String(); break;
      case NrbfPrimitiveType::Char: SkipUtf8Character(); break;
      case NrbfPrimitiveType::Null:
      case NrbfPrimitiveType::String: Fail("invalid primitive type");
    }
    return NrbfOtherPrimitive{};
  }

  void SkipUtf8Character() {
    const std::uint8_t lead = Byte();
    // The lead byte tells how many bytes follow. The highest ranges are tested first: 0xE2 is
    // below 0xF0 but at least 0xE0, so 2 more are skipped.
    const std::size_t continuation = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    Skip(continuation);
  }

  NrbfBinaryType BinaryType() {
    const std::uint8_t code = Byte();
    if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
      Fail(fmt::format("invalid binary type {}", code));
    }
    return static_cast<NrbfBinaryType>(code);
  }

  // The additional type information that follows a binary type.
  MemberType TypeInfo(NrbfBinaryType binary) {
    // Class names and library ids are read only to move past them.
    MemberType type{binary};
    switch (binary) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray: type.primitive = PrimitiveType(); break;
      case NrbfBinaryType::SystemClass: String(); break;
      case NrbfBinaryType::Class:
        String();
        Int32();  // library id
        break;
      default: break;
    }
    return type;
  }

  void AddObject(std::int32_t id, NrbfObject object) {
    // An id can name one object only, or references to it would be ambiguous; emplace leaves an
    // existing entry alone and reports the clash.
    if (!message_.objects.emplace(id, std::move(object)).second) {
      Fail(fmt::format("object id {} used twice", id));
    }
  }

  ValueRecord ReadRecord(int depth) {
    if (depth > kMaxNesting) {
      Fail("objects nested too deeply");
    }
    for (;;) {
      const std::uint8_t code = Byte();
      switch (static_cast<NrbfRecordType>(code)) {
        case NrbfRecordType::BinaryLibrary:
          Int32();
          String();
          // Continues the outer loop: a library record stands for no value, so the next record is
          // read for the same position.
          continue;
        case NrbfRecordType::ClassWithId: return {ClassWithId(depth)};
        case NrbfRecordType::SystemClassWithMembers: return {Class(depth, false, false)};
        case NrbfRecordType::ClassWithMembers: return {Class(depth, false, true)};
        case NrbfRecordType::SystemClassWithMembersAndTypes: return {Class(depth, true, false)};
        case NrbfRecordType::ClassWithMembersAndTypes: return {Class(depth, true, true)};
        case NrbfRecordType::BinaryObjectString: {
          // The id precedes the text in the data, so it is read in a statement of its own.
          const std::int32_t id = Int32();
          AddObject(id, NrbfString{String()});
          return {NrbfReference{id}};
        }
        case NrbfRecordType::BinaryArray: return {BinaryArray(depth)};
        case NrbfRecordType::ArraySinglePrimitive: return {ArraySinglePrimitive()};
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString: return {ArraySingleObject(depth)};
        case NrbfRecordType::MemberPrimitiveTyped: return {Primitive(PrimitiveType())};
        case NrbfRecordType::MemberReference: return {NrbfReference{Int32()}};
        // Null records report how many slots they fill, here 1; records with a value leave the
        // count at 0.
        case NrbfRecordType::ObjectNull: return {NrbfNull{}, 1};
        case NrbfRecordType::ObjectNullMultiple256: return {NrbfNull{}, NullCount(Byte())};
        case NrbfRecordType::ObjectNullMultiple: return {NrbfNull{}, NullCount(Int32())};
        case NrbfRecordType::MessageEnd: return {NrbfNull{}, 0, true};
        // A second header leaves the switch and fails below, as does an unknown code.
        case NrbfRecordType::SerializedStreamHeader: break;
      }
      Fail(fmt::format("unexpected record type {}", code));
    }
  }

  std::int64_t NullCount(std::int64_t count) {
    // A count of 0 is how RecordElements recognises a record with a value, so an empty run would
    // be stored as an element.
    if (count < 1) {
      Fail("empty run of null slots");
    }
    return count;
  }

  // A value in a member position: a raw primitive or one record, never a null run.
  NrbfValue MemberValue(const MemberType* type, int depth) {
    // Primitive members have no record code in front of them. Without type information the member
    // must be a full record.
    if (type != nullptr && type->binary == NrbfBinaryType::Primitive) {
      return Primitive(type->primitive);
    }
    const ValueRecord record = ReadRecord(depth);
    // A single null is a valid member value, but a longer run would cover several members at once.
    if (record.messageEnd || record.nullSlots > 1) {
      Fail("record not allowed as a member value");
    }
    return record.value;
  }

  NrbfReference Class(int depth, bool withTypes, bool withLibrary) {
    const std::int32_t id = Int32();
    auto info = std::make_shared<NrbfClassInfo>();
    info->name = String();
    // Even an empty name takes one byte, for its length.
    const std::int32_t memberCount = Count(1, "member count");
    info->memberNames.reserve(static_cast<std::size_t>(memberCount));
    for (std::int32_t index = 0; index < memberCount; ++index) {
      info->memberNames.push_back(String());
    }
    auto layout = std::make_shared<ClassLayout>();
    layout->info = std::move(info);
    if (withTypes) {
      std::vector<NrbfBinaryType> binaryTypes;
      binaryTypes.reserve(static_cast<std::size_t>(memberCount));
      // The data lists the binary types of all members first and their additional information
      // after that, hence two passes.
      for (std::int32_t index = 0; index < memberCount; ++index) {
        binaryTypes.push_back(BinaryType());
      }
      layout->types.reserve(binaryTypes.size());
      for (NrbfBinaryType binary : binaryTypes) {
        layout->types.push_back(TypeInfo(binary));
      }
    }
    if (withLibrary) {
      Int32();  // library id
    }
    // Stored before the values are read, because an object nested in them may already refer to
    // this layout by id.
    layouts_[id] = layout;
    return ClassValues(id, *layout, depth);
  }

  NrbfReference ClassWithId(int depth) {
    const std::int32_t id = Int32();
    const std::int32_t metadataId = Int32();
    const auto found = layouts_.find(metadataId);
    if (found == layouts_.end()) {
      Fail(fmt::format("class metadata {} not defined", metadataId));
    }
    // Keeps its own reference, since a class record nested in the values can replace the map's
    // entry while this layout is in use.
    const std::shared_ptr<const ClassLayout> layout = found->second;
    return ClassValues(id, *layout, depth);
  }

  NrbfReference ClassValues(std::int32_t id, const ClassLayout& layout, int depth) {
    const std::size_t memberCount = layout.info->memberNames.size();
    // Each value takes at least one byte. The check matters most for ClassWithId, where a few
    // bytes can call up a layout with many members and so a large reservation.
    if (memberCount > Remaining()) {
      Fail("member values do not fit in the data");
    }
    NrbfClass object{layout.info, {}};
    object.values.reserve(memberCount);
    for (std::size_t index = 0; index < memberCount; ++index) {
      const MemberType* type = layout.types.empty() ? nullptr : &layout.types[index];
      object.values.push_back(MemberValue(type, depth + 1));
    }
    // Added only once complete. Members that refer to this object, or to later ones, hold just the
    // id, so the order of definition does not matter.
    AddObject(id, std::move(object));
    return {id};
  }

  NrbfReference BinaryArray(int depth) {
    const std::int32_t id = Int32();
    const std::uint8_t arrayType = Byte();
    if (arrayType > static_cast<std::uint8_t>(NrbfArrayType::RectangularOffset)) {
      Fail(fmt::format("invalid array type {}", arrayType));
    }
    const std::int32_t rank = Int32();
    if (rank < 1 || rank > kMaxRank) {
      Fail(fmt::format("invalid array rank {}", rank));
    }
    std::int64_t slots = 1;
    for (std::int32_t dimension = 0; dimension < rank; ++dimension) {
      const std::int32_t length = Int32();
      if (length < 0) {
        Fail(fmt::format("negative array length {}", length));
      }
      // Both factors stay below 2^31, so the 64-bit product cannot overflow before the check.
      // Dimensions are flattened: 3 by 4 gives 12 slots, and a length of 0 gives an empty array.
      slots = slots * length;
      if (slots > std::numeric_limits<std::int32_t>::max()) {
        Fail("array too large");
      }
    }
    // The array types with lower bounds have the highest codes. The bounds, 4 bytes per dimension,
    // are skipped, so slots count from 0.
    const bool withLowerBounds = arrayType >= static_cast<std::uint8_t>(NrbfArrayType::SingleOffset);
    if (withLowerBounds) {
      Skip(4 * static_cast<std::size_t>(rank));
    }
    const MemberType elementType = TypeInfo(BinaryType());
    // Raw primitives follow without record codes; elements of other types, arrays of primitives
    // included, come as records.
    if (elementType.binary == NrbfBinaryType::Primitive) {
      return PrimitiveElements(id, slots, elementType.primitive);
    }
    return RecordElements(id, slots, depth);
  }

  NrbfReference ArraySinglePrimitive() {
    const std::int32_t id = Int32();
    const std::int32_t length = Int32();
    if (length < 0) {
      Fail(fmt::format("negative array length {}", length));
    }
    return PrimitiveElements(id, length, PrimitiveType());
  }

  NrbfReference ArraySingleObject(int depth) {
    const std::int32_t id = Int32();
    const std::int32_t length = Int32();
    if (length < 0) {
      Fail(fmt::format("negative array length {}", length));
    }
    return RecordElements(id, length, depth);
  }

  NrbfReference PrimitiveElements(std::int32_t id, std::int64_t slots, NrbfPrimitiveType type) {
    // A primitive takes at least one byte, so this bounds the reservation below by the size of the
    // input.
    if (static_cast<std::uint64_t>(slots) > Remaining()) {
      Fail("array elements do not fit in the data");
    }
    NrbfArray array{slots, {}};
    array.entries.reserve(static_cast<std::size_t>(slots));
    for (std::int64_t slot = 0; slot < slots; ++slot) {
      array.entries.emplace_back(slot, Primitive(type));
    }
    AddObject(id, std::move(array));
    return {id};
  }

  // Nothing is reserved for the slots, as one short null run can stand for millions of them. Null
  // slots get no entry: in an array of 5, a value, a run of 3 nulls and a value leave entries for
  // slots 0 and 4.
  NrbfReference RecordElements(std::int32_t id, std::int64_t slots, int depth) {
    NrbfArray array{slots, {}};
    std::int64_t slot = 0;
    while (slot < slots) {
      ValueRecord record = ReadRecord(depth + 1);
      if (record.messageEnd) {
        Fail("message ends inside an array");
      }
      // A run must end within the array, so the slot number never passes the slot count.
      if (record.nullSlots > slots - slot) {
        Fail("null run beyond the end of the array");
      }
      if (record.nullSlots > 0) {
        slot += record.nullSlots;
      } else {
        array.entries.emplace_back(slot++, std::move(record.value));
      }
    }
    AddObject(id, std::move(array));
    return {id};
  }

  std::span<const std::uint8_t> input_;
  std::size_t position_ = 0;
  NrbfMessage message_;
  // Keyed by the id of the object whose record carried the metadata.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
};

}  // namespace

const NrbfValue* NrbfClass::Member(std::string_view name) const {
  const auto& names = info->memberNames;
  const auto found = std::find(names.begin(), names.end(), name);
  // Values stand in the order of the names, so the name's index finds the value. The first match
  // wins, and an unknown name gives nullptr.
  return found == names.end() ? nullptr : &values[static_cast<std::size_t>(found - names.begin())];
}

const NrbfObject* NrbfMessage::Find(std::int32_t id) const {
  const auto found = objects.find(id);
  return found == objects.end() ? nullptr : &found->second;
}

NrbfMessage ReadNrbfMessage(std::span<const std::uint8_t>& input) {
  Parser parser(input);
  NrbfMessage message = parser.ReadMessage();
  // The caller's span moves past the message only on success; an exception leaves it unchanged.
  // Calling again reads a message that follows directly.
  input = input.subspan(parser.Position());
  return message;
}

}  // namespace velkor
