// Prefab and scene JSON to PrefabTree: the format is described in README.md and Instantiate.h.
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabTree.h"
#include "engine/assets/Resources.h"
#include "engine/core/Quaternion.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/system/JsonSyntax.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace engine::detail {

namespace {

using Json = nlohmann::json;

// Escapes a key for a JSON Pointer: '~' becomes "~0" and '/' becomes "~1", so "a/b" gives "a~1b"
// and cannot be taken for two steps. Going character by character keeps the '~' of an escape from
// being escaped again.
std::string Token(std::string_view key)
{
    std::string token;
    for (char c : key) {
        token += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return token;
}

// The place of a member: Child("/transform", "scale") gives "/transform/scale". The document
// itself is "", so its members begin with a single '/'.
std::string Child(const std::string& pointer, std::string_view key)
{
    return pointer + "/" + Token(key);
}

// The place of an array element, counted from 0: Child("/objects", 2) gives "/objects/2". Digits
// need no escaping.
std::string Child(const std::string& pointer, size_t index)
{
    return pointer + "/" + std::to_string(index);
}

// A short description of a JSON value for "expected ..., got ..." messages.
std::string Describe(const Json& value)
{
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "an array of " + std::to_string(value.size());
    }
    std::string text = value.dump();
    // A long text is cut to 37 characters and three dots, 40 in all; one of exactly 40 stays
    // whole.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// A JSON number a float holds without turning into infinity.
bool FitsFloat(const Json& value)
{
    // Compared as a double, where 1e39 is still finite; as a float it would already be infinity.
    // The is_number test comes first because get<double> throws for a string.
    return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

std::string JoinQuoted(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "'" : ", '") + name + "'";
    }
    return joined;
}

// The resource paths of the prefabs being compiled, outermost first, to catch a prefab inside itself.
std::vector<std::string>& CompileStack()
{
    // One stack for the whole program rather than one per compiler: a nested prefab is compiled by
    // a TreeCompiler of its own, which must see the paths of the outer ones. It has no lock, so
    // trees are to be compiled on one thread at a time.
    static std::vector<std::string> stack;
    return stack;
}

// Keeps a path on the compile stack for its own lifetime, so the path also leaves when compiling
// throws. Entries nest as the calls do, which is why pop_back removes the right path.
class CompileStackEntry
{
public:
    // An empty path, that of text which is not a resource, is not pushed; m_Pushed remembers this
    // so that the destructor pops nothing then.
    explicit CompileStackEntry(const std::string& path) : m_Pushed(!path.empty())
    {
        if (m_Pushed) {
            CompileStack().push_back(path);
        }
    }
    ~CompileStackEntry()
    {
        if (m_Pushed) {
            CompileStack().pop_back();
        }
    }
    // A copy would pop the same path a second time.
    CompileStackEntry(const CompileStackEntry&) = delete;
    CompileStackEntry& operator=(const CompileStackEntry&) = delete;

private:
    bool m_Pushed = false;
};

// Which keys an object entry may have, and how its component entries combine with ones already there.
enum class EntryKind
{
    Object,   // a plain object: components are added
    Instance, // a nested prefab: components of a type it has change that one
    Override  // an object inside a nested prefab, found by path
};

// The lists also supply the text of the unknown key error. A plain object has no 'prefab' here
// because CompileObject sends entries with that key to CompileInstance; an override can neither
// bring in a prefab at its own level nor hold further overrides.
const std::vector<std::string>& AllowedKeys(EntryKind kind)
{
    static const std::vector<std::string> object{"name",      "active",     "tag",     "layer",
                                                 "transform", "components", "children"};
    static const std::vector<std::string> instance{"prefab",    "name",       "active",   "tag",      "layer",
                                                   "transform", "components", "children", "overrides"};
    static const std::vector<std::string> override{"path",  "name",      "active",     "tag",
                                                   "layer", "transform", "components", "children"};
    return kind == EntryKind::Object ? object : kind == EntryKind::Instance ? instance : override;
}

// The parent links of the nodes turned round: the indices of the roots and, by node index, those
// of each node's children. It is a snapshot and goes stale when nodes are added.
struct Hierarchy
{
    std::vector<int> roots;
    std::vector<std::vector<int>> children;
};

// Builds the flat node list of one document. Entries are compiled depth first into m_Nodes, with
// nested prefabs copied in and this file's references kept as paths. Once every node exists,
// ResolveLinks turns the paths into indices and Finish moves the list out, so a compiler serves
// for one document.
class TreeCompiler
{
public:
    explicit TreeCompiler(std::shared_ptr<const std::string> source) : m_Source(std::move(source)) {}

    // The document is itself the root object and becomes node 0, also when it has a 'prefab' key
    // and so starts as a copy of another prefab. References are looked up from that node.
    std::unique_ptr<PrefabTree> CompilePrefab(const Json& document)
    {
        CompileObject(document, "", -1);
        ResolveLinks(0);
        return Finish();
    }

    std::unique_ptr<PrefabTree> CompileScene(const Json& document)
    {
        // Comes first so that a document such as [1] is reported as not being an object, instead
        // of its array index being reported as an unknown key.
        ExpectObject(document, "");
        for (const auto& [key, value] : document.items()) {
            if (key != "objects") {
                Fail(Child("", key), "unknown key '" + key + "' (a scene file has only 'objects')");
            }
        }
        // operator[] on a const document needs the key to exist, so contains is asked first. A
        // missing list is then reported at the document, a value of the wrong kind at /objects.
        const Json* objects = document.contains("objects") ? &document["objects"] : nullptr;
        if (!objects || !objects->is_array()) {
            Fail(objects ? "/objects" : "", "expected 'objects': an array of objects");
        }
        for (size_t i = 0; i < objects->size(); ++i) {
            CompileObject((*objects)[i], Child("/objects", i), -1);
        }
        // -1 starts the search among the scene's roots. It also means that "" or ".", which is the
        // root in a prefab, leads to no object in a scene and fails.
        ResolveLinks(-1);
        return Finish();
    }

private:
    // Throws with the file and the place in front of the message. As it never returns, the
    // functions below can end in it without a return value.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const
    {
        throw AssetError(Where(*m_Source, pointer) + message);
    }

    void ExpectObject(const Json& value, const std::string& pointer) const
    {
        if (!value.is_object()) {
            Fail(pointer, "expected an object, got " + Describe(value));
        }
    }

    // Moves the nodes out, so it has to be the last step.
    std::unique_ptr<PrefabTree> Finish()
    {
        auto tree = std::make_unique<PrefabTree>();
        tree->Nodes = std::move(m_Nodes);
        return tree;
    }

    int CompileObject(const Json& object, const std::string& pointer, int parent)
    {
        ExpectObject(object, pointer);
        if (object.contains("prefab")) {
            return CompileInstance(object, pointer, parent);
        }
        // The node takes its index before its entry is read, so a parent has a lower index than
        // its children.
        int node = static_cast<int>(m_Nodes.size());
        m_Nodes.emplace_back();
        m_Nodes[static_cast<size_t>(node)].Parent = parent;
        ApplyEntry(node, object, pointer, EntryKind::Object);
        return node;
    }

    // Copies the nodes of a compiled prefab to the end of the list, then applies the entry's other
    // keys to the copy. The loaded prefab is shared and stays as it is. Returns the index of the
    // copy's root.
    int CompileInstance(const Json& object, const std::string& pointer, int parent)
    {
        std::string at = Child(pointer, "prefab");
        const Json& pathValue = object["prefab"];
        if (!pathValue.is_string()) {
            Fail(at, "expected the path of a prefab, got " + Describe(pathValue));
        }
        std::string path = pathValue.get<std::string>();
        const std::vector<std::string>& stack = CompileStack();
        // Asked before the load, which would otherwise start on a file that is still being
        // compiled. The chain begins at the repeated path: with Menu, Shop, Item on the stack,
        // 'Shop' gives "Shop -> Item -> Shop".
        if (auto cycle = std::find(stack.begin(), stack.end(), path); cycle != stack.end()) {
            std::string chain;
            for (auto it = cycle; it != stack.end(); ++it) {
                chain += *it + " -> ";
            }
            Fail(at, "prefab cycle: " + chain + path);
        }
        std::shared_ptr<const Prefab> nested = LoadNested(path, pointer, at);
        // The nested tree's indices move up by `base`. With base 5, its root (parent -1) is hung
        // below `parent`, and a node whose parent was 2 gets parent 7.
        int base = static_cast<int>(m_Nodes.size());
        for (const NodePlan& source : nested->Tree().Nodes) {
            NodePlan& copy = m_Nodes.emplace_back(source);
            copy.Parent = source.Parent < 0 ? parent : source.Parent + base;
            for (ComponentPlan& component : copy.Components) {
                for (FieldSetting& setting : component.Fields) {
                    // Without this a reference inside the copy would point at whatever node has
                    // the old number in this list.
                    OffsetLinks(setting.Value, base);
                }
            }
        }
        // Needs the whole copy in place: overrides look for its objects by path, and component
        // entries look for the components they change.
        ApplyEntry(base, object, pointer, EntryKind::Instance);
        return base;
    }

    // Loads a nested prefab and tells two failures apart. A ResourceError is reported at this
    // file's 'prefab' key. An AssetError keeps its own message, about the place where it arose,
    // and gets the place of use added.
    std::shared_ptr<const Prefab> LoadNested(const std::string& path, const std::string& pointer,
                                             const std::string& at) const
    {
        try {
            return Resources::LoadRequired<Prefab>(path);
        } catch (const ResourceError& error) {
            Fail(at, error.what());
        } catch (const AssetError& error) {
            // Each level of nesting adds its part, which reads like "(in 'UI/Item', used at
            // Resources/UI/Shop.json: /children/0)".
            std::string place = pointer.empty() ? *m_Source : *m_Source + ": " + pointer;
            throw AssetError(std::string(error.what()) + " (in '" + path + "', used at " + place + ")");
        }
    }

    // Shifts the resolved references in a value: Node 3 with base 5 becomes 8. Struct values are
    // lists too, so the recursion reaches references in their members.
    static void OffsetLinks(FieldValue& value, int base)
    {
        if (ObjectLink* link = value.TryAs<ObjectLink>(); link && link->Node >= 0) {
            link->Node += base;
        } else if (FieldValue::List* list = value.TryAs<FieldValue::List>()) {
            for (FieldValue& each : *list) {
                OffsetLinks(each, base);
            }
        }
    }

    // Applies the keys of an object entry to `node`. The node is looked up by index each time: compiling
    // children adds nodes.
    void ApplyEntry(int node, const Json& entry, const std::string& pointer, EntryKind kind)
    {
        const std::vector<std::string>& allowed = AllowedKeys(kind);
        // nlohmann::json hands out keys sorted by name, whatever their order in the text. So
        // 'children' is applied before 'overrides', and an override's path may lead to a child
        // that the same entry adds.
        for (const auto& [key, value] : entry.items()) {
            std::string at = Child(pointer, key);
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                Fail(at, "unknown key '" + key + "' (expected " + JoinQuoted(allowed) + ")");
            }
            // 'prefab' and 'path' are allowed yet have no branch here: CompileInstance and
            // ApplyOverrides have read them already.
            if (key == "name") {
                Plan(node).Name = ReadName(value, at);
            } else if (key == "active") {
                Plan(node).Active = ReadBool(value, at);
            } else if (key == "tag") {
                Plan(node).Tag = ReadString(value, at);
            } else if (key == "layer") {
                Plan(node).Layer = ReadLayer(value, at);
            } else if (key == "transform") {
                ApplyTransform(node, value, at);
            } else if (key == "components") {
                ApplyComponents(node, value, at, kind);
            } else if (key == "children") {
                ApplyChildren(node, value, at);
            } else if (key == "overrides") {
                ApplyOverrides(node, value, at);
            }
        }
    }

    NodePlan& Plan(int node) { return m_Nodes[static_cast<size_t>(node)]; }

    std::string ReadString(const Json& value, const std::string& at) const
    {
        if (!value.is_string()) {
            Fail(at, "expected a string, got " + Describe(value));
        }
        return value.get<std::string>();
    }

    std::string ReadName(const Json& value, const std::string& at) const
    {
        std::string name = ReadString(value, at);
        if (name.find('/') != std::string::npos) {
            Fail(at, "an object's name cannot contain '/' (paths are made of names): '" + name + "'");
        }
        return name;
    }

    bool ReadBool(const Json& value, const std::string& at) const
    {
        if (!value.is_boolean()) {
            Fail(at, "expected true or false, got " + Describe(value));
        }
        return value.get<bool>();
    }

    int ReadLayer(const Json& value, const std::string& at) const
    {
        // 5.0 is a float to the parser and is refused. An unsigned value beyond the int64 range
        // turns negative in get, 18446744073709551615 into -1, and so fails the lower bound.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 31) {
            Fail(at, "expected a layer number from 0 to 31, got " + Describe(value));
        }
        return value.get<int>();
    }

    // Reads exactly `count` numbers, at most 4, into the first components; the rest stay 0, so [1,
    // 2] gives (1, 2, 0, 0).
    glm::vec4 ReadNumbers(const Json& value, size_t count, const std::string& at,
                          const std::string& what) const
    {
        if (!value.is_array() || value.size() != count ||
            !std::all_of(value.begin(), value.end(), [](const Json& each) { return each.is_number(); })) {
            Fail(at, "expected " + what + ", got " + Describe(value));
        }
        // A test of its own, so that [1e39, 0, 0] gets a message about the size of the numbers and
        // not about their kind.
        if (!std::all_of(value.begin(), value.end(), FitsFloat)) {
            Fail(at, "expected " + what + " that fit a float, got " + Describe(value));
        }
        glm::vec4 numbers(0.0f);
        for (size_t i = 0; i < count; ++i) {
            numbers[static_cast<glm::length_t>(i)] = value[i].get<float>();
        }
        return numbers;
    }

    // Sets just the parts that are listed: an entry for a nested prefab with only 'position' keeps
    // that prefab's rotation and scale.
    void ApplyTransform(int node, const Json& transform, const std::string& pointer)
    {
        ExpectObject(transform, pointer);
        for (const auto& [key, value] : transform.items()) {
            std::string at = Child(pointer, key);
            if (key == "position") {
                Plan(node).Position = glm::vec3(ReadNumbers(value, 3, at, "an array of 3 numbers"));
            } else if (key == "rotation") {
                glm::vec3 degrees(
                    ReadNumbers(value, 3, at, "an array of 3 numbers (Euler angles in degrees)"));
                Plan(node).Rotation = Quaternion::Euler(degrees);
            } else if (key == "scale") {
                Plan(node).Scale = glm::vec3(ReadNumbers(value, 3, at, "an array of 3 numbers"));
            } else {
                Fail(at, "unknown key '" + key + "' (expected 'position', 'rotation', 'scale')");
            }
        }
    }

    // New nodes go to the end of the list, so children added to an object of a nested prefab come
    // after the ones it brought along.
    void ApplyChildren(int node, const Json& children, const std::string& pointer)
    {
        if (!children.is_array()) {
            Fail(pointer, "expected an array of objects, got " + Describe(children));
        }
        for (size_t i = 0; i < children.size(); ++i) {
            CompileObject(children[i], Child(pointer, i), node);
        }
    }

    void ApplyOverrides(int instance, const Json& overrides, const std::string& pointer)
    {
        if (!overrides.is_array()) {
            Fail(pointer, "expected an array of overrides, got " + Describe(overrides));
        }
        for (size_t i = 0; i < overrides.size(); ++i) {
            const Json& entry = overrides[i];
            std::string at = Child(pointer, i);
            ExpectObject(entry, at);
            if (!entry.contains("path")) {
                Fail(at, "an override needs the 'path' of the object it changes");
            }
            std::string path = ReadString(entry["path"], Child(at, "path"));
            // The hierarchy is built anew for each entry, as the one before may have added
            // children. Names count as they are by now: after an override renames 'Label' to
            // 'Title', a later one has to say 'Title'. An empty path leads to the instance's own
            // root.
            int target = FindPath(BuildHierarchy(), instance, path);
            if (target < 0) {
                Fail(Child(at, "path"), NoObjectMessage(path, instance));
            }
            ApplyEntry(target, entry, at, EntryKind::Override);
        }
    }

    // Each entry changes the component FindPlan returns or adds a new one. On a plain object two
    // entries of one type make two components, unless it is a Transform type; in an instance or
    // override the second entry changes what the first added.
    void ApplyComponents(int node, const Json& components, const std::string& pointer, EntryKind kind)
    {
        if (!components.is_array()) {
            Fail(pointer, "expected an array of components, got " + Describe(components));
        }
        for (size_t i = 0; i < components.size(); ++i) {
            const Json& entry = components[i];
            std::string at = Child(pointer, i);
            ExpectObject(entry, at);
            const ComponentType& type = ReadComponentType(entry, at);
            ComponentPlan* plan = FindPlan(node, type, kind);
            // FindPlan has already looked for a Transform of this very type, so one that is there
            // now must be of another type.
            if (!plan && type.IsTransform()) {
                ExpectNoOtherTransform(node, type, Child(at, "type"));
            }
            if (!plan) {
                plan = &Plan(node).Components.emplace_back();
                plan->Type = &type;
                // Source and Pointer keep the place where the component was added. A later
                // override of its fields leaves them alone and records its own place with each
                // field.
                plan->Source = m_Source;
                plan->Pointer = at;
            }
            // `plan` points into the node's component vector. It stays valid through the call
            // because ApplyComponent adds neither nodes nor components to this compiler.
            ApplyComponent(*plan, entry, at);
        }
    }

    const ComponentType& ReadComponentType(const Json& entry, const std::string& at) const
    {
        if (!entry.contains("type")) {
            Fail(at, "a component needs its 'type'");
        }
        std::string name = ReadString(entry["type"], Child(at, "type"));
        // Plans keep the address of the type found here, and types are compared by address, so the
        // registry's entries have to stay in place while a tree lives.
        const ComponentType* type = ComponentRegistry::Find(name);
        if (!type) {
            Fail(Child(at, "type"), "unknown component type '" + name + "' (is it registered?)");
        }
        return *type;
    }

    // A Transform kind takes the place of the object's Transform; two kinds on one object would each replace
    // the other.
    void ExpectNoOtherTransform(int node, const ComponentType& type, const std::string& at) const
    {
        for (const ComponentPlan& plan : m_Nodes[static_cast<size_t>(node)].Components) {
            if (plan.Type->IsTransform() && plan.Type != &type) {
                Fail(at, "an object has one Transform: '" + type.Name() + "' cannot join its '" +
                             plan.Type->Name() + "'");
            }
        }
    }

    // The component entry that `type` adds to or changes: in a nested prefab the one of that type; an object
    // has one Transform, so a Transform type always finds the one there.
    ComponentPlan* FindPlan(int node, const ComponentType& type, EntryKind kind)
    {
        for (ComponentPlan& plan : Plan(node).Components) {
            // When a nested prefab's object has several components of one type, the first is
            // taken.
            if (plan.Type == &type && (kind != EntryKind::Object || type.IsTransform())) {
                return &plan;
            }
        }
        return nullptr;
    }

    // Reads the keys of one component entry into its plan. 'type' and 'enabled' are taken before
    // fields are looked up, so a serialized field with either name cannot be set from JSON.
    void ApplyComponent(ComponentPlan& plan, const Json& entry, const std::string& pointer)
    {
        for (const auto& [key, value] : entry.items()) {
            std::string at = Child(pointer, key);
            if (key == "type") {
                continue;
            }
            if (key == "enabled") {
                plan.Enabled = ReadBool(value, at);
                continue;
            }
            const FieldInfo* field = plan.Type->FindField(key);
            if (!field) {
                Fail(at, "unknown field '" + key + "' of component '" + plan.Type->Name() + "'" +
                             KnownFields(*plan.Type));
            }
            // Carries this file and place, not the component's: when an outer file sets a field of
            // a nested prefab, an error about the value points to the outer file.
            FieldSetting setting{field, Decode(field->Type, value, at), m_Source, at};
            // A field that was set before is replaced whole, not merged. Over a list [1, 2, 3] the
            // value [4] leaves one element, and a struct's omitted keys go back to the member
            // defaults, not to the nested prefab's values.
            auto existing = std::find_if(plan.Fields.begin(), plan.Fields.end(),
                                         [&](const FieldSetting& each) { return each.Field == field; });
            if (existing != plan.Fields.end()) {
                *existing = std::move(setting);
            } else {
                plan.Fields.push_back(std::move(setting));
            }
        }
    }

    static std::string KnownFields(const ComponentType& type)
    {
        std::vector<std::string> names;
        for (const FieldInfo& field : type.Fields()) {
            names.push_back(field.Name);
        }
        return names.empty() ? " (it has no serialized fields)" : " (its fields: " + JoinQuoted(names) + ")";
    }

    // Turns JSON into a field's value, led by the declared type and not by what the JSON looks
    // like. DecodeList and DecodeStruct call back here for elements and members, so lists of
    // structs and the like need no cases of their own.
    FieldValue Decode(const FieldType& type, const Json& value, const std::string& at) const
    {
        switch (type.Kind) {
        case FieldKind::Bool:
            return FieldValue(ReadBool(value, at));
        // The three share one reader, which goes by the type's Min, Max and EnumNames and not by
        // its Kind.
        case FieldKind::Int32:
        case FieldKind::Int64:
        case FieldKind::Enum:
            return FieldValue(DecodeInteger(type, value, at));
        case FieldKind::Float:
        case FieldKind::Double:
            if (!value.is_number()) {
                Fail(at, "expected a number, got " + Describe(value));
            }
            // 1e39 is fine for a Double field but not for a Float one. Both are carried as a
            // double from here.
            if (type.Kind == FieldKind::Float && !FitsFloat(value)) {
                Fail(at, "expected a number that fits a float, got " + Describe(value));
            }
            return FieldValue(value.get<double>());
        case FieldKind::String:
            return FieldValue(ReadString(value, at));
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            size_t count = type.Kind == FieldKind::Vec2 ? 2 : type.Kind == FieldKind::Vec3 ? 3 : 4;
            return FieldValue(
                ReadNumbers(value, count, at, "an array of " + std::to_string(count) + " numbers"));
        }
        // Written as three Euler angles, like a transform's rotation, not as four quaternion
        // components.
        case FieldKind::Quat:
            return FieldValue(Quaternion::Euler(
                glm::vec3(ReadNumbers(value, 3, at, "an array of 3 numbers (Euler angles in degrees)"))));
        case FieldKind::Color:
            return FieldValue(DecodeColor(value, at));
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return DecodeLink(value, "ref", at);
        case FieldKind::Prefab:
            return DecodePrefab(value, at);
        case FieldKind::Asset:
            return DecodeAsset(type, value, at);
        case FieldKind::List:
            return DecodeList(type, value, at);
        case FieldKind::Struct:
            return DecodeStruct(type, value, at);
        }
        // The switch has no default label, which leaves compilers able to warn about a FieldKind
        // without a case; a value that matches none ends here.
        Fail(at, "a field of an unknown kind");
    }

    std::int64_t DecodeInteger(const FieldType& type, const Json& value, const std::string& at) const
    {
        bool named = !type.EnumNames.empty();
        // An enum is given by name or by number. A string for a type without names passes this
        // block and gets the range error below.
        if (named && value.is_string()) {
            for (const EnumName& each : type.EnumNames) {
                if (each.Name == value.get<std::string>()) {
                    return each.Value;
                }
            }
            Fail(at, Describe(value) + " is not a " + type.Name + " (expected " + EnumChoices(type) + ")");
        }
        // The parser stores whole numbers without a minus sign as unsigned. They are compared as
        // uint64, since 9223372036854775808 read as int64 would turn negative and could pass. 3.0
        // is a float and does not count as an integer.
        bool fits = value.is_number_integer() &&
                    (value.is_number_unsigned()
                         ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(type.Max)
                         : value.get<std::int64_t>() >= type.Min && value.get<std::int64_t>() <= type.Max);
        if (!fits) {
            std::string expected =
                named ? EnumChoices(type)
                      : "an integer from " + std::to_string(type.Min) + " to " + std::to_string(type.Max);
            Fail(at, "expected " + expected + ", got " + Describe(value));
        }
        std::int64_t number = value.get<std::int64_t>();
        // Being in range is not enough for an enum: with 1 and 2 as its values, 3 is refused, also
        // when it is meant as both together.
        if (named && std::none_of(type.EnumNames.begin(), type.EnumNames.end(),
                                  [&](const EnumName& each) { return each.Value == number; })) {
            Fail(at, Describe(value) + " is not a " + type.Name + " (expected " + EnumChoices(type) + ")");
        }
        return number;
    }

    static std::string EnumChoices(const FieldType& type)
    {
        std::vector<std::string> names;
        for (const EnumName& each : type.EnumNames) {
            names.push_back(each.Name);
        }
        return "one of " + JoinQuoted(names) + " or its number";
    }

    Color DecodeColor(const Json& value, const std::string& at) const
    {
        // A string that is no colour leaves this branch and reaches the shared error at the end,
        // as does an array of another length.
        if (value.is_string()) {
            if (std::optional<Color> color = Color::TryParse(value.get<std::string>())) {
                return *color;
            }
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            glm::vec4 c = ReadNumbers(value, value.size(), at, "an array of 3 or 4 numbers from 0 to 1");
            // [1, 0, 0] is opaque: ReadNumbers leaves w at 0 for three numbers, so alpha has to be
            // put to 1 here.
            return Color{c.x, c.y, c.z, value.size() == 4 ? c.w : 1.0f};
        }
        Fail(at, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a colour name or [r, g, b, a] from 0 to 1), "
                 "got " +
                     Describe(value));
    }

    // `{"<key>": "path"}` or null; the path of the one key.
    std::optional<std::string> ReadLinkPath(const Json& value, const char* key, const std::string& at) const
    {
        if (value.is_null()) {
            return std::nullopt;
        }
        // The order of the tests matters: value[key] on a const object needs the key to exist, so
        // contains comes before it. The size of exactly 1 turns away extra keys beside the path.
        if (!value.is_object() || value.size() != 1 || !value.contains(key) || !value[key].is_string()) {
            Fail(at, std::string("expected {\"") + key + "\": \"path\"} or null, got " + Describe(value));
        }
        return value[key].get<std::string>();
    }

    // Keeps the path with Node at -1, the sign for ResolveLinks that it is still to be looked up;
    // the object may come later in the file. Null gives an empty value, so an override can clear a
    // reference that a nested prefab set.
    FieldValue DecodeLink(const Json& value, const char* key, const std::string& at) const
    {
        std::optional<std::string> path = ReadLinkPath(value, key, at);
        return path ? FieldValue(ObjectLink{nullptr, -1, -1, *path}) : FieldValue();
    }

    FieldValue DecodePrefab(const Json& value, const std::string& at) const
    {
        std::optional<std::string> path = ReadLinkPath(value, "prefab", at);
        if (!path) {
            return {};
        }
        // Loaded at instantiation, so that a prefab may refer to itself; only checked to be there now.
        const std::vector<std::string>& stack = CompileStack();
        bool compiling = std::find(stack.begin(), stack.end(), *path) != stack.end();
        // A path on the stack is being compiled right now, so it needs no check. For another path
        // that Exists denies, LoadRequired is called for its error, which is passed on with the
        // place in this file.
        if (!compiling && !Resources::Exists<Prefab>(*path)) {
            try {
                Resources::LoadRequired<Prefab>(*path);
            } catch (const ResourceError& error) {
                Fail(at, error.what());
            }
        }
        // A stored pointer could let two prefabs that name each other keep each other alive.
        return FieldValue(PrefabLink{*path, nullptr});
    }

    FieldValue DecodeAsset(const FieldType& type, const Json& value, const std::string& at) const
    {
        std::optional<std::string> path = ReadLinkPath(value, "asset", at);
        if (!path) {
            return {};
        }
        // Comes before the load, which reads *type.Asset and so needs it to be set.
        if (!type.Asset || !Resources::HasLoader(*type.Asset)) {
            Fail(at, "no resource loader is registered for " + type.Name);
        }
        try {
            // Unlike a prefab field, an asset is loaded while compiling, so a file that cannot be
            // loaded shows up now, with the place that names it.
            return FieldValue(Resources::LoadErased(*type.Asset, *path, IfMissing::Throw));
        } catch (const AssetError& error) {
            Fail(at, error.what());
        }
    }

    FieldValue DecodeList(const FieldType& type, const Json& value, const std::string& at) const
    {
        if (!value.is_array()) {
            Fail(at, "expected an array (" + type.Name + "), got " + Describe(value));
        }
        FieldValue::List list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            // Errors name the element: the third one of /components/0/m_Names is at
            // /components/0/m_Names/2.
            list.push_back(Decode(*type.Element, value[i], Child(at, i)));
        }
        return FieldValue(std::move(list));
    }

    // The members' values in their order; a key left out keeps the member's default.
    FieldValue DecodeStruct(const FieldType& type, const Json& value, const std::string& at) const
    {
        if (!value.is_object()) {
            Fail(at, "expected an object (" + type.Name + "), got " + Describe(value));
        }
        // A struct becomes a list with one value for each member, found by position and not by
        // name, so the order of type.Members must be kept. With members X and Y and defaults 0 and
        // 5, {"X": 2} gives [2, 5].
        FieldValue::List members;
        members.reserve(type.Members.size());
        for (const FieldMember& member : type.Members) {
            members.push_back(member.Default);
        }
        for (const auto& item : value.items()) {
            // Named values rather than a structured binding: Clang 14 lets no lambda capture one.
            const std::string& key = item.key();
            const Json& each = item.value();
            auto found = std::find_if(type.Members.begin(), type.Members.end(),
                                      [&](const FieldMember& member) { return member.Name == key; });
            if (found == type.Members.end()) {
                std::vector<std::string> names;
                for (const FieldMember& member : type.Members) {
                    names.push_back(member.Name);
                }
                Fail(Child(at, key),
                     "unknown key '" + key + "' of " + type.Name + " (its keys: " + JoinQuoted(names) + ")");
            }
            members[static_cast<size_t>(found - type.Members.begin())] =
                Decode(*found->Type, each, Child(at, key));
        }
        return FieldValue(std::move(members));
    }

    // Goes through the nodes by index, so siblings stay in the order in which they were added.
    // That order decides which of several objects with the same name is tried first.
    Hierarchy BuildHierarchy() const
    {
        Hierarchy hierarchy;
        hierarchy.children.resize(m_Nodes.size());
        for (size_t i = 0; i < m_Nodes.size(); ++i) {
            int parent = m_Nodes[i].Parent;
            (parent < 0 ? hierarchy.roots : hierarchy.children[static_cast<size_t>(parent)])
                .push_back(static_cast<int>(i));
        }
        return hierarchy;
    }

    // The node at `path` (names separated by '/') below `from` (-1: the scene's roots); -1 when there is
    // none. Every object of a name is tried, so that "A/B" finds B below the second A when the first has
    // none.
    int FindPath(const Hierarchy& hierarchy, int from, std::string_view path) const
    {
        // Empty parts and "." are dropped, so "./Panel//Ok" is the same as "Panel/Ok", and "" has
        // no names at all. ".." has no special meaning and is looked up as a name.
        std::vector<std::string_view> names;
        for (size_t start = 0; start <= path.size();) {
            // Without the min, the last part would give npos, and npos + 1 wraps to 0, so the loop
            // would never end. For "Panel/Ok" slash is 5 and then 8, the length; start becomes 9
            // and the loop stops.
            size_t slash = std::min(path.find('/', start), path.size());
            std::string_view name = path.substr(start, slash - start);
            if (!name.empty() && name != ".") {
                names.push_back(name);
            }
            start = slash + 1;
        }
        return Match(hierarchy, from, names, 0);
    }

    // Goes down one name per call, names[next] being the one wanted among the children of `node`.
    // A dead end returns -1 and the loop goes on to the next sibling. With no names left the
    // answer is `node` itself, which is -1 for an empty path in a scene.
    int Match(const Hierarchy& hierarchy, int node, const std::vector<std::string_view>& names,
              size_t next) const
    {
        if (next == names.size()) {
            return node;
        }
        const std::vector<int>& candidates =
            node < 0 ? hierarchy.roots : hierarchy.children[static_cast<size_t>(node)];
        for (int child : candidates) {
            if (m_Nodes[static_cast<size_t>(child)].Name == names[next]) {
                if (int found = Match(hierarchy, child, names, next + 1); found >= 0) {
                    return found;
                }
            }
        }
        return -1;
    }

    std::string NoObjectMessage(const std::string& path, int from) const
    {
        std::string below = from < 0 ? "among the scene's root objects"
                                     : "below '" + m_Nodes[static_cast<size_t>(from)].Name + "'";
        return "no object at path '" + path + "' " + below;
    }

    // Turns the paths of this file's references into node indices; nested prefabs' ones are done already.
    void ResolveLinks(int root)
    {
        // One snapshot serves all lookups, because no nodes are added any more. `root` is this
        // file's root even for a field that an override sets deep inside a nested prefab: its path
        // starts there and not at the nested prefab's root.
        Hierarchy hierarchy = BuildHierarchy();
        for (NodePlan& node : m_Nodes) {
            for (ComponentPlan& component : node.Components) {
                for (FieldSetting& setting : component.Fields) {
                    ResolveValue(hierarchy, root, setting.Value, setting.Pointer);
                }
            }
        }
    }

    void ResolveValue(const Hierarchy& hierarchy, int root, FieldValue& value, const std::string& at)
    {
        if (FieldValue::List* list = value.TryAs<FieldValue::List>()) {
            for (size_t i = 0; i < list->size(); ++i) {
                ResolveValue(hierarchy, root, (*list)[i], Child(at, i));
            }
            return;
        }
        ObjectLink* link = value.TryAs<ObjectLink>();
        // A Node of 0 or more came with a nested prefab and was shifted by OffsetLinks. Its path
        // belongs to that prefab's file and could lead to another object, or none, from this root.
        if (!link || link->Node >= 0) {
            return;
        }
        link->Node = FindPath(hierarchy, root, link->Path);
        if (link->Node < 0) {
            Fail(at, NoObjectMessage(link->Path, root));
        }
    }

    // Shared with the component plans and field settings made here, so a finished tree can still
    // name the file after the compiler is gone. Nodes copied from a nested prefab keep the source
    // they came with.
    std::shared_ptr<const std::string> m_Source;
    // Nodes are added at the end and not removed or reordered, so an index stays valid while
    // compiling. A reference into the vector may not survive the next added node.
    std::vector<NodePlan> m_Nodes;
};

Json ParseJson(std::string_view text, const std::string& source)
{
    return ParseJsonFile<Json, AssetError>(text, source);
}

} // namespace

// The front of an error message: "Shop.json" and "/children/0" give "Shop.json: /children/0: ".
// The whole document has an empty pointer and gives just "Shop.json: ".
std::string Where(const std::string& source, std::string_view pointer)
{
    return pointer.empty() ? source + ": " : source + ": " + std::string(pointer) + ": ";
}

std::unique_ptr<PrefabTree> CompileTree(std::string_view text, std::shared_ptr<const std::string> source,
                                        const std::string& path, TreeShape shape)
{
    // Has to read *source before the move below leaves the pointer null. Text that does not parse
    // fails here, before its path is on the compile stack.
    Json document = ParseJson(text, *source);
    // Stays until the function ends, by return or by exception, so that prefabs loaded meanwhile
    // see this path and a cycle back to it is caught.
    CompileStackEntry entry(path);
    TreeCompiler compiler(std::move(source));
    return shape == TreeShape::Prefab ? compiler.CompilePrefab(document) : compiler.CompileScene(document);
}

} // namespace engine::detail
