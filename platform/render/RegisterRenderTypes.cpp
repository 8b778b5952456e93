/*
 * Enters the render components and assets into a type registry, each with its base class and a
 * name. Bases go in before the types derived from them, so the order of the calls matters to
 * anyone adding a type.
 */
#include "platform/render/RegisterRenderTypes.h"

#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Skybox.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
    // Comes first because the types below name Behaviour and DataAsset as their bases.
    RegisterCoreTypes(registry);
    registry.Register<Camera, Behaviour>("Camera", "Rendering/Camera");
    registry.Register<Light, Behaviour>("Light", "Rendering/Light");
    // Abstract, so it cannot be created itself; it is here as the base of the two mesh renderers
    // that follow.
    registry.Register<Renderer, Behaviour>("Renderer");
    registry.Register<MeshRenderer, Renderer>("MeshRenderer", "Rendering/Mesh Renderer");
    registry.Register<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer",
                                                     "Rendering/Skinned Mesh Renderer");
    registry.Register<Skybox, Behaviour>("Skybox", "Rendering/Skybox");
    registry.Register<FlareLayer, Behaviour>("FlareLayer", "Rendering/Flare Layer");
    registry.Register<Material, DataAsset>("Material", "Rendering/Material");
    registry.Register<Mesh, DataAsset>("Mesh", "Rendering/Mesh");
    registry.Register<Texture, DataAsset>("Texture");
    // Texture2D and RenderTexture follow Texture, their base.
    registry.Register<Texture2D, Texture>("Texture2D", "Rendering/Texture 2D");
    registry.Register<RenderTexture, Texture>("RenderTexture", "Rendering/Render Texture");
    registry.Register<Sprite, DataAsset>("Sprite", "Rendering/Sprite");
}

}  // namespace platform
