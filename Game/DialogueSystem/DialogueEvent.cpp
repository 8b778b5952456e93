/*
 * Delivers a line first to the authored listeners, wrapped as an object argument, then to the
 * runtime subscribers directly.
 */
#include "Game/DialogueSystem/DialogueEvent.h"

namespace Game::DialogueSystem {

void DialogueEvent::Invoke(const Dialogue& line) {
    const DialogueArgument carrier(line);
    platform::BindArg a;
    a.kind = platform::ArgKind::Object;
    a.o = const_cast<DialogueArgument*>(&carrier);
    InvokePersistent(a);
    runtime_.Raise(line);
}

}  // namespace Game::DialogueSystem
