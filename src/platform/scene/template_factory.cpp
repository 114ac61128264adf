/*
 * Turns JSON object trees into prototype templates and makes live copies of them. Loading has two
 * passes: Node builds the objects and reads plain values, recording a ReferenceBinding where a
 * component's data holds references, and CheckReferences resolves those paths once the tree is
 * complete. Copying clones the tree, notes which original became which copy, and replays the
 * bindings so that paths are looked up inside the copy. An instanced template is copied in as more
 * prototypes, with its bindings pointed at the new objects. Instantiate places a copy before it
 * refreshes its activity.
 */
#include "platform/scene/template_factory.h"

#include <fmt/format.h>

#include <cstdint>

#include "platform/scene/component_registry.h"
#include "platform/scene/data_error.h"
#include "platform/scene/data_file.h"
#include "platform/scene/field_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/lifecycle.h"
#include "platform/scene/project_settings.h"
#include "platform/scene/resources.h"
#include "platform/scene/world.h"

namespace velkor::platform {
namespace {

using Json = nlohmann::json;
using CopyMap = std::vector<std::pair<const Object*, Object*>>;

// Marks an override key as the path of a descendant rather than a component type.
constexpr std::string_view kDescendantPrefix = "./";

// Resolves names while a file is loaded, and paths relative to `base`.
class LoadContext final : public DataContext {
 public:
  LoadContext(std::string file, const TemplateFactory::Sources& sources, const GameObject* base)
      : file_(std::move(file)), sources_(sources), base_(base) {}

  const std::string& File() const override { return file_; }

  TemplateRef LoadTemplate(std::string_view name, const std::string& jsonPath) override {
    TemplateRef found = sources_.resources.LoadTemplate(name);
    if (found == nullptr) Fail(jsonPath, fmt::format("expected a template name, no template \"{}\"", name));
    return found;
  }

  int LayerByName(std::string_view name, const std::string& jsonPath) const override {
    const int layer = sources_.project.NameToLayer(name);
    if (layer < 0) Fail(jsonPath, fmt::format("expected a layer named in project.json, not \"{}\"", name));
    return layer;
  }

  GameObject* FindByPath(std::string_view path) const override {
    // The builder's own context has no base, since paths cannot be resolved while the tree is
    // still growing. CheckReferences makes a context with a base for each binding.
    if (base_ == nullptr) return nullptr;
    return path.empty() ? const_cast<GameObject*>(base_) : base_->FindChild(path);
  }

 private:
  std::string file_;
  const TemplateFactory::Sources& sources_;
  const GameObject* base_;
};

// Paths of a live copy: only references are set at that point.
class CopyContext final : public DataContext {
 public:
  // Keeps a reference to the file name, so the binding it comes from must outlive this context.
  CopyContext(const std::string& file, const GameObject* base) : file_(file), base_(base) {}
  const std::string& File() const override { return file_; }
  TemplateRef LoadTemplate(std::string_view, const std::string& jsonPath) override {
    Fail(jsonPath, "a template while copying");
  }
  int LayerByName(std::string_view, const std::string& jsonPath) const override {
    Fail(jsonPath, "a layer while copying");
  }
  GameObject* FindByPath(std::string_view path) const override {
    return path.empty() ? const_cast<GameObject*>(base_) : base_->FindChild(path);
  }

 private:
  const std::string& file_;
  const GameObject* base_;
};

// The placement and flags of one node, read with the same rules as component fields.
struct NodeHeader {
  // The layer is missing here because it may be a name or a number; ReadHeader reads it by hand.
  std::string name;
  bool active = true;
  std::string tag;
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};
  Vector3 scale{1.0f};

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("active", active);
    v("tag", tag);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};

// Returns nullptr when the original was not part of the copied tree. Objects are paired with
// objects and components with components, which is what makes the callers' static_casts valid.
Object* Find(const CopyMap& map, const Object* original) {
  for (const auto& [from, to] : map) {
    if (from == original) return to;
  }
  return nullptr;
}

// Reads the reference fields again from the stored JSON, so that each path is looked up under the
// copy's base and not the prototype's. Both pointers of a binding must belong to the tree that
// filled the map, as the component is used without a null test. Bindings are replayed in their
// stored order, in which an outer file's override comes after the binding of the template it
// changes.
void ResolveBindings(const std::vector<ReferenceBinding>& bindings, const CopyMap& map) {
  for (const ReferenceBinding& binding : bindings) {
    auto* component = static_cast<Component*>(Find(map, binding.component));
    const auto* base = static_cast<const GameObject*>(Find(map, binding.base));
    CopyContext context(binding.file, base);
    component->Type()->read(*component, binding.data, context, binding.jsonPath,
                            FieldReader::Pass::References);
  }
}

}  // namespace

// Builds the prototype tree of one file.
class TemplateBuilder {
 public:
  TemplateBuilder(const std::filesystem::path& file, const TemplateFactory::Sources& sources,
                  Template& result)
      : file_(file.string()), sources_(sources), result_(result), context_(file_, sources, nullptr) {}

  // Builds one node and, by recursion, its children. The order matters: the instance or new object
  // comes first, the header and components build on it, and overrides run before this node's own
  // "children" are added, so "./" paths reach only descendants that the instance brought along.
  // Bindings keep raw pointers to these objects, which stay valid because moving a unique_ptr does
  // not move what it owns.
  std::unique_ptr<GameObject> Node(const Json& node, const std::string& path, GameObject*& fileRoot) {
    if (!node.is_object()) context_.Fail(path, "expected an object");
    std::unique_ptr<GameObject> object;
    if (const auto instance = node.find("template"); instance != node.end()) {
      if (!instance->is_string()) context_.Fail(path + "/template", "expected a template name");
      const TemplateRef original = context_.LoadTemplate(instance->get<std::string>(), path + "/template");
      object = CopyPrototype(*original);
    } else {
      object = GameObject::Make("GameObject");
      object->isPrototype_ = true;
    }
    // The first node of an object file becomes the base for the reference paths of the whole file.
    // In a scene file the caller has already set it to the scene's holder, so this leaves it
    // alone.
    if (fileRoot == nullptr) fileRoot = object.get();
    ReadHeader(node, path, *object);
    ReadComponents(node, path, *object, *fileRoot);
    ReadOverrides(node, path, *object, *fileRoot);
    if (const auto children = node.find("children"); children != node.end()) {
      if (!children->is_array()) context_.Fail(path + "/children", "expected an array of objects");
      for (std::size_t i = 0; i < children->size(); ++i) {
        std::unique_ptr<GameObject> child =
            Node((*children)[i], fmt::format("{}/children/{}", path, i), fileRoot);
        // The link gives the child its parent, and children_ below owns it; both sides have to be
        // set.
        child->LinkParent(object.get());
        object->children_.push_back(std::move(child));
      }
    }
    return object;
  }

  // Sets every reference now that the whole tree exists, failing on paths that name
  // nothing.
  void CheckReferences() {
    for (const ReferenceBinding& binding : result_.bindings_) {
      // Each binding brings its own file and base. A path written in a nested template is
      // therefore looked up from that instance's root, and an error names the nested file and not
      // the outer one.
      LoadContext context(binding.file, sources_, binding.base);
      auto* component = const_cast<Component*>(binding.component);
      component->Type()->read(*component, binding.data, context, binding.jsonPath,
                              FieldReader::Pass::References);
    }
    // Has to follow the loop, since the references of this file's new components are not set until
    // then.
    CheckRequiredAtLoad();
  }

  const std::string& file() const { return file_; }
  LoadContext& context() { return context_; }

 private:
  // Components of the classes that want every required reference wired by their file.
  struct RequiredAtLoad {
    Component* component;
    std::string jsonPath;
  };

  void CheckRequiredAtLoad() const {
    for (const auto& [component, jsonPath] : requiredAtLoad_) {
      std::vector<std::string> fields;
      component->Type()->unwired(*component, fields);
      if (!fields.empty()) {
        // Only the first missing field is reported, as Fail does not return.
        context_.Fail(jsonPath + "/" + fields.front(),
                      fmt::format("expected a reference, {} requires it", component->Type()->name));
      }
    }
  }

  void ReadHeader(const Json& node, const std::string& path, GameObject& object) {
    // Starts from the object's current values, so a key the node leaves out keeps what is there.
    // An instance whose template has scale 2 and whose node gives only "position" stays at scale
    // 2.
    NodeHeader header{.name = object.name_, .active = object.activeSelf_, .tag = object.tag_,
                      .position = object.transform_.localPosition(),
                      .rotation = object.transform_.localEulerAngles(),
                      .scale = object.transform_.localScale()};
    // The listed keys are read by other steps and are named here so that the reader expects them.
    // A new key handled outside NodeHeader has to join this list.
    FieldReader(node, context_, path, FieldReader::Pass::Values)
        .ReadRecord(header, {"layer", "components", "children", "template", "fields"});
    // Checks the resulting tag, so one inherited from an instanced template is tested as well.
    if (!sources_.project.HasTag(header.tag)) {
      context_.Fail(path + "/tag", fmt::format("expected a tag listed in project.json, not \"{}\"", header.tag));
    }
    object.name_ = header.name;
    object.activeSelf_ = header.active;
    object.tag_ = header.tag;
    object.transform_.SetLocalPosition(header.position);
    object.transform_.SetLocalEulerAngles(header.rotation);
    object.transform_.SetLocalScale(header.scale);
    // Without the key the object keeps its layer. The number is compared as 64 bits before it is
    // narrowed: 4294967297 is refused here, whereas read straight into an int it would turn into
    // 1.
    if (const auto layer = node.find("layer"); layer != node.end()) {
      if (layer->is_string()) {
        object.layer_ = context_.LayerByName(layer->get<std::string>(), path + "/layer");
      } else if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 &&
                 layer->get<std::int64_t>() < ProjectSettings::kLayerCount) {
        object.layer_ = layer->get<int>();
      } else {
        context_.Fail(path + "/layer", "expected a layer name or number 0 … 31");
      }
    }
  }

  void ReadComponents(const Json& node, const std::string& path, GameObject& object,
                      const GameObject& fileRoot) {
    const auto components = node.find("components");
    if (components == node.end()) return;
    if (!components->is_array()) context_.Fail(path + "/components", "expected an array of components");
    for (std::size_t i = 0; i < components->size(); ++i) {
      const Json& entry = (*components)[i];
      const std::string entryPath = fmt::format("{}/components/{}", path, i);
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        context_.Fail(entryPath, "expected an object with a \"type\"");
      }
      const std::string typeName = entry["type"].get<std::string>();
      const ComponentType* type = sources_.registry.Find(typeName);
      if (type == nullptr) {
        context_.Fail(entryPath + "/type", fmt::format("expected a component type, \"{}\" is unknown", typeName));
      }
      std::unique_ptr<Component> component = ComponentRegistry::Create(*type);
      // Set before Read, so the component already knows its object when OnDataLoaded runs.
      component->gameObject_ = &object;
      Read(*component, entry, entryPath, fileRoot);
      // Only components listed in this file are noted. Those of an instanced template were checked
      // when that template's own file was loaded.
      if (type->requiredAtLoad) requiredAtLoad_.push_back({component.get(), entryPath});
      // Goes behind any components the instance brought. If both have the same type, a "fields"
      // entry changes the instance's one, because OverrideComponent takes the first match.
      object.components_.push_back(std::move(component));
    }
  }

  // {"fields": {...}} changes what an instanced template already has: a key naming a
  // component type changes that component of the instance's root; a key starting
  // with "./" is the path of a descendant, whose value changes its components the
  // same way (and its active flag with "active").
  void ReadOverrides(const Json& node, const std::string& path, GameObject& object,
                     const GameObject& fileRoot) {
    const auto fields = node.find("fields");
    if (fields == node.end()) return;
    const std::string fieldsPath = path + "/fields";
    if (!fields->is_object()) context_.Fail(fieldsPath, "expected an object of component type to fields");
    for (const auto& [key, values] : fields->items()) {
      const std::string entryPath = fieldsPath + "/" + key;
      if (key.starts_with(kDescendantPrefix)) {
        // Drops the two characters of the prefix: "./Body/Arm" looks for "Body/Arm" below this
        // object.
        OverrideDescendant(object, std::string_view(key).substr(kDescendantPrefix.size()), values, entryPath,
                           fileRoot);
      } else if (!OverrideComponent(object, key, values, entryPath, fileRoot)) {
        context_.Fail(entryPath, fmt::format("expected a component the object has or \"{}\" and a descendant's "
                                             "path, \"{}\" has no \"{}\"",
                                             kDescendantPrefix, object.name_, key));
      }
    }
  }

  void OverrideDescendant(GameObject& instance, std::string_view descendantPath, const Json& values,
                          const std::string& path, const GameObject& fileRoot) {
    // A bare "./" leaves an empty path and is refused, since the object's own components are
    // changed by plain type keys.
    GameObject* descendant = descendantPath.empty() ? nullptr : instance.FindChild(descendantPath);
    if (descendant == nullptr) {
      context_.Fail(path, fmt::format("expected the path of a descendant of the instance, \"{}\" names none",
                                      descendantPath));
    }
    if (!values.is_object()) context_.Fail(path, "expected an object of component type to fields");
    for (const auto& [typeName, componentValues] : values.items()) {
      const std::string componentPath = path + "/" + typeName;
      // Tested ahead of the component types, so "active" here always means the descendant's own
      // flag.
      if (typeName == "active") {
        if (!componentValues.is_boolean()) context_.Fail(componentPath, "expected true or false");
        descendant->activeSelf_ = componentValues.get<bool>();
      } else if (!OverrideComponent(*descendant, typeName, componentValues, componentPath, fileRoot)) {
        context_.Fail(componentPath, fmt::format("expected a component the object has, \"{}\" has no \"{}\"",
                                                 descendant->name_, typeName));
      }
    }
  }

  // Reads the values into the object's first component of that type; false when it
  // has none.
  bool OverrideComponent(GameObject& object, const std::string& typeName, const Json& values,
                         const std::string& path, const GameObject& fileRoot) {
    for (const auto& component : object.components_) {
      // Later components of the same type cannot be reached by an override.
      if (component->Type() != nullptr && component->Type()->name == typeName) {
        Read(*component, values, path, fileRoot);
        return true;
      }
    }
    return false;
  }

  // Shared by new components and overrides. The Values pass sets plain fields and reports whether
  // the data also holds references; those wait in a binding, because their paths may name objects
  // that are not built yet.
  void Read(Component& component, const Json& data, const std::string& path,
            const GameObject& fileRoot) {
    if (!data.is_object()) context_.Fail(path, "expected an object of fields");
    const bool hasReferences =
        component.Type()->read(component, data, context_, path, FieldReader::Pass::Values);
    // Runs before this data's references are resolved, so an implementation must not count on
    // them. It runs again for each override read into the same component.
    component.OnDataLoaded();
    if (hasReferences) {
      // Appended after any bindings CopyPrototype brought in for this component, so when both set
      // the same reference the outer file's value is applied last.
      result_.bindings_.push_back({&component, &fileRoot, data, path, file_});
    }
  }

  // A nested template's objects become part of this prototype, with its references.
  std::unique_ptr<GameObject> CopyPrototype(const Template& original) {
    CopyMap map;
    std::unique_ptr<GameObject> copy = TemplateFactory::CopyTree(*original.root_, true, &map);
    // Translates each binding from the original's objects to their copies through the map. The
    // data, JSON path and file stay those of the nested template, and so do its error messages.
    // Keeping the order keeps later overrides behind what they change.
    for (const ReferenceBinding& binding : original.bindings_) {
      result_.bindings_.push_back({static_cast<const Component*>(Find(map, binding.component)),
                                   static_cast<const GameObject*>(Find(map, binding.base)),
                                   binding.data, binding.jsonPath, binding.file});
    }
    return copy;
  }

  // Must stay declared before context_, which is initialised from it.
  std::string file_;
  const TemplateFactory::Sources& sources_;
  Template& result_;
  LoadContext context_;
  std::vector<RequiredAtLoad> requiredAtLoad_;
};

// Copies an object with its components and children, depth first and in their original order. When
// a map is given it receives a pair for each object and component, including the root, which the
// bindings need as a possible base. The copy is not linked to any parent; that is left to the
// caller. Reference paths are not resolved here, so callers must deal with the bindings
// themselves.
std::unique_ptr<GameObject> TemplateFactory::CopyTree(const GameObject& original, bool asPrototype,
                                                      CopyMap* map) {
  std::unique_ptr<GameObject> copy = GameObject::Make(original.name_);
  copy->tag_ = original.tag_;
  copy->layer_ = original.layer_;
  copy->activeSelf_ = original.activeSelf_;
  copy->isPrototype_ = asPrototype;
  // Local values are copied, so the result does not depend on where the original stands, and the
  // rotation is taken as a quaternion without a detour through Euler angles.
  copy->transform_.SetLocalPosition(original.transform_.localPosition());
  copy->transform_.SetLocalRotation(original.transform_.localRotation());
  copy->transform_.SetLocalScale(original.transform_.localScale());
  if (map != nullptr) map->emplace_back(&original, copy.get());
  copy->components_.reserve(original.components_.size());
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> cloned = ComponentRegistry::Clone(*component);
    cloned->gameObject_ = copy.get();
    if (map != nullptr) map->emplace_back(component.get(), cloned.get());
    copy->components_.push_back(std::move(cloned));
  }
  copy->children_.reserve(original.children_.size());
  for (const auto& child : original.children_) {
    std::unique_ptr<GameObject> childCopy = CopyTree(*child, asPrototype, map);
    childCopy->LinkParent(copy.get());
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

std::unique_ptr<Template> TemplateFactory::LoadObject(const std::filesystem::path& file,
                                                      std::string name, const Sources& sources) {
  const Json data = ReadDataFile(file);
  // The constructor is private, so make_unique could not call it. If anything below throws, the
  // half-built template is released with this pointer.
  std::unique_ptr<Template> result(new Template());
  result->name_ = std::move(name);
  TemplateBuilder builder(file, sources, *result);
  // Null tells Node to take the first object it makes as the base for paths.
  GameObject* root = nullptr;
  result->root_ = builder.Node(data, "", root);
  builder.CheckReferences();
  return result;
}

std::unique_ptr<Template> TemplateFactory::LoadScene(const std::filesystem::path& file,
                                                     std::string name, const Sources& sources) {
  const Json data = ReadDataFile(file);
  std::unique_ptr<Template> result(new Template());
  result->name_ = name;
  TemplateBuilder builder(file, sources, *result);
  if (!data.is_object()) builder.context().Fail("", "expected an object with \"objects\"");
  struct SceneFile {} sceneFile;  // its one key, "objects", is read object by object below
  FieldReader(data, builder.context(), "", FieldReader::Pass::Values).ReadRecord(sceneFile, {"objects"});
  // A scene file may list several top-level objects, while a template has a single root. This
  // holder, named after the scene, joins them and is dropped again by CopySceneRoots.
  result->root_ = GameObject::Make(std::move(name));
  result->root_->isPrototype_ = true;
  // Passed as the file root, so reference paths in a scene start at the holder and can reach
  // objects under any top-level one.
  GameObject* root = result->root_.get();
  const auto objects = data.find("objects");
  // A scene without "objects" is valid and has no roots.
  if (objects != data.end()) {
    if (!objects->is_array()) builder.context().Fail("/objects", "expected an array of objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
      std::unique_ptr<GameObject> object = builder.Node((*objects)[i], fmt::format("/objects/{}", i), root);
      object->LinkParent(root);
      root->children_.push_back(std::move(object));
    }
  }
  builder.CheckReferences();
  return result;
}

std::unique_ptr<GameObject> TemplateFactory::Copy(const Template& original) {
  // Without references there is nothing to look up afterwards, so no map is built.
  if (original.bindings_.empty()) return CopyTree(*original.root_, false, nullptr);
  CopyMap map;
  // Only a starting capacity; larger trees make the vector grow.
  map.reserve(64);
  std::unique_ptr<GameObject> copy = CopyTree(*original.root_, false, &map);
  ResolveBindings(original.bindings_, map);
  return copy;
}

std::vector<std::unique_ptr<GameObject>> TemplateFactory::CopySceneRoots(const Template& scene) {
  std::unique_ptr<GameObject> holder = Copy(scene);
  // Moving the vector out leaves the holder without children, so the roots survive when the holder
  // is destroyed on return.
  std::vector<std::unique_ptr<GameObject>> roots = std::move(holder->children_);
  // The roots still point to the holder as their parent and would be left with a dangling pointer
  // once it is gone.
  for (const auto& root : roots) root->LinkParent(nullptr);
  return roots;
}

// Adopting comes first because a world position can only be turned into a local one under the
// final parent. RefreshActivity comes last, so that waking components see the final placement. A
// null position or rotation keeps the template's local value.
GameObject& TemplateFactory::Instantiate(const Template& original, GameObject* parent,
                                         const Vector3* position, const Quaternion* rotation) {
  GameObject& object = GameObject::Adopt(Copy(original), parent);
  if (position != nullptr) object.transform_.SetPosition(*position);
  if (rotation != nullptr) object.transform_.SetRotation(*rotation);
  World::Current().lifecycle().RefreshActivity(object);
  return object;
}

// Defined here because GameObject and ReferenceBinding are only declared in the header, and
// destroying the members needs the complete types.
Template::Template() = default;
Template::~Template() = default;

bool Template::activeSelf() const { return root_->activeSelf_; }

// Changes the model only: copies made later start with this flag, and existing ones keep theirs.
void Template::SetActive(bool active) { root_->activeSelf_ = active; }

GameObject& Instantiate(const Template& original, GameObject* parent) {
  return TemplateFactory::Instantiate(original, parent, nullptr, nullptr);
}

GameObject& Instantiate(const Template& original, GameObject* parent, Vector3 position,
                        Quaternion rotation) {
  return TemplateFactory::Instantiate(original, parent, &position, &rotation);
}

}  // namespace velkor::platform
