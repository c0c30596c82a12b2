// A texture drawn as it stands over the whole box, showing the part of it given by `uvRect`
// (which may run past 0..1 to repeat or scroll the texture).
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace ostrel
{

class RawImage : public AGraphic
{
public:
    std::string texture;
    UiRect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void Draw(const DrawContext& context) const override;
};

} // namespace ostrel
