// Objects met again are shown as "@n", n their order of first appearance, so cycles end.
#include "engine/codec/nrbf_dump.h"

#include <charconv>
#include <unordered_map>

namespace engine {
namespace {

// Prints a graph as indented text, depth first from the root, collecting lines in out_. Value
// writes one line for a scalar, or a heading for an object or array followed by its contents one
// level deeper. Object and array indices are separate, so each kind has its own map of what was
// seen, but both draw from one counter, so a number means one thing throughout the dump. Run moves
// the text out, so a Dumper serves for one run.
class Dumper {
public:
    explicit Dumper(const NrbfGraph& graph) : graph_(graph) {}

    std::string Run() {
        Value(graph_.root, 0);
        return std::move(out_);
    }

private:
    static std::string TypeText(const NrbfType& type) {
        std::string text = std::to_string(static_cast<int>(type.kind));
        // Other kinds carry a filler primitive, which would mislead in the dump.
        if (type.kind == NrbfBinaryType::Primitive || type.kind == NrbfBinaryType::PrimitiveArray)
            text += "/" + std::to_string(static_cast<int>(type.primitive));
        if (!type.className.empty()) text += " " + type.className;
        if (!type.libraryName.empty()) text += " @" + type.libraryName;
        return text;
    }

    void Line(int depth, const std::string& text) {
        out_.append(static_cast<std::size_t>(depth) * 2, ' ');
        out_ += text;
        out_ += '\n';
    }

    static std::string Primitive(const NrbfPrimitiveValue& p) {
        std::string text = "prim" + std::to_string(static_cast<int>(p.type)) + " ";
        switch (p.type) {
        case NrbfPrimitive::Single:
        case NrbfPrimitive::Double: {
            char buffer[40];
            // Without a format, to_chars writes the shortest text that reads back as the same
            // value, whatever the locale. If it fails, the range appended below is empty.
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, p.real);
            text.append(buffer, ec == std::errc{} ? end : buffer);
            break;
        }
        case NrbfPrimitive::Char:
        case NrbfPrimitive::Decimal: text += p.text; break;
        case NrbfPrimitive::Byte:
        case NrbfPrimitive::UInt16:
        case NrbfPrimitive::UInt32:
        case NrbfPrimitive::UInt64: text += std::to_string(p.unsignedInteger); break;
        // Boolean shares the integer field with the signed types, so true prints as 1.
        default: text += std::to_string(p.integer); break;
        }
        return text;
    }

    // The label is put in front of the value on the same line: a member passes its name and type,
    // while the root and array elements pass nothing.
    void Value(const NrbfValue& value, int depth, const std::string& label = "") {
        if (std::holds_alternative<std::monostate>(value)) return Line(depth, label + "null");
        if (const auto* p = std::get_if<NrbfPrimitiveValue>(&value)) return Line(depth, label + Primitive(*p));
        if (const auto* s = std::get_if<std::string>(&value)) return Line(depth, label + "\"" + *s + "\"");
        const bool isObject = std::holds_alternative<NrbfObjectId>(value);
        // Null, primitives and strings have returned by now, so what is left is an object or array
        // id.
        const std::uint32_t index = isObject ? std::get<NrbfObjectId>(value).index : std::get<NrbfArrayId>(value).index;
        auto& seen = isObject ? seenObjects_ : seenArrays_;
        if (const auto it = seen.find(index); it != seen.end()) return Line(depth, label + "@" + std::to_string(it->second));
        const int order = next_++;
        // This has to come before the recursion. A root object with a member pointing back to
        // itself prints as "#0", and the member finds the entry and prints "@0" instead of
        // descending forever.
        seen.emplace(index, order);
        if (isObject) {
            // An id outside the graph prints a marker rather than reading past the vector. It has
            // already taken a number, so meeting it again gives "@n".
            if (index >= graph_.objects.size()) return Line(depth, label + "<bad object>");
            const NrbfObject& object = graph_.objects[index];
            Line(depth, label + "#" + std::to_string(order) + " " + object.className +
                            (object.libraryName.empty() ? "" : " @" + object.libraryName) + (object.typed ? "" : " (untyped)"));
            for (const auto& m : object.members) Value(m.value, depth + 1, m.name + ": " + TypeText(m.type) + " = ");
        } else {
            if (index >= graph_.arrays.size()) return Line(depth, label + "<bad array>");
            const NrbfArray& array = graph_.arrays[index];
            Line(depth, label + "#" + std::to_string(order) + " [" + std::to_string(array.elements.size()) + "] of " +
                            TypeText(array.elementType));
            for (const auto& element : array.elements) Value(element, depth + 1);
        }
    }

    const NrbfGraph& graph_;
    std::string out_;
    int next_ = 0;
    std::unordered_map<std::uint32_t, int> seenObjects_;
    std::unordered_map<std::uint32_t, int> seenArrays_;
};

}  // namespace

std::string DumpNrbf(const NrbfGraph& graph) { return Dumper(graph).Run(); }

}  // namespace engine
