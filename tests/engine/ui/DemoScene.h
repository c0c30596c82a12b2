// A small scene of world sprites under a UI, for tests that look at a whole frame: a hero and a
// monster filmed by the camera, and a canvas with a panel, a sliced button with a label, a
// filled bar and a scroll list of rows that runs past its view. Where each part stands is
// written below in canvas pixels (y down), as a screenshot shows it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <string>

namespace ostrel::testing
{

struct DemoScene
{
    static constexpr Color kPanel = Color::FromRgb(0x283850);
    static constexpr Color kButton = Color::FromRgb(0xE0A020);
    static constexpr Color kBarBack = Color::FromRgb(0x404040);
    static constexpr Color kBarFill = Color::FromRgb(0x30C040);
    static constexpr Color kRowEven = Color::FromRgb(0x6060C0);
    static constexpr Color kRowOdd = Color::FromRgb(0xC06060);
    static constexpr int kRows = 6;

    // Sprites: the hero's disc centred at (120, 230), the monster at (420, 230), 100 pixels wide.
    SpriteRenderer* hero = nullptr;
    SpriteRenderer* monster = nullptr;
    Canvas* canvas = nullptr;
    // Pixels 20..520 x 380..940.
    UiImage* panel = nullptr;
    // Pixels 70..470 x 420..500, rounded corners, "Play" in white at its middle.
    UiImage* button = nullptr;
    Text* label = nullptr;
    // Pixels 70..470 x 530..560; the fill covers 60 % from the left (70..310).
    UiImage* barFill = nullptr;
    // Pixels 70..470 x 600..900; rows 60 high with 10 between, from the top: row 1 at 600..660,
    // row 2 at 670..730 ... row 5 cut at the bottom of the view, row 6 hidden below it.
    ScrollRect* list = nullptr;

    static UiSprite SpriteOf(const std::string& name)
    {
        UiSprite sprite;
        sprite.texture = name;
        if (const Image* image = SpriteRegistry::Get().Find(name))
            sprite.size = {static_cast<float>(image->width), static_cast<float>(image->height)};
        const SpriteBorder border = SpriteRegistry::Get().Border(name);
        sprite.border = {static_cast<float>(border.left), static_cast<float>(border.bottom),
                         static_cast<float>(border.right), static_cast<float>(border.top)};
        return sprite;
    }

    // `position` is the lower-left corner in the parent's units (y up).
    static UiImage& Box(Object& parent, const std::string& name, Vec2 position, Vec2 size, Color color)
    {
        RectTransform& rect = UiFactory::CreateNode(parent, name, size);
        rect.SetPinned({0.0f, 0.0f}, position, size);
        auto* image = rect.GetObject().AddComponent<UiImage>();
        image->color = color;
        return *image;
    }

    static Text& Label(Object& parent, const std::string& text, int fontSize)
    {
        RectTransform& rect = UiFactory::CreateNode(parent, "Label");
        rect.SetStretchToParent();
        auto* label = rect.GetObject().AddComponent<Text>();
        label->SetText(text);
        label->fontSize = fontSize;
        label->alignment = TextAnchor::MiddleCenter;
        label->color = Color::White();
        return *label;
    }

    explicit DemoScene(Engine& engine)
    {
        engine.CreateObject("Camera")->AddComponent<Camera>()->SetOrthographicSize(9.6f); // 50 px a unit
        hero = engine.CreateObject("Hero")->AddComponent<SpriteRenderer>("hero/fire_mage");
        hero->size = {2.0f, 2.0f};
        hero->GetTransform().localPosition = {-3.0f, 5.0f};
        monster = engine.CreateObject("Monster")->AddComponent<SpriteRenderer>("monster/slime");
        monster->size = {2.0f, 2.0f};
        monster->GetTransform().localPosition = {3.0f, 5.0f};

        canvas = &UiFactory::CreateCanvas(engine, "Canvas");
        Object& root = canvas->GetObject();
        panel = &Box(root, "Panel", {20.0f, 20.0f}, {500.0f, 560.0f}, kPanel);

        button = &Box(root, "Button", {70.0f, 460.0f}, {400.0f, 80.0f}, kButton);
        button->sprite = SpriteOf("ui/rounded");
        button->type = UiImage::Type::Sliced;
        label = &Label(button->GetObject(), "Play", 36);

        Box(root, "BarBack", {70.0f, 400.0f}, {400.0f, 30.0f}, kBarBack);
        barFill = &Box(root, "BarFill", {70.0f, 400.0f}, {400.0f, 30.0f}, kBarFill);
        barFill->type = UiImage::Type::Filled;
        barFill->SetFillAmount(0.6f);

        UiImage& view = Box(root, "List", {70.0f, 60.0f}, {400.0f, 300.0f}, Color::FromRgb(0x181820));
        list = view.GetObject().AddComponent<ScrollRect>();
        list->horizontal = false;
        RectTransform& content = UiFactory::CreateNode(view.GetObject(), "Rows");
        const float contentHeight = kRows * 60.0f + (kRows - 1) * 10.0f;
        content.SetPinned({0.0f, 1.0f}, {}, {400.0f, contentHeight}); // hangs from the top
        auto* rows = content.GetObject().AddComponent<VerticalLayoutGroup>();
        rows->spacing = 10.0f;
        rows->childControlHeight = false;
        rows->childForceExpandHeight = false;
        list->content = &content;
        for (int i = 0; i < kRows; ++i)
        {
            RectTransform& row = UiFactory::CreateNode(content.GetObject(), "Row", {400.0f, 60.0f});
            row.GetObject().AddComponent<UiImage>()->color = i % 2 == 0 ? kRowEven : kRowOdd;
            Label(row.GetObject(), "Row " + std::to_string(i + 1), 24);
        }
    }
};

} // namespace ostrel::testing
