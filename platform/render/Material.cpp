/*
 * Stores a material's named values and routes the two built-in names to members of their own.
 * Other names are found by a linear scan of one list per kind of value, so the same name can exist
 * as a texture, a float and a colour at once. Set methods overwrite a match or append a new entry,
 * and a missing name reads as a fixed default.
 */
#include "platform/render/Material.h"

#include "platform/core/Archive.h"

namespace platform {
namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";

// The first match wins, so a later entry with the same name is not reached. The pointer looks into
// the vector and is good only until the next append.
template <class P>
P* Find(std::vector<P>& list, std::string_view name) {
    for (P& p : list)
        if (p.name == name) return &p;
    return nullptr;
}
template <class P>
const P* Find(const std::vector<P>& list, std::string_view name) {
    for (const P& p : list)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

void Material::TextureProperty::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("texture", value);
}
void Material::FloatProperty::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("value", value);
}
void Material::ColorProperty::Serialize(Archive& ar) {
    ar.Field("name", name);
    ar.Field("value", value);
}

bool Material::HasProperty(std::string_view name) const {
    // The built-in names count even while the main texture is null.
    return name == kColor || name == kMainTex || Find(textures_, name) || Find(floats_, name) ||
           Find(colors_, name);
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    // Tested before the list, so an entry named "_MainTex" in loaded textures is not reached by
    // name.
    if (name == kMainTex) return mainTexture(texture);
    if (TextureProperty* p = Find(textures_, name))
        p->value = texture;
    else
        textures_.push_back({std::string(name), Ref<Texture>(texture)});
}

Texture* Material::GetTexture(std::string_view name) const {
    if (name == kMainTex) return mainTexture();
    const TextureProperty* p = Find(textures_, name);
    return p ? p->value.get() : nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    // Floats have no built-in names: "_Color" here is an ordinary entry.
    if (FloatProperty* p = Find(floats_, name))
        p->value = value;
    else
        floats_.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    const FloatProperty* p = Find(floats_, name);
    return p ? p->value : 0.0f;
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == kColor) return color(value);
    if (ColorProperty* p = Find(colors_, name))
        p->value = value;
    else
        colors_.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return color_;
    const ColorProperty* p = Find(colors_, name);
    return p ? p->value : Color::White();
}

int Material::renderQueue() const {
    // Any negative value selects the automatic queue, while 0 is a real setting. An explicit queue
    // wins over the flag: 2100 stays 2100 on a transparent material.
    if (renderQueue_ >= 0) return renderQueue_;
    return transparent_ ? 3000 : 2000;
}

void Material::Serialize(Archive& ar) {
    DataAsset::Serialize(ar);
    ar.Field("color", color_);
    ar.Field("mainTexture", mainTexture_);
    ar.Field("textures", textures_);
    ar.Field("floats", floats_);
    ar.Field("colors", colors_);
    ar.Field("transparent", transparent_);
    // Stores the raw member, not the resolved queue, so an automatic queue still follows the
    // transparent flag after loading.
    ar.Field("renderQueue", renderQueue_);
}

}  // namespace platform
