// A headless engine with one 540 x 960 canvas, and helpers to build nodes on it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrel::testing
{

class UiFixture : public ::testing::Test
{
protected:
    UiFixture() : canvas(UiFactory::CreateCanvas(engine, "Canvas")) {}

    Object& root() const { return canvas.GetObject(); }

    // A node pinned by its lower-left corner at `position` (canvas units) of its parent.
    RectTransform& Box(Object& parent, const std::string& name, Vec2 position, Vec2 size)
    {
        RectTransform& rect = UiFactory::CreateNode(parent, name, size);
        rect.SetPinned({0.0f, 0.0f}, position, size);
        return rect;
    }

    // The same with an image that takes touches.
    UiImage& ImageBox(Object& parent, const std::string& name, Vec2 position, Vec2 size)
    {
        return *Box(parent, name, position, size).GetObject().AddComponent<UiImage>();
    }

    Engine engine;
    Canvas& canvas;
};

} // namespace ostrel::testing
