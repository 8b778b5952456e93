#pragma once
// DataAsset: an authored object stored with the game and shared by reference. It outlives scenes;
// its owner is the asset database (loaded assets) or the engine (assets made in code).
#include "platform/core/Object.h"

namespace platform {

class DataAsset;

// Whoever owns data assets frees them when the engine destroys one.
class AssetOwner {
public:
    virtual ~AssetOwner() = default;
    virtual void ReleaseAsset(DataAsset& asset) = 0;
};

class DataAsset : public Object {
public:
    // Creation step: runs when the asset is created in code or after it was loaded.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    AssetOwner* owner() const { return owner_; }
    void owner(AssetOwner* o) { owner_ = o; }

private:
    AssetOwner* owner_ = nullptr;
};

}  // namespace platform
