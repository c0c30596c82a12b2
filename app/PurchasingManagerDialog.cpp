#include "app/PurchasingManagerDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/UiBuilder.h"
#include "framework/UiTheme.h"
#include "screens/campaign/IAPFocusPopup.h"

#include <utility>

namespace ostrel
{

namespace
{

constexpr int kDialogSortingOrder = 30000;
// Taller than the theme's popup: three answers stand under the product and its price.
constexpr Vec2 kPanelSize{UiTheme::kPopupSize.x, 560.0f};
constexpr Vec2 kPanelLineSize{kPanelSize.x - 40.0f, 60.0f};
constexpr float kTitleY = 230.0f;
constexpr float kProductY = 160.0f;
constexpr float kPriceY = 100.0f;
constexpr float kFirstButtonY = 0.0f;
// Wider than the theme's buttons: "Decline payment" fits with a margin.
constexpr Vec2 kAnswerSize{300.0f, UiTheme::kButtonSize.y};

} // namespace

PurchasingManagerDialog::PurchasingManagerDialog(OfferLocName locNameOf) : m_locNameOf(std::move(locNameOf))
{
}

void PurchasingManagerDialog::Ask(const StoreProduct& product, std::function<void(LocalStore::Answer)> answer)
{
    if (m_answer || !IsActiveAndEnabled())
        return answer(LocalStore::Answer::Cancelled);
    m_answer = std::move(answer);

    Canvas& canvas = UiFactory::CreateCanvas(GetEngine(), kCanvasName, UiTheme::kScreenSize);
    canvas.sortingOrder = kDialogSortingOrder;
    m_canvas = Ref<Object>(&canvas.GetObject());

    UiBuilder::AddBackdrop(canvas.GetObject(), "Shade", UiTheme::kScrim);
    Object& panel =
        UiBuilder::AddImage(canvas.GetObject(), "Panel", kPanelSize, {}, UiTheme::kPopupFrame).GetObject();
    UiBuilder::AddLocalizedText(panel, "Title", "STORE_DIALOG_TITLE", UiTheme::kPopupTitle, {0.0f, kTitleY},
                                kPanelLineSize);
    AddProductName(panel, product.definition.id);
    UiBuilder::AddText(panel, "Price", product.metadata.localizedPriceString, UiTheme::kStatus,
                       {0.0f, kPriceY}, kPanelLineSize);
    AddButton(panel, kBuyButton, "STORE_DIALOG_BUY", kFirstButtonY, LocalStore::Answer::Bought);
    AddButton(panel, kCancelButton, "STORE_DIALOG_CANCEL", kFirstButtonY - UiTheme::kButtonStep,
              LocalStore::Answer::Cancelled);
    AddButton(panel, kDeclineButton, "STORE_DIALOG_DECLINE", kFirstButtonY - 2.0f * UiTheme::kButtonStep,
              LocalStore::Answer::Failed);
}

void PurchasingManagerDialog::AddProductName(Object& panel, const std::string& productId)
{
    const std::string locName = m_locNameOf ? m_locNameOf(productId) : std::string();
    if (locName.empty())
    {
        UiBuilder::AddText(panel, kProductName, productId, UiTheme::kMessage, {0.0f, kProductY},
                           kPanelLineSize);
        return;
    }
    IAPFocusPopup::ShowLocName(UiBuilder::AddLocalizedText(panel, kProductName, "", UiTheme::kModalTitle,
                                                           {0.0f, kProductY}, kPanelLineSize),
                               locName);
}

// A plain button in the theme's look: the platform's dialog is no game button, so it has none
// of the game buttons' sounds, cool-down or click reports.
void PurchasingManagerDialog::AddButton(Object& panel, const char* name, const char* labelTerm, float y,
                                        LocalStore::Answer answer)
{
    UiImage& image = UiBuilder::AddImage(panel, name, kAnswerSize, {0.0f, y}, UiTheme::kButton);
    UiBuilder::AddLocalizedText(image.GetObject(), "Label", labelTerm, UiTheme::kButtonLabel, {},
                                kAnswerSize);
    Button& button = *image.GetObject().AddComponent<Button>();
    button.onClick.Add(*this, [this, answer] { Answer(answer); });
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
