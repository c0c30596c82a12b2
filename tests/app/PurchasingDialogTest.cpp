/*
 * Drives the store's question dialog through its own buttons and checks the answers it gives, the
 * words it shows and how it looks. The fixture hangs the dialog component on an engine object and
 * gives it a lookup from product id to offer name. Ask opens a question and collects its answer in
 * a shared list, Tap presses a button and TextOf reads a label back. The tests that ask again
 * after a tap step the engine once in between.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/PurchasingManagerDialog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/UiTheme.h"
#include "tests/app/EnglishWords.h"
#include "tests/app/ScreenPicture.h"

namespace ostrel::testing
{
namespace
{

constexpr const char* kStarterPack = "com.qzv.ostrelfane.starterpack";
constexpr const char* kGemPack = "com.qzv.ostrelfane.hcpack_small";

class PurchasingDialog : public ::testing::Test
{
protected:
    PurchasingDialog()
    {
        // Only the id and the price are filled in; the name the dialog shows has to come from the
        // offers lookup or the id itself.
        product.definition.id = kStarterPack;
        product.metadata.localizedPriceString = "4,99 €";
        // The shipped offers' names of these products.
        const std::map<std::string, std::string> offers = {{kStarterPack, "STARTER_PACK"},
                                                           {kGemPack, "HC_PACK:100"}};
        // The lookup keeps its own copy of offers, because the map is local to this constructor
        // and the dialog calls the lookup later.
        dialog = engine.CreateObject("Dialog")->AddComponent<PurchasingManagerDialog>(
            [offers](const std::string& productId)
            {
                const auto found = offers.find(productId);
                return found == offers.end() ? std::string() : found->second;
            });
    }

    void Ask()
    {
        // The callback writes through the fixture's pointer, so a late answer, even one given
        // while the engine is torn down, still lands in the list.
        dialog->Ask(product, [this](LocalStore::Answer answer) { answers.push_back(answer); });
    }

    void Tap(const char* button)
    {
        // A failed ASSERT leaves only this helper; the test that called it carries on with its
        // next line.
        ASSERT_NE(dialog->dialog(), nullptr);
        Object* node = dialog->dialog()->FindChild(button);
        ASSERT_NE(node, nullptr) << button;
        // The handler is invoked directly, so no pointer position or hit test takes part.
        node->GetComponent<Button>()->onClick.Invoke();
    }

    // The text of the dialog's node `name`, or of its label for a button.
    std::string TextOf(const char* name) const
    {
        // A missing node gives a readable placeholder, such as "(no Price)", so a failed
        // comparison names what was absent.
        Object* node = dialog->dialog() ? dialog->dialog()->FindChild(name) : nullptr;
        if (node == nullptr)
            return "(no " + std::string(name) + ")";
        const Text* text = node->GetComponent<Text>();
        if (text == nullptr)
            text = node->GetComponentInChildren<Text>();
        return text ? text->text() : "(no text in " + std::string(name) + ")";
    }

    // Declared before the engine: its teardown cancels an open dialog, which still answers here.
    std::vector<LocalStore::Answer> answers;
    EnglishWords words;
    Engine engine;
    StoreProduct product;
    // Not owned: the component lives on the engine's object and must not be used once that object
    // is destroyed.
    PurchasingManagerDialog* dialog = nullptr;
};

TEST_F(PurchasingDialog, EachButtonAnswersOnceAndClosesTheDialog)
{
    struct Case
    {
        const char* button;
        LocalStore::Answer answer;
    };
    for (const Case& test : {Case{PurchasingManagerDialog::kBuyButton, LocalStore::Answer::Bought},
                             Case{PurchasingManagerDialog::kCancelButton, LocalStore::Answer::Cancelled},
                             Case{PurchasingManagerDialog::kDeclineButton, LocalStore::Answer::Failed}})
    {
        // Emptied each round, so comparing with a one-element list proves that the tap gave
        // exactly one answer.
        answers.clear();
        Ask();
        EXPECT_TRUE(answers.empty());
        Tap(test.button);
        EXPECT_EQ(answers, std::vector<LocalStore::Answer>{test.answer}) << test.button;
        // Checked before the engine steps: the dialog must let go of its window during the tap
        // itself.
        EXPECT_EQ(dialog->dialog(), nullptr);
        engine.Step();
    }
}

TEST_F(PurchasingDialog, NamesTheProductAsTheShopDoesWithItsPriceAndTheGamesWords)
{
    struct Case
    {
        const char* productId;
        std::string name;
    };
    // A product the game has no offer for is named by its id.
    for (const Case& test : {Case{kStarterPack, "Starter pack"}, Case{kGemPack, "100 gems"},
                             Case{"com.qzv.ostrelfane.unknown", "com.qzv.ostrelfane.unknown"}})
    {
        // Set before Ask, as the question is asked about the product passed at that moment.
        product.definition.id = test.productId;
        Ask();
        EXPECT_EQ(TextOf(PurchasingManagerDialog::kProductName), test.name) << test.productId;
        EXPECT_EQ(TextOf("Price"), "4,99 €");
        EXPECT_EQ(TextOf("Title"), "Store");
        EXPECT_EQ(TextOf(PurchasingManagerDialog::kBuyButton), "Buy");
        EXPECT_EQ(TextOf(PurchasingManagerDialog::kCancelButton), "Cancel");
        EXPECT_EQ(TextOf(PurchasingManagerDialog::kDeclineButton), "Decline payment");
        Tap(PurchasingManagerDialog::kCancelButton);
        engine.Step();
    }
}

TEST_F(PurchasingDialog, ASecondQuestionOrADialogThatGoesAwayIsCancelled)
{
    Ask();
    Ask();
    // The second Ask cancels the first question, while its own is still open, so there is one
    // answer so far.
    EXPECT_EQ(answers, std::vector<LocalStore::Answer>{LocalStore::Answer::Cancelled});
    // Destroying the dialog's object cancels the open question too, which makes two answers, with
    // no step in between.
    engine.Destroy(&dialog->GetObject());
    EXPECT_EQ(answers, (std::vector<LocalStore::Answer>{LocalStore::Answer::Cancelled,
                                                        LocalStore::Answer::Cancelled}));
    EXPECT_TRUE(engine.FindAllOfType<Button>().empty());
}

// The starter pack's question drawn by the software renderer at the game's size, left as
// store-dialog.png in the folder the test runs in.
TEST_F(PurchasingDialog, TheQuestionIsDrawnInTheGamesLookOverTheScreen)
{
    // Has to exist before Ask builds the dialog's canvas, or the canvas would have no renderer to
    // draw through.
    ScreenPicture camera(engine);
    Ask();
    engine.Step();
    std::string error;
    const std::optional<Image> picture = camera.Take("store-dialog.png", error);
    ASSERT_TRUE(picture) << error;

    EXPECT_TRUE(SameColour(picture->GetPixel(60, 300), UiTheme::kPopupFrame)) << "the panel";
    // Each button's left end, beside its label; the canvas's centre is the picture's.
    for (const int y : {480, 580, 680})
        EXPECT_TRUE(SameColour(picture->GetPixel(135, y), UiTheme::kButton)) << "the button at " << y;
    EXPECT_FALSE(SameColour(picture->GetPixel(10, 10), UiTheme::kPopupFrame)) << "the shade around the panel";
}

} // namespace
} // namespace ostrel::testing
