#pragma once
namespace platform {

class TypeRegistry;

// Registers Camera, Renderer, MeshRenderer, SkinnedMeshRenderer, Skybox, FlareLayer and the assets Material,
// Mesh, Texture, Texture2D, RenderTexture and Sprite (with the core types they derive from).
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace platform
