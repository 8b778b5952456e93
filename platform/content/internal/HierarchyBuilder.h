#pragma once
// Private to the content module: builds scene objects from the JSON nodes of a scene or template file.
//
// Building runs in three passes so that references can point anywhere in the file:
//   1. Create: every object, component and placed template instance is made and its local id noted;
//   2. ReadFields: every object's fields are read through its visit; references resolve now;
//   3. RunAfterLoad: the after-load hook of every object, in hierarchy order.
// Errors are collected in the LoadContext; the caller discards everything when there are any.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/internal/LoadContext.h"

namespace platform::content {

class HierarchyBuilder {
public:
    explicit HierarchyBuilder(LoadContext& ctx) : ctx_(ctx), resolver_(ctx) {}

    // Null when the node cannot become an object at all (the error is recorded).
    std::unique_ptr<GameObject> Create(const Json& node, const std::string& path,
                                       std::string_view defaultName);
    void ReadFields();
    void RunAfterLoad();

private:
    enum class Kind { GameObjectNode, InstanceNode, TransformNode, Fields };
    struct Pending {
        Object* object;
        const Json* node;
        std::string path;
        Kind kind;
    };

    std::unique_ptr<GameObject> CreatePlain(const Json& node, const std::string& path,
                                            std::string_view defaultName);
    std::unique_ptr<GameObject> CreateInstance(const Json& node, const std::string& path);
    void CreateTransform(GameObject& object, const Json& node, const std::string& path);
    void CreateComponents(GameObject& object, const Json& node, const std::string& path);
    void CreateChildren(GameObject& object, const Json& node, const std::string& path);
    void CreateComponent(GameObject& object, const Json& node, const std::string& path);
    void CreateOverrides(const Json& list, const std::string& path, std::int64_t instanceId, bool hasId,
                         const AssetDatabase::Impl::IdMap& ids, const std::string& templatePath);
    void RegisterId(const Json& node, const std::string& path, Object& object);

    LoadContext& ctx_;
    FileRefResolver resolver_;
    std::vector<Pending> pending_;
};

}  // namespace platform::content
