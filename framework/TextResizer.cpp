#include "framework/TextResizer.h"

namespace ostrel
{

void TextResizer::Resize(float screenWidth, float screenHeight) const
{
    if (!(screenHeight > 0.0f))
        return;
    const int size = screenWidth / screenHeight < 1.5f ? smallSize : bigSize;
    for (const Ref<Text>& text : texts)
        if (text)
            text->fontSize = size;
}

} // namespace ostrel
