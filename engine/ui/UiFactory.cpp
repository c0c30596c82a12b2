#include "engine/ui/UiFactory.h"

#include "engine/core/Engine.h"
#include "engine/io/Assert.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace ostrel
{

Canvas& UiFactory::CreateCanvas(Engine& engine, std::string name, Vec2 referenceSize)
{
    Object* object = engine.CreateObject(std::move(name));
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->SetPinned({0.0f, 0.0f}, {0.0f, 0.0f}, referenceSize);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->referenceSize = referenceSize;
    return *canvas;
}

RectTransform& UiFactory::CreateNode(Object& parent, std::string name, Vec2 size)
{
    OSTREL_REQUIRE(parent.GetComponent<RectTransform>(), "a UI node's parent is a UI node");
    Object* object = parent.engine().CreateObject(std::move(name), &parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    rect->sizeDelta = size;
    return *rect;
}

} // namespace ostrel
