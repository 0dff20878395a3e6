// The MS-NRBF reader: records are read as they come; references (forward ones included) are resolved
// when the message ends, so every reference must name an object of the same message.
#include "engine/codec/nrbf_reader.h"

#include <cstring>
#include <unordered_map>

#include "engine/codec/nrbf_records.h"

namespace engine {
namespace {

using namespace nrbf_detail;

// What one class record says about its class, kept in metadata_ under that record's id so that a
// later ClassWithId record can name it and leave the description out. `names` and `types` run in
// parallel and have the same length; for an untyped record the types stay at their default,
// Object.
struct ClassMeta {
    std::string className;
    std::string libraryName;
    bool typed = true;
    std::vector<std::string> names;
    std::vector<NrbfType> types;
};

// Where a value read later has to go: graph indices, because the graph's vectors grow while reading.
struct Slot {
    enum Kind : std::uint8_t { Discard, Member, Element } kind = Discard;
    std::uint32_t container = 0;
    std::uint32_t index = 0;
};

// A reference whose target id was not known yet when it was read. `offset` is where the reference
// record began, so a target that never turns up is reported there and not at the end of the
// message.
struct PendingReference {
    Slot slot;
    std::int32_t id;
    std::size_t offset;
};

// Parses one message. Ids, class metadata and libraries belong to a message, so a new Parser is
// made for each. The bool methods return false once something fails, with the reason in error_,
// and callers pass that straight up. Neither depth_ nor half-filled graph entries are undone then,
// so a Parser is of no further use after a failure.
class Parser {
public:
    Parser(std::span<const std::uint8_t> bytes, std::size_t start, const std::string& source, const NrbfLimits& limits)
        : bytes_(bytes), pos_(start), source_(source), limits_(limits) {}

    Result<NrbfGraph> Run();
    std::size_t pos() const { return pos_; }

private:
    // Keeps the first reason and moves the position back to the fault, which Next() then takes
    // over as its offset. The result is false so that callers can write `return Reject(...)`.
    bool Reject(const std::string& reason, std::size_t at) {
        if (error_.empty()) error_ = source_ + ": " + reason + " at byte " + std::to_string(at);
        pos_ = at;
        return false;
    }
    // Subtracting from the size, not adding to the position, keeps a huge count from overflowing.
    // This needs pos_ never to pass bytes_.size(), which holds because the position moves forward
    // only over bytes that were checked first.
    bool Need(std::size_t count) {
        if (bytes_.size() - pos_ < count)
            return Reject("unexpected end of data (" + std::to_string(count) + " more bytes needed)", pos_);
        return true;
    }
    std::size_t Remaining() const { return bytes_.size() - pos_; }
    // Charges members or elements to the message's budget before memory is set aside for them.
    // valuesUsed_ never exceeds maxValues, so the subtraction cannot wrap: with a limit of 1000
    // and 990 used, 10 more pass and 11 are refused.
    bool Spend(std::size_t values, std::size_t at) {
        if (values > limits_.maxValues - valuesUsed_) return Reject("too many members and elements", at);
        valuesUsed_ += values;
        return true;
    }

    bool Unsigned(std::size_t size, std::uint64_t& out);
    bool U8(std::uint8_t& out);
    bool I32(std::int32_t& out);
    bool Count(std::int32_t& out, const char* what);
    bool Text(std::string& out);
    bool PrimitiveKind(NrbfPrimitive& out);
    bool Primitive(NrbfPrimitive type, NrbfPrimitiveValue& out);
    bool TypeInfo(NrbfType& type);
    bool ClassInfo(std::int32_t& id, ClassMeta& meta);
    bool MemberTypes(ClassMeta& meta);
    bool Library(std::int32_t id, std::size_t at, std::string& name);
    bool Register(std::int32_t id, NrbfValue target, std::size_t at);
    bool ValueRecord(Slot slot, NrbfValue& out, std::uint32_t* nullRun);
    bool ClassRecord(std::uint8_t kind, std::size_t at, NrbfValue& out);
    bool ArrayRecord(std::uint8_t kind, std::size_t at, NrbfValue& out);
    bool Elements(std::uint32_t array, std::size_t length);
    void Place(const Slot& slot, NrbfValue value);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    // source_ and limits_ refer to the caller's objects, which must outlive the Parser.
    const std::string& source_;
    const NrbfLimits& limits_;
    std::string error_;
    std::size_t valuesUsed_ = 0;
    // Class and array records open at this moment, the current one included.
    int depth_ = 0;
    NrbfGraph graph_;
    // Strings, objects and arrays by id. A string is held by value, so a reference to it yields a
    // copy; an object or array yields its graph index.
    std::unordered_map<std::int32_t, NrbfValue> ids_;
    std::unordered_map<std::int32_t, ClassMeta> metadata_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::vector<PendingReference> pending_;
};

// Little-endian: the first byte is the lowest, so 2C 01 gives 0x2C + 0x100 = 300. `size` may be at
// most 8, and nothing is consumed when the data is too short.
bool Parser::Unsigned(std::size_t size, std::uint64_t& out) {
    if (!Need(size)) return false;
    out = 0;
    for (std::size_t i = 0; i < size; ++i) out |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
    pos_ += size;
    return true;
}

bool Parser::U8(std::uint8_t& out) {
    std::uint64_t v;
    if (!Unsigned(1, v)) return false;
    out = static_cast<std::uint8_t>(v);
    return true;
}

bool Parser::I32(std::int32_t& out) {
    std::uint64_t v;
    if (!Unsigned(4, v)) return false;
    // Going through uint32 makes the four bytes a two's complement number: FF FF FF FF becomes -1.
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
}

bool Parser::Count(std::int32_t& out, const char* what) {
    const std::size_t at = pos_;
    if (!I32(out)) return false;
    if (out < 0) return Reject(std::string("negative ") + what, at);
    return true;
}

// A length-prefixed string: the length in 7-bit groups, low group first, at most five bytes.
bool Parser::Text(std::string& out) {
    const std::size_t at = pos_;
    std::uint64_t length = 0;
    for (int i = 0;; ++i) {
        // Checked before a sixth byte is read. Five groups can hold 35 bits, which is why the
        // range is tested again below. Example: AC 02 is 0x2C + (2 << 7) = 300.
        if (i == 5) return Reject("string length longer than five bytes", at);
        std::uint8_t b;
        if (!U8(b)) return false;
        length |= std::uint64_t{b & 0x7Fu} << (7 * i);
        if (!(b & 0x80)) break;
    }
    if (length > 0x7FFFFFFF) return Reject("string length out of range", at);
    // Tested before the assignment, so that a false length cannot cause a large allocation.
    if (length > Remaining()) return Reject("string of " + std::to_string(length) + " bytes passes the end of data", at);
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
}

bool Parser::PrimitiveKind(NrbfPrimitive& out) {
    const std::size_t at = pos_;
    std::uint8_t raw;
    if (!U8(raw)) return false;
    if (!IsPrimitive(raw)) return Reject("unknown primitive type " + std::to_string(raw), at);
    out = static_cast<NrbfPrimitive>(raw);
    return true;
}

// Reads a bare value with no record or type byte before it, so the type must be known from the
// declaration of a member or array, or from a type byte just read. `out` is reset first, and then
// one of its value fields is set.
bool Parser::Primitive(NrbfPrimitive type, NrbfPrimitiveValue& out) {
    out = NrbfPrimitiveValue{};
    out.type = type;
    std::uint64_t raw = 0;
    switch (type) {
    case NrbfPrimitive::Boolean:
        if (!Unsigned(1, raw)) return false;
        // A nonzero byte of whatever value becomes 1.
        out.integer = raw != 0;
        return true;
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::UInt16:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::UInt64:
        // For these kinds the minimum size is the exact size: 1, 2, 4 or 8 bytes.
        return Unsigned(MinimumSize(type), out.unsignedInteger);
    case NrbfPrimitive::SByte:
        if (!Unsigned(1, raw)) return false;
        // The cast to the narrow signed type extends the sign: FF becomes -1, not 255.
        out.integer = static_cast<std::int8_t>(raw);
        return true;
    case NrbfPrimitive::Int16:
        if (!Unsigned(2, raw)) return false;
        out.integer = static_cast<std::int16_t>(raw);
        return true;
    case NrbfPrimitive::Int32:
        if (!Unsigned(4, raw)) return false;
        out.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime:
        if (!Unsigned(8, raw)) return false;
        out.integer = static_cast<std::int64_t>(raw);
        return true;
    case NrbfPrimitive::Single: {
        if (!Unsigned(4, raw)) return false;
        const auto bits = static_cast<std::uint32_t>(raw);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        out.real = f;
        return true;
    }
    case NrbfPrimitive::Double:
        if (!Unsigned(8, raw)) return false;
        std::memcpy(&out.real, &raw, sizeof out.real);
        return true;
    case NrbfPrimitive::Char: {
        const std::size_t at = pos_;
        if (!Need(1)) return false;
        const std::uint8_t lead = bytes_[pos_];
        // The lead byte alone tells how many bytes the character takes: E2 has the top bits 1110,
        // so three. A continuation byte such as 82 matches no pattern and is refused.
        const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                                 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (length == 0) return Reject("invalid UTF-8 lead byte of a char", at);
        if (!Need(length)) return false;
        out.text.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    case NrbfPrimitive::Decimal:
        return Text(out.text);
    }
    return Reject("unknown primitive type", pos_);
}

// Reads what follows a type's kind byte, so type.kind must be set before the call. String, Object,
// ObjectArray and StringArray have no further details, and nothing is read for them.
bool Parser::TypeInfo(NrbfType& type) {
    switch (type.kind) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
        return PrimitiveKind(type.primitive);
    case NrbfBinaryType::SystemClass:
        return Text(type.className);
    case NrbfBinaryType::Class: {
        std::int32_t library;
        if (!Text(type.className) || !I32(library)) return false;
        // The library of a member's type may be declared later in the message; names are only carried.
        if (const auto it = libraries_.find(library); it != libraries_.end()) type.libraryName = it->second;
        return true;
    }
    default:
        return true;
    }
}

// Reads the part that the four full class records share: id, class name, member count and names.
// The types are left at Object, one per name; MemberTypes overwrites them for typed records.
bool Parser::ClassInfo(std::int32_t& id, ClassMeta& meta) {
    std::int32_t count;
    if (!I32(id) || !Text(meta.className)) return false;
    const std::size_t at = pos_;
    if (!Count(count, "member count")) return false;
    // Each member name takes at least one byte.
    if (static_cast<std::size_t>(count) > Remaining()) return Reject("member count passes the end of data", at);
    // The check against the bytes is not enough of a bound, since a member takes far more memory
    // than the single byte it may cost here.
    if (!Spend(static_cast<std::size_t>(count), at)) return false;
    meta.names.resize(static_cast<std::size_t>(count));
    for (auto& name : meta.names)
        if (!Text(name)) return false;
    meta.types.assign(meta.names.size(), NrbfType{});
    return true;
}

// The kind bytes of all members come first, then the details of those that have some, hence two
// passes. For an Int32 member followed by a String one the bytes are 00 01 08: both kinds, then
// the primitive type of the first.
bool Parser::MemberTypes(ClassMeta& meta) {
    if (!Need(meta.types.size())) return false;
    for (auto& type : meta.types) {
        const std::size_t at = pos_;
        std::uint8_t raw;
        if (!U8(raw)) return false;
        if (raw > 7) return Reject("unknown member type " + std::to_string(raw), at);
        type.kind = static_cast<NrbfBinaryType>(raw);
    }
    for (auto& type : meta.types)
        if (!TypeInfo(type)) return false;
    return true;
}

// Stricter than the lookup in TypeInfo: the library of a class record must have been declared
// before this point, or the message is refused.
bool Parser::Library(std::int32_t id, std::size_t at, std::string& name) {
    const auto it = libraries_.find(id);
    if (it == libraries_.end()) return Reject("library " + std::to_string(id) + " is not defined", at);
    name = it->second;
    return true;
}

// Within a message an id names one string, object or array; a second use is an error, not a
// replacement.
bool Parser::Register(std::int32_t id, NrbfValue target, std::size_t at) {
    if (!ids_.emplace(id, std::move(target)).second) return Reject("object id " + std::to_string(id) + " used twice", at);
    return true;
}

// The indices need no check: a slot is made from a container that is already in the graph at its
// full size, and neither the containers nor their contents shrink.
void Parser::Place(const Slot& slot, NrbfValue value) {
    switch (slot.kind) {
    case Slot::Member: graph_.objects[slot.container].members[slot.index].value = std::move(value); break;
    case Slot::Element: graph_.arrays[slot.container].elements[slot.index] = std::move(value); break;
    case Slot::Discard: break;
    }
}

// Reads one record that stands for a value, along with library records before it. `slot` is where
// the caller will store `out`; it matters when a reference points forward, in which case `out`
// stays null until Run places the target. Passing nullptr as `nullRun` means that runs of nulls
// are not allowed here; otherwise it receives the length of a run, or 0 for other records.
bool Parser::ValueRecord(Slot slot, NrbfValue& out, std::uint32_t* nullRun) {
    if (nullRun) *nullRun = 0;
    out = std::monostate{};
    for (;;) {
        const std::size_t at = pos_;
        std::uint8_t kind;
        if (!U8(kind)) return false;
        switch (kind) {
        case BinaryLibrary: {
            std::int32_t id;
            std::string name;
            if (!I32(id) || !Text(name)) return false;
            if (!libraries_.emplace(id, std::move(name)).second)
                return Reject("library id " + std::to_string(id) + " used twice", at);
            continue;  // a library record precedes the record that names it
        }
        case BinaryObjectString: {
            std::int32_t id;
            std::string text;
            if (!I32(id) || !Text(text)) return false;
            out = std::move(text);
            return Register(id, out, at);
        }
        case MemberReference: {
            std::int32_t id;
            if (!I32(id)) return false;
            if (const auto it = ids_.find(id); it != ids_.end()) {
                out = it->second;
            } else {
                // Say member 0 refers to id 7 and object 7 comes later: the member is stored as
                // null now, and the slot tells Run where to put object 7.
                pending_.push_back({slot, id, at});
            }
            return true;
        }
        case ObjectNull:
            return true;
        case ObjectNullMultiple256:
        case ObjectNullMultiple: {
            if (!nullRun) return Reject("a run of nulls outside an array", at);
            std::int32_t count;
            if (kind == ObjectNullMultiple) {
                if (!I32(count)) return false;
            } else {
                std::uint8_t small;
                if (!U8(small)) return false;
                count = small;
            }
            // Zero has to be refused as well, because Elements takes a run of 0 to mean that a
            // value was read.
            if (count <= 0) return Reject("a run of " + std::to_string(count) + " nulls", at);
            *nullRun = static_cast<std::uint32_t>(count);
            return true;
        }
        case MemberPrimitiveTyped: {
            NrbfPrimitive type;
            NrbfPrimitiveValue value;
            if (!PrimitiveKind(type) || !Primitive(type, value)) return false;
            out = std::move(value);
            return true;
        }
        case ClassWithId:
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes:
            return ClassRecord(kind, at, out);
        case BinaryArray:
        case ArraySinglePrimitive:
        case ArraySingleObject:
        case ArraySingleString:
            return ArrayRecord(kind, at, out);
        default:
            return Reject("unexpected record type " + std::to_string(kind), at);
        }
    }
}

bool Parser::ClassRecord(std::uint8_t kind, std::size_t at, NrbfValue& out) {
    // Bounds the recursion through ValueRecord, and with it the use of the stack. The count is
    // lowered again on success alone, since a failure ends the parse.
    if (++depth_ > limits_.maxDepth) return Reject("records nested too deeply", at);
    std::int32_t id = 0;
    // Metadata is shared, not copied, by the objects that refer to it (most objects of a table do);
    // the map's nodes stay where they are while nested records add to it.
    const ClassMeta* meta = nullptr;
    if (kind == ClassWithId) {
        std::int32_t metadataId;
        if (!I32(id) || !I32(metadataId)) return false;
        const auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) return Reject("class metadata " + std::to_string(metadataId) + " not found", at);
        meta = &it->second;
        // A ClassWithId record has nine bytes before its values however many members it has, so
        // the members are charged for each object and not just once for the metadata.
        if (!Spend(meta->names.size(), at)) return false;
    } else {
        ClassMeta fresh;
        if (!ClassInfo(id, fresh)) return false;
        fresh.typed = kind == SystemClassWithMembersAndTypes || kind == ClassWithMembersAndTypes;
        if (fresh.typed && !MemberTypes(fresh)) return false;
        if (kind == ClassWithMembers || kind == ClassWithMembersAndTypes) {
            std::int32_t library;
            const std::size_t libraryAt = pos_;
            if (!I32(library) || !Library(library, libraryAt, fresh.libraryName)) return false;
        }
        const auto [it, added] = metadata_.emplace(id, std::move(fresh));
        if (!added) return Reject("object id " + std::to_string(id) + " used twice", at);
        meta = &it->second;
    }

    NrbfObject object{meta->className, meta->libraryName, meta->typed, {}};
    object.members.reserve(meta->names.size());
    for (std::size_t i = 0; i < meta->names.size(); ++i) object.members.push_back({meta->names[i], meta->types[i], {}});
    // The object enters the graph with its members null, and its id is registered before their
    // values are read. A member that leads back to this object, directly or through others, then
    // finds it at once.
    const NrbfObjectId self = graph_.Add(std::move(object));
    out = self;
    if (!Register(id, self, at)) return false;

    for (std::size_t i = 0; i < meta->types.size(); ++i) {
        NrbfValue value;
        // A member declared primitive has just its bytes in the stream; the others are whole
        // records. In an untyped class the members count as Object, so their primitives arrive as
        // MemberPrimitiveTyped.
        if (meta->types[i].kind == NrbfBinaryType::Primitive) {
            NrbfPrimitiveValue primitive;
            if (!Primitive(meta->types[i].primitive, primitive)) return false;
            value = std::move(primitive);
        } else if (!ValueRecord({Slot::Member, self.index, static_cast<std::uint32_t>(i)}, value, nullptr)) {
            return false;
        }
        // Looked up again by index: reading the value may have added objects, and a reference
        // taken before that would dangle.
        graph_.objects[self.index].members[i].value = std::move(value);
    }
    --depth_;
    return true;
}

// The array records differ in how they give the element type: BinaryArray spells it out after
// shape and rank, the others imply it by their kind, with one more byte for primitives. From there
// on they are handled alike.
bool Parser::ArrayRecord(std::uint8_t kind, std::size_t at, NrbfValue& out) {
    if (++depth_ > limits_.maxDepth) return Reject("records nested too deeply", at);
    std::int32_t id;
    std::int32_t length;
    NrbfType elementType;
    if (!I32(id)) return false;
    if (kind == BinaryArray) {
        std::uint8_t shape;
        std::int32_t rank;
        if (!U8(shape)) return false;
        const std::size_t rankAt = pos_;
        if (!I32(rank)) return false;
        // Both accepted shapes go straight on to the length. The inner arrays of a jagged array
        // are read as ordinary elements.
        if ((shape != Single && shape != Jagged) || rank != 1)
            return Reject("unsupported array shape " + std::to_string(shape) + " of rank " + std::to_string(rank), rankAt);
        if (!Count(length, "array length")) return false;
        const std::size_t typeAt = pos_;
        std::uint8_t raw;
        if (!U8(raw)) return false;
        if (raw > 7) return Reject("unknown element type " + std::to_string(raw), typeAt);
        elementType.kind = static_cast<NrbfBinaryType>(raw);
        if (!TypeInfo(elementType)) return false;
    } else {
        if (!Count(length, "array length")) return false;
        if (kind == ArraySinglePrimitive) {
            elementType.kind = NrbfBinaryType::Primitive;
            if (!PrimitiveKind(elementType.primitive)) return false;
        } else {
            elementType.kind = kind == ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
        }
    }
    const auto count = static_cast<std::size_t>(length);
    // Dividing avoids an overflow in count times size: with 10 bytes left, 10 / 4 = 2, so three
    // Int32 elements are refused. Other kinds cannot be tested this way, because a few bytes can
    // stand for a long run of nulls; there Spend is the bound.
    if (elementType.kind == NrbfBinaryType::Primitive && count > Remaining() / MinimumSize(elementType.primitive))
        return Reject("array of " + std::to_string(count) + " primitives passes the end of data", at);
    if (!Spend(count, at)) return false;

    const NrbfArrayId self = graph_.Add(NrbfArray{elementType, std::vector<NrbfValue>(count)});
    out = self;
    if (!Register(id, self, at)) return false;
    if (!Elements(self.index, count)) return false;
    --depth_;
    return true;
}

bool Parser::Elements(std::uint32_t array, std::size_t length) {
    // A copy, because nested arrays can make graph_.arrays move its contents.
    const NrbfType type = graph_.arrays[array].elementType;
    std::size_t i = 0;
    while (i < length) {
        if (type.kind == NrbfBinaryType::Primitive) {
            NrbfPrimitiveValue primitive;
            if (!Primitive(type.primitive, primitive)) return false;
            graph_.arrays[array].elements[i++] = std::move(primitive);
            continue;
        }
        const std::size_t at = pos_;
        NrbfValue value;
        std::uint32_t run = 0;
        if (!ValueRecord({Slot::Element, array, static_cast<std::uint32_t>(i)}, value, &run)) return false;
        if (run > 0) {
            if (run > length - i) return Reject("a run of " + std::to_string(run) + " nulls passes the end of the array", at);
            i += run;  // the elements were made null
        } else {
            graph_.arrays[array].elements[i++] = std::move(value);
        }
    }
    return true;
}

// Reads the header, then top-level records up to MessageEnd, and last looks up the root and the
// pending references. What a top-level record yields is not stored here: its id keeps it reachable
// through ids_, and objects and arrays are in the graph already.
Result<NrbfGraph> Parser::Run() {
    const std::size_t start = pos_;
    std::uint8_t kind;
    std::int32_t rootId, headerId, major, minor;
    if (!U8(kind)) return Error{error_};
    if (kind != SerializedStreamHeader) {
        Reject("a message must start with a header record", start);
        return Error{error_};
    }
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return Error{error_};
    if (major != 1 || minor != 0) {
        // Offset 9 is the major version: one kind byte and two four-byte ids stand before it.
        Reject("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), start + 9);
        return Error{error_};
    }
    for (;;) {
        if (!Need(1)) return Error{error_};
        // Peeked at first, because ValueRecord reads the kind byte itself and refuses MessageEnd.
        // For the same reason a message cannot end inside a record.
        if (bytes_[pos_] == MessageEnd) {
            ++pos_;
            break;
        }
        NrbfValue ignored;
        std::uint32_t run;
        // The default slot is Discard, so a forward reference at this level must still have a
        // target but is stored nowhere.
        if (!ValueRecord({}, ignored, &run)) return Error{error_};
    }
    const auto root = ids_.find(rootId);
    if (root == ids_.end()) {
        Reject("root object " + std::to_string(rootId) + " not found", start);
        return Error{error_};
    }
    graph_.root = root->second;
    // By now the ids of the whole message are known. Objects and arrays are placed as indices, so
    // one target can fill many slots and a cycle needs no special care.
    for (const auto& reference : pending_) {
        const auto target = ids_.find(reference.id);
        if (target == ids_.end()) {
            Reject("reference to undefined object " + std::to_string(reference.id), reference.offset);
            return Error{error_};
        }
        Place(reference.slot, target->second);
    }
    return std::move(graph_);
}

}  // namespace

NrbfReader::NrbfReader(std::span<const std::uint8_t> bytes, std::string sourceName, NrbfLimits limits)
    : bytes_(bytes), sourceName_(std::move(sourceName)), limits_(limits) {}

// The offset is taken over on failure too, so another call would start at the fault and not at the
// next message. At the end of the bytes this returns an error; AtEnd() tells beforehand.
Result<NrbfGraph> NrbfReader::Next() {
    Parser parser(bytes_, offset_, sourceName_, limits_);
    auto graph = parser.Run();
    offset_ = parser.pos();
    return graph;
}

}  // namespace engine
