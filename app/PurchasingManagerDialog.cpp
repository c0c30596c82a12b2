#include "app/PurchasingManagerDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <utility>

namespace ostrel
{

namespace
{

constexpr int kDialogSortingOrder = 30000;

Text& AddLabel(Object& parent, std::string text, Vec2 position, Vec2 size, int fontSize)
{
    RectTransform& node = UiFactory::CreateNode(parent, "Label", size);
    node.anchoredPosition = position;
    Text& label = *node.GetObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.fontSize = fontSize;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = Color::Black();
    return label;
}

} // namespace

void PurchasingManagerDialog::Ask(const StoreProduct& product, std::function<void(LocalStore::Answer)> answer)
{
    if (m_answer || !IsActiveAndEnabled())
        return answer(LocalStore::Answer::Cancelled);
    m_answer = std::move(answer);

    Canvas& canvas = UiFactory::CreateCanvas(GetEngine(), kCanvasName);
    canvas.sortingOrder = kDialogSortingOrder;
    m_canvas = Ref<Object>(&canvas.GetObject());

    RectTransform& shade = UiFactory::CreateNode(canvas.GetObject(), "Shade");
    shade.SetStretchToParent();
    shade.GetObject().AddComponent<UiImage>()->color = Color{0.0f, 0.0f, 0.0f, 0.6f};

    RectTransform& panel = UiFactory::CreateNode(canvas.GetObject(), "Panel", {440.0f, 360.0f});
    panel.GetObject().AddComponent<UiImage>()->color = Color::White();
    AddLabel(panel.GetObject(), "Store", {0.0f, 140.0f}, {400.0f, 40.0f}, 24);
    AddLabel(panel.GetObject(), product.definition.id, {0.0f, 90.0f}, {400.0f, 40.0f}, 16);
    AddLabel(panel.GetObject(), product.metadata.localizedPriceString, {0.0f, 45.0f}, {400.0f, 40.0f}, 22);
    AddButton(panel.GetObject(), kBuyButton, "Buy", -20.0f, LocalStore::Answer::Bought);
    AddButton(panel.GetObject(), kCancelButton, "Cancel", -80.0f, LocalStore::Answer::Cancelled);
    AddButton(panel.GetObject(), kDeclineButton, "Decline payment", -140.0f, LocalStore::Answer::Failed);
}

void PurchasingManagerDialog::AddButton(Object& parent, const char* name, const char* label, float y,
                                        LocalStore::Answer answer)
{
    RectTransform& node = UiFactory::CreateNode(parent, name, {300.0f, 48.0f});
    node.anchoredPosition = {0.0f, y};
    node.GetObject().AddComponent<UiImage>()->color = Color::FromRgb(0xD8D8D8);
    Button& button = *node.GetObject().AddComponent<Button>();
    button.onClick.Add(*this, [this, answer] { Answer(answer); });
    AddLabel(node.GetObject(), label, {0.0f, 0.0f}, {300.0f, 48.0f}, 18);
}

void PurchasingManagerDialog::Answer(LocalStore::Answer answer)
{
    if (!m_answer)
        return;
    auto reply = std::exchange(m_answer, {});
    GetEngine().Destroy(m_canvas.Get());
    m_canvas = nullptr;
    reply(answer);
}

void PurchasingManagerDialog::OnDeactivated()
{
    Answer(LocalStore::Answer::Cancelled);
    Component::OnDeactivated();
}

} // namespace ostrel
