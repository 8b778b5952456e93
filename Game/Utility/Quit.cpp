#include "Game/Utility/Quit.h"

#include "platform/core/Application.h"
#include "platform/input/Input.h"

void Quit::Update() {
    if (platform::Input::GetBackKeyDown()) platform::Application::Quit();
}
