// Font sizes by screen shape: texts get the small size on narrow screens (width / height below
// 1.5, every portrait phone) and the big size on wide ones.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <vector>

namespace ostrel
{

class TextResizer
{
public:
    std::vector<Ref<Text>> texts;
    int bigSize = 0;
    int smallSize = 0;

    // Screen size in pixels. A screen without height changes nothing; destroyed texts are skipped.
    void Resize(float screenWidth, float screenHeight) const;
};

} // namespace ostrel
