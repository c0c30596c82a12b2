#include "framework/VolumeSpawner.h"

namespace ostrel
{

void VolumeSpawner::OnCreated()
{
    if (!m_parentTransform)
        m_parentTransform = Ref<Object>(&GetObject());
}

} // namespace ostrel
