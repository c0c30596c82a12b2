#include "combat/AEntity.h"

namespace ostrel
{

float AEntity::Facing() const
{
    const Object* model = modelTransform.Get();
    if (!model)
        return 1.0f;
    return model->transform().localScale.x < 0.0f ? -1.0f : 1.0f;
}

void AEntity::DisableEntity()
{
    AEntity* carrier = pilot.Get();
    if (!carrier)
        return;
    carrier->OnVesselLeft(*this);
}

} // namespace ostrel
