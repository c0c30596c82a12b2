// The store stand-in's purchase dialog in the window: "buy this product for this price?", with
// Buy, Cancel and a declined payment, drawn over everything until the player answers. The
// product shows by the name the game gives it in the shop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/store/LocalStore.h"

#include <functional>
#include <string>

namespace ostrel
{

class Object;

class PurchasingManagerDialog final : public Component, public LocalStore::APurchaseConfirmation
{
public:
    // Names of the dialog's nodes.
    static constexpr const char* kCanvasName = "StorePurchaseDialog";
    static constexpr const char* kProductName = "Product";
    static constexpr const char* kBuyButton = "Buy";
    static constexpr const char* kCancelButton = "Cancel";
    static constexpr const char* kDeclineButton = "Decline";

    // The `locName` of the game's offer for a store product id ("STARTER_PACK", "HC_PACK:100"),
    // empty when the game has no offer for it.
    using OfferLocName = std::function<std::string(const std::string& productId)>;

    // `locNameOf` is asked each time the dialog opens; without it, or for a product it does not
    // know, the dialog names the product by its id.
    explicit PurchasingManagerDialog(OfferLocName locNameOf = {});

    // Opens the dialog; the player's tap answers. A question asked while one is open, or while
    // the component is not active, is answered Cancelled at once.
    void Ask(const StoreProduct& product, std::function<void(LocalStore::Answer)> answer) override;
    // The dialog's canvas while a question is open.
    Object* dialog() const { return m_canvas.Get(); }

protected:
    // A dialog that goes away unanswered counts as cancelled, so the store is never left waiting.
    void OnDeactivated() override;

private:
    void AddProductName(Object& panel, const std::string& productId);
    void AddButton(Object& panel, const char* name, const char* labelTerm, float y,
                   LocalStore::Answer answer);
    void Answer(LocalStore::Answer answer);

    OfferLocName m_locNameOf;
    Ref<Object> m_canvas;
    std::function<void(LocalStore::Answer)> m_answer;
};

} // namespace ostrel
