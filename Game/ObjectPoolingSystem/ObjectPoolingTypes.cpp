/*
 * Enters the pooling classes in the type registry, each with its base type and a text name, and
 * attaches the methods that can be looked up by name.
 */
#include "Game/ObjectPoolingSystem/ObjectPoolingTypes.h"

#include "Game/ObjectPoolingSystem/PoolInitalizer.h"
#include "Game/ObjectPoolingSystem/PoolSO.h"
#include "Game/ObjectPoolingSystem/PoolableObject.h"
#include "Game/ObjectPoolingSystem/PoolableObjectBehaviour.h"
#include "platform/reflect/TypeRegistry.h"

namespace Game::ObjectPoolingSystem {

void RegisterObjectPoolingTypes(platform::TypeRegistry& registry) {
    using platform::Behaviour;
    using platform::DataAsset;

    // Spawn is overloaded, so the cast selects the form without arguments; the bare member name
    // would be ambiguous as a template argument.
    registry.Register<PoolSO, DataAsset>("Game.ObjectPoolingSystem.PoolSO", "Game/Object Pooling/Pool")
        .Method<static_cast<platform::GameObject* (PoolSO::*)()>(&PoolSO::Spawn)>("Spawn")
        .Method<&PoolSO::Dump>("Dump")
        .Method<&PoolSO::Initialize>("Initialize")
        .Method<&PoolSO::Terminate>("Terminate");

    // This class has pure virtual steps and cannot be created itself. It is registered ahead of
    // PoolableObjectBehaviour, which names it as its base.
    registry.Register<PoolableObject, Behaviour>("Game.ObjectPoolingSystem.PoolableObject")
        .Method<&PoolableObject::Spawn>("Spawn")
        .Method<&PoolableObject::Dump>("Dump");

    registry.Register<PoolableObjectBehaviour, PoolableObject>("Game.ObjectPoolingSystem.PoolableObjectBehaviour",
                                                               "Game/Object Pooling/Poolable Object");

    registry.Register<PoolInitalizer, Behaviour>("Game.ObjectPoolingSystem.PoolInitalizer",
                                                 "Game/Object Pooling/Pool Intializer")
        .Method<&PoolInitalizer::Initialize>("Initialize")
        .Method<&PoolInitalizer::Terminate>("Terminate");
}

}  // namespace Game::ObjectPoolingSystem
