// The MS-NRBF writer: a depth-first walk from the root that gives each object, array and distinct
// string an id when it is first written.
#include "engine/codec/nrbf_writer.h"

#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/codec/nrbf_records.h"

namespace engine {
namespace {

using namespace nrbf_detail;

// Counts nested Value calls, the innermost value included. The reader counts just class and array
// records, so a graph that passes here is also within the reader's default maxDepth.
constexpr int kMaxDepth = 64;

// Writes one message and is then used up: the ids, the root flag and the maps of what was written
// hold for that message alone. Bytes go straight to out_, so after a failure it may hold part of a
// message, which WriteNrbf cuts off.
class Writer {
public:
    Writer(const NrbfGraph& graph, std::vector<std::uint8_t>& out) : graph_(graph), out_(out) {}

    Status Run() {
        // The header names the root by id, and nulls and primitives have none.
        const bool rootIsNode = std::holds_alternative<NrbfObjectId>(graph_.root) ||
                                std::holds_alternative<NrbfArrayId>(graph_.root) ||
                                std::holds_alternative<std::string>(graph_.root);
        if (!rootIsNode) return Error{"nrbf writer: the root must be an object, an array or a string"};
        Byte(SerializedStreamHeader);
        I32(1);  // the root is the first object written
        I32(-1);
        I32(1);
        I32(0);
        if (!Value(graph_.root)) return Error{error_};
        Byte(MessageEnd);
        return {};
    }

private:
    bool Reject(std::string reason) {
        if (error_.empty()) error_ = "nrbf writer: " + std::move(reason);
        return false;
    }
    void Byte(std::uint8_t b) { out_.push_back(b); }
    // Low byte first, the mirror of the reader: 300 in two bytes is 2C 01.
    void Unsigned(std::uint64_t v, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
    void Text(const std::string& text) {
        std::uint64_t length = text.size();
        // A do loop, so that an empty string still gets its length byte, 00. A length of 300
        // becomes AC 02: the low seven bits with the top bit set to say that more follows, then
        // 300 >> 7 = 2.
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            Byte(b);
        } while (length);
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // Writes a bare value without its type. The stored type must equal the declared one, because a
    // reader decodes by the declaration: four bytes where eight are expected would shift all that
    // follows.
    bool Primitive(NrbfPrimitive type, const NrbfValue& value) {
        const auto* p = std::get_if<NrbfPrimitiveValue>(&value);
        if (!p || p->type != type) return Reject("a value does not match its primitive type");
        switch (type) {
        case NrbfPrimitive::Boolean: Byte(p->integer != 0); break;
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::UInt16:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::UInt64: Unsigned(p->unsignedInteger, MinimumSize(type)); break;
        // The low bytes of the two's complement form are written: an Int16 of -2 becomes FE FF.
        case NrbfPrimitive::SByte:
        case NrbfPrimitive::Int16:
        case NrbfPrimitive::Int32:
        case NrbfPrimitive::Int64:
        case NrbfPrimitive::TimeSpan:
        case NrbfPrimitive::DateTime: Unsigned(static_cast<std::uint64_t>(p->integer), MinimumSize(type)); break;
        case NrbfPrimitive::Single: {
            // A number that was read from a Single is exact as a double, so narrowing it gives the
            // same number back.
            const float f = static_cast<float>(p->real);
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            Unsigned(bits, 4);
            break;
        }
        case NrbfPrimitive::Double: {
            std::uint64_t bits;
            std::memcpy(&bits, &p->real, sizeof bits);
            Unsigned(bits, 8);
            break;
        }
        case NrbfPrimitive::Char:
            if (p->text.empty() || p->text.size() > 4) return Reject("a char must be one UTF-8 character");
            out_.insert(out_.end(), p->text.begin(), p->text.end());
            break;
        case NrbfPrimitive::Decimal: Text(p->text); break;
        }
        return true;
    }

    // Libraries are declared before the first record that names them.
    std::int32_t LibraryId(const std::string& name) {
        if (const auto it = libraries_.find(name); it != libraries_.end()) return it->second;
        const std::int32_t id = nextId_++;
        libraries_.emplace(name, id);
        Byte(BinaryLibrary);
        I32(id);
        Text(name);
        return id;
    }
    void DeclareLibraries(const NrbfType& type) {
        if (type.kind == NrbfBinaryType::Class) LibraryId(type.libraryName);
    }

    void TypeInfo(const NrbfType& type) {
        switch (type.kind) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
        case NrbfBinaryType::SystemClass: Text(type.className); break;
        case NrbfBinaryType::Class:
            Text(type.className);
            // DeclareLibraries has seen this type already, so this just looks up the id and puts
            // no record in the middle of the current one.
            I32(LibraryId(type.libraryName));
            break;
        default: break;
        }
    }

    // Metadata identity: the same class with the same members may share one metadata record.
    static std::string MetadataKey(const NrbfObject& object) {
        // The zero bytes keep neighbouring names apart: `ab` and `c` give another key than `a` and
        // `bc`. The typed flag belongs to the key because a ClassWithId record also takes over
        // whether the members have declared types.
        std::string key = object.className + '\0' + object.libraryName + '\0' + (object.typed ? 't' : 'u');
        for (const auto& m : object.members) {
            key += '\0' + m.name + '\0' + static_cast<char>(m.type.kind) + static_cast<char>(m.type.primitive) +
                   m.type.className + '\0' + m.type.libraryName;
        }
        return key;
    }

    // The order matters: libraries first, as they are records of their own, then the id, the
    // record and the member values. If the root's class names a single library, that library takes
    // id 2, the root 1, and the next thing to need an id gets 3.
    bool Object(NrbfObjectId ref) {
        if (ref.index >= graph_.objects.size()) return Reject("an object index out of range");
        const NrbfObject& object = graph_.objects[ref.index];
        std::int32_t library = 0;
        if (!object.libraryName.empty()) library = LibraryId(object.libraryName);
        if (object.typed)
            for (const auto& m : object.members) DeclareLibraries(m.type);
        const std::int32_t id = NewId();
        // Entered before the members are written, so that a member leading back here becomes a
        // reference. Otherwise a cycle would run on to the depth limit.
        objectIds_[ref.index] = id;
        const std::string key = MetadataKey(object);
        // The first object with this key describes the class in full under its own id; later ones
        // name that id and go straight on to their values.
        if (const auto it = metadata_.find(key); it != metadata_.end()) {
            Byte(ClassWithId);
            I32(id);
            I32(it->second);
        } else {
            metadata_.emplace(key, id);
            const bool system = object.libraryName.empty();
            Byte(object.typed ? (system ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes)
                              : (system ? SystemClassWithMembers : ClassWithMembers));
            I32(id);
            Text(object.className);
            I32(static_cast<std::int32_t>(object.members.size()));
            for (const auto& m : object.members) Text(m.name);
            if (object.typed) {
                // Kinds of all members first, then the details, as the reader's MemberTypes
                // expects.
                for (const auto& m : object.members) Byte(static_cast<std::uint8_t>(m.type.kind));
                for (const auto& m : object.members) TypeInfo(m.type);
            }
            if (!system) I32(library);
        }
        for (const auto& m : object.members) {
            // Primitives of a declared type go out bare. In an untyped object they pass through
            // Value, which writes their type in front.
            if (object.typed && m.type.kind == NrbfBinaryType::Primitive) {
                if (!Primitive(m.type.primitive, m.value)) return Reject("member " + m.name + " of " + object.className + " is not its primitive type");
            } else if (!Value(m.value)) {
                return false;
            }
        }
        return true;
    }

    bool Array(NrbfArrayId ref) {
        if (ref.index >= graph_.arrays.size()) return Reject("an array index out of range");
        const NrbfArray& array = graph_.arrays[ref.index];
        const NrbfType& type = array.elementType;
        DeclareLibraries(type);
        const std::int32_t id = NewId();
        arrayIds_[ref.index] = id;
        const auto length = static_cast<std::int32_t>(array.elements.size());
        // Primitive, String and Object elements have short records of their own; the other kinds
        // need BinaryArray, which states the element type in full.
        switch (type.kind) {
        case NrbfBinaryType::Primitive:
            Byte(ArraySinglePrimitive);
            I32(id);
            I32(length);
            Byte(static_cast<std::uint8_t>(type.primitive));
            for (const auto& element : array.elements)
                if (!Primitive(type.primitive, element)) return false;
            return true;
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
            Byte(type.kind == NrbfBinaryType::String ? ArraySingleString : ArraySingleObject);
            I32(id);
            I32(length);
            break;
        default:
            Byte(BinaryArray);
            I32(id);
            Byte(Single);
            I32(1);
            I32(length);
            Byte(static_cast<std::uint8_t>(type.kind));
            TypeInfo(type);
            break;
        }
        // Neighbouring nulls are joined. A single one takes 1 byte, 2 to 255 take 2 bytes, and
        // more take 5: 300 nulls become one ObjectNullMultiple with the count 300.
        for (std::size_t i = 0; i < array.elements.size();) {
            std::size_t run = 0;
            while (i + run < array.elements.size() && std::holds_alternative<std::monostate>(array.elements[i + run])) ++run;
            if (run == 0) {
                if (!Value(array.elements[i++])) return false;
            } else {
                if (run == 1) {
                    Byte(ObjectNull);
                } else if (run <= 255) {
                    Byte(ObjectNullMultiple256);
                    Byte(static_cast<std::uint8_t>(run));
                } else {
                    Byte(ObjectNullMultiple);
                    I32(static_cast<std::int32_t>(run));
                }
                i += run;
            }
        }
        return true;
    }

    // The root is object 1 whatever the records before it (libraries) took.
    std::int32_t NewId() {
        if (!rootNamed_) {
            rootNamed_ = true;
            return 1;
        }
        return nextId_++;
    }

    void Reference(std::int32_t id) {
        Byte(MemberReference);
        I32(id);
    }

    // Writes a value as a record of its own. Strings, objects and arrays appear in full the first
    // time and as a MemberReference after that, so shared and cyclic references keep their form.
    bool Value(const NrbfValue& value) {
        if (++depth_ > kMaxDepth) return Reject("objects nested too deeply");
        bool ok = true;
        if (std::holds_alternative<std::monostate>(value)) {
            Byte(ObjectNull);
        } else if (const auto* p = std::get_if<NrbfPrimitiveValue>(&value)) {
            Byte(MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(p->type));
            ok = Primitive(p->type, value);
        } else if (const auto* s = std::get_if<std::string>(&value)) {
            // Matched by content, so equal strings share one record even when they come from
            // different members.
            if (const auto it = strings_.find(*s); it != strings_.end()) {
                Reference(it->second);
            } else {
                const std::int32_t id = NewId();
                strings_.emplace(*s, id);
                Byte(BinaryObjectString);
                I32(id);
                Text(*s);
            }
        } else if (const auto* o = std::get_if<NrbfObjectId>(&value)) {
            if (const auto it = objectIds_.find(o->index); it != objectIds_.end()) Reference(it->second);
            else ok = Object(*o);
        } else if (const auto* a = std::get_if<NrbfArrayId>(&value)) {
            if (const auto it = arrayIds_.find(a->index); it != arrayIds_.end()) Reference(it->second);
            else ok = Array(*a);
        }
        --depth_;
        return ok;
    }

    const NrbfGraph& graph_;
    std::vector<std::uint8_t>& out_;
    std::string error_;
    // 1 is kept for the root. Libraries draw from the same counter as objects, arrays and strings,
    // so their ids do not collide.
    std::int32_t nextId_ = 2;
    bool rootNamed_ = false;
    int depth_ = 0;
    // From graph index to id. Objects and arrays need separate maps, because object 0 and array 0
    // are different things.
    std::unordered_map<std::uint32_t, std::int32_t> objectIds_;
    std::unordered_map<std::uint32_t, std::int32_t> arrayIds_;
    std::map<std::string, std::int32_t> strings_;
    std::map<std::string, std::int32_t> libraries_;
    // From MetadataKey to the id of the object whose record carries the description.
    std::map<std::string, std::int32_t> metadata_;
};

}  // namespace

// Appends one message to `out` and leaves what was there before, so messages can be written one
// after another. On failure the vector is cut back to its old length.
Status WriteNrbf(const NrbfGraph& graph, std::vector<std::uint8_t>& out) {
    const std::size_t start = out.size();
    auto result = Writer(graph, out).Run();
    if (!result) out.resize(start);
    return result;
}

}  // namespace engine
