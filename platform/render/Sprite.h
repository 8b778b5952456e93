#pragma once
// Sprite: a rectangle of a texture drawn by the UI (images) and 2D renderers.
//
// `rect` is in the texture's pixels from its lower-left corner; an empty rect (the default) means the
// whole texture. `pivot` is normalised within the rect ((0.5, 0.5) is the centre). `border` is the
// nine-slice border in pixels (left, bottom, right, top). `pixelsPerUnit` maps pixels to world units.
#include "platform/core/DataAsset.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace platform {

class Sprite : public DataAsset {
public:
    Sprite() = default;

    Texture* texture() const { return texture_.get(); }
    void texture(Texture* value) { texture_ = value; }
    // The authored rect, or the whole texture when it is empty (a 1 x 1 rect without a texture).
    Rect rect() const;
    void rect(const Rect& value) { rect_ = value; }
    const Vector2& pivot() const { return pivot_; }
    void pivot(const Vector2& value) { pivot_ = value; }
    const Vector4& border() const { return border_; }
    void border(const Vector4& value) { border_ = value; }
    // Never below a tiny positive value, so sizes in world units stay finite.
    float pixelsPerUnit() const { return pixelsPerUnit_ > 1e-4f ? pixelsPerUnit_ : 1e-4f; }
    void pixelsPerUnit(float value) { pixelsPerUnit_ = value; }

    void Serialize(Archive& archive) override;

private:
    Ref<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_{0, 0, 0, 0};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace platform
