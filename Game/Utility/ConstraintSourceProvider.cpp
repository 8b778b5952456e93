/*
 * Awake turns the authored entries into engine constraint sources and appends them to each
 * constraint found among the object's components. Transform and weight are read at that moment, so
 * later changes to an entry or its variable are not passed on.
 */
#include "Game/Utility/ConstraintSourceProvider.h"

#include "platform/animation/TransformConstraint.h"
#include "platform/core/Archive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Game::Utility {

void ConstraintSourceProvider::Awake() {
    const platform::GameObject& owner = gameObject();
    for (std::size_t i = 0; i < owner.componentCount(); ++i) {
        auto* constraint = dynamic_cast<platform::TransformConstraint*>(&owner.componentAt(i));
        if (!constraint) continue;
        for (const ConstraintSource& entry : m_sources) {
            platform::ConstraintSource source;
            const TransformReference& ref = entry.transformSource;
            // Only a reference set to use a variable whose asset is missing skips value(); a
            // direct reference is read even though its `variable` is null.
            if (!(ref.useVariable && !ref.variable.get())) source.sourceTransform = ref.value();
            source.weight = entry.weight.value();
            constraint->AddSource(source);
        }
    }
}

void ConstraintSourceProvider::Serialize(platform::Archive& archive) {
    platform::Behaviour::Serialize(archive);
    archive.Field("m_sources", m_sources);
}

}  // namespace Game::Utility
