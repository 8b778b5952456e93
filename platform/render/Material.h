#pragma once
// Material: how a renderer's surface is drawn, as data the backend reads.
//
// A colour and a main texture, plus named properties: textures, floats and colours. The names "_Color"
// and "_MainTex" are the colour and the main texture. A material has a property when it is one of those
// two or when a property of that name was authored or set; Set* adds a property that is missing, Get*
// of a missing one gives null / 0 / white. Setting an existing property allocates nothing.
//
// renderQueue orders drawing: below 2500 is opaque, from 2500 up transparent (drawn back to front);
// -1 (the default) means 2000, or 3000 when `transparent` is set.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace platform {

class Material : public DataAsset {
public:
    struct TextureProperty {
        std::string name;
        Ref<Texture> value;
        void Serialize(Archive& archive);
    };
    struct FloatProperty {
        std::string name;
        float value = 0.0f;
        void Serialize(Archive& archive);
    };
    struct ColorProperty {
        std::string name;
        Color value = Color::White();
        void Serialize(Archive& archive);
    };

    Material() = default;

    const Color& color() const { return color_; }
    void color(const Color& c) { color_ = c; }
    Texture* mainTexture() const { return mainTexture_.get(); }
    void mainTexture(Texture* t) { mainTexture_ = t; }

    bool HasProperty(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;

    bool transparent() const { return transparent_; }
    void transparent(bool value) { transparent_ = value; }
    int renderQueue() const;
    void renderQueue(int value) { renderQueue_ = value; }

    const std::vector<TextureProperty>& textureProperties() const { return textures_; }
    const std::vector<FloatProperty>& floatProperties() const { return floats_; }
    const std::vector<ColorProperty>& colorProperties() const { return colors_; }

    void Serialize(Archive& archive) override;

private:
    Color color_ = Color::White();
    Ref<Texture> mainTexture_;
    std::vector<TextureProperty> textures_;
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
    bool transparent_ = false;
    int renderQueue_ = -1;
};

}  // namespace platform
