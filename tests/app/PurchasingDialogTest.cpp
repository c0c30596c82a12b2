#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/PurchasingManagerDialog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace ostrel::testing
{
namespace
{

class PurchasingDialog : public ::testing::Test
{
protected:
    PurchasingDialog()
    {
        product.definition.id = "com.qzv.ostrelfane.starterpack";
        product.metadata.localizedPriceString = "4,99 €";
        dialog = engine.CreateObject("Dialog")->AddComponent<PurchasingManagerDialog>();
    }

    void Ask()
    {
        dialog->Ask(product, [this](LocalStore::Answer answer) { answers.push_back(answer); });
    }

    void Tap(const char* button)
    {
        ASSERT_NE(dialog->dialog(), nullptr);
        Object* node = dialog->dialog()->FindChild(button);
        ASSERT_NE(node, nullptr) << button;
        node->GetComponent<Button>()->onClick.Invoke();
    }

    // Declared before the engine: its teardown cancels an open dialog, which still answers here.
    std::vector<LocalStore::Answer> answers;
    Engine engine;
    StoreProduct product;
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
        answers.clear();
        Ask();
        EXPECT_TRUE(answers.empty());
        Tap(test.button);
        EXPECT_EQ(answers, std::vector<LocalStore::Answer>{test.answer}) << test.button;
        EXPECT_EQ(dialog->dialog(), nullptr);
        engine.Step();
    }
}

TEST_F(PurchasingDialog, ShowsTheProductAndItsPrice)
{
    Ask();
    std::vector<std::string> texts;
    for (Text* text : engine.FindAllOfType<Text>())
        texts.push_back(text->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "4,99 €"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "com.qzv.ostrelfane.starterpack"), texts.end());
}

TEST_F(PurchasingDialog, ASecondQuestionOrADialogThatGoesAwayIsCancelled)
{
    Ask();
    Ask();
    EXPECT_EQ(answers, std::vector<LocalStore::Answer>{LocalStore::Answer::Cancelled});
    engine.Destroy(&dialog->GetObject());
    EXPECT_EQ(answers, (std::vector<LocalStore::Answer>{LocalStore::Answer::Cancelled,
                                                        LocalStore::Answer::Cancelled}));
    EXPECT_TRUE(engine.FindAllOfType<Button>().empty());
}

} // namespace
} // namespace ostrel::testing
