#pragma once
// GL: global drawing state shared by every camera. invertCulling flips which triangle faces are culled
// (a mirrored view reverses the winding of every triangle); the draw list records it per draw. Each new
// engine starts with it off.
namespace platform {

class GL {
public:
    static bool invertCulling();
    static void invertCulling(bool value);
};

}  // namespace platform
