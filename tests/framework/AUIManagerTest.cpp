#include "framework/AUIManager.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "framework/AConfirmPopup.h"
#include "framework/AUIPanel.h"
#include "framework/AUITopCanvas.h"
#include "framework/InformationPopup.h"
#include "framework/ProcessingPopup.h"
#include "framework/PushButton.h"
#include "framework/TypeName.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel
{
namespace
{

using testing::Logged;

class PanelA : public AUIPanel
{
};
class PanelB : public AUIPanel
{
};
class PanelC : public AUIPanel
{
public:
    bool allowBack = true;
    bool OnBackAction() override { return allowBack; }
};
class UnregisteredPanel : public AUIPanel
{
};

class PlainClosablePopup : public AClosablePopup
{
};
class PlainConfirmPopup : public AConfirmPopup
{
};
class BlockingPopup : public AUIPopup
{
};

class MoneyBar : public AUITopCanvas
{
};

class TestUIManager : public AUIManager
{
};

class QuitCounter : public Component, public ASceneQuitHandler
{
public:
    void OnQuit() override { ++quits; }
    int quits = 0;
};

class AUIManagerTest : public ::testing::Test
{
protected:
    AUIManagerTest()
    {
        Engine::BuildScope build(engine);
        Object* root = engine.CreateObject("UI");
        quit = root->AddComponent<QuitCounter>();
        manager = root->AddComponent<TestUIManager>();
        a = Add<PanelA>(*root, "A");
        b = Add<PanelB>(*root, "B");
        c = Add<PanelC>(*root, "C");
        manager->m_panels = {a, nullptr, b, c};
        closable = Add<PlainClosablePopup>(*root, "Closable");
        confirm = Add<PlainConfirmPopup>(*root, "Confirm");
        accept = Add<PushButton>(*confirm->GetObject().parent(), "Accept");
        accept->delayBeforeClickingAgain = 0.0f;
        confirm->m_acceptButton = accept;
        blocking = Add<BlockingPopup>(*root, "Blocking");
        information = Add<InformationPopup>(*root, "Information");
        manager->m_popups = {closable, confirm, blocking, information};
        manager->m_informationPopup = information;
        busy = Add<ProcessingPopup>(*root, "Busy");
        busy->GetObject().SetActive(false);
        manager->m_processingPopup = busy;
        bar = Add<MoneyBar>(*root, "Money");
        manager->m_topCanvases = {bar};
        manager->SetSceneManager(Ref<ASceneQuitHandler>(quit, quit));
    }

    template <typename T>
    T* Add(Object& parent, const char* name)
    {
        return engine.CreateObject(name, &parent)->AddComponent<T>();
    }

    static bool Shown(const Component* component) { return component->GetObject().activeSelf(); }

    std::vector<std::string> History() const
    {
        std::vector<std::string> names;
        for (const auto& type : manager->previousPanels())
            names.push_back(TypeName(type));
        return names;
    }

    Engine engine;
    QuitCounter* quit = nullptr;
    TestUIManager* manager = nullptr;
    PanelA* a = nullptr;
    PanelB* b = nullptr;
    PanelC* c = nullptr;
    PlainClosablePopup* closable = nullptr;
    PlainConfirmPopup* confirm = nullptr;
    PushButton* accept = nullptr;
    BlockingPopup* blocking = nullptr;
    InformationPopup* information = nullptr;
    ProcessingPopup* busy = nullptr;
    MoneyBar* bar = nullptr;
};

TEST_F(AUIManagerTest, RegistrationHidesPanelsAndPopupsAndLeavesTopBarsAsAuthored)
{
    for (const Component* hidden :
         std::initializer_list<const Component*>{a, b, c, closable, confirm, blocking})
        EXPECT_FALSE(Shown(hidden));
    EXPECT_TRUE(Shown(bar));
    EXPECT_EQ(&manager->GetPanel<PanelB>(), b);
    EXPECT_EQ(&manager->GetPopup<PlainConfirmPopup>(), confirm);
    EXPECT_EQ(b->UIManager.Get(), manager);
    EXPECT_EQ(manager->currentPanel(), nullptr);

    manager->ShowTopCanvas<MoneyBar>();
    EXPECT_TRUE(bar->Visible());
    manager->HideTopCanvas<MoneyBar>();
    EXPECT_FALSE(bar->Visible());
}

TEST_F(AUIManagerTest, UnregisteredTypesThrowWithTheManagersOwnName)
{
    auto message = [](auto call)
    {
        try
        {
            call();
        }
        catch (const UIRegistrationError& error)
        {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { manager->OpenPanel<UnregisteredPanel>(); }),
              "TestUIManager - Do not have panel [UnregisteredPanel].");
    EXPECT_EQ(message([&] { manager->ClosePopup<PanelA>(); }), "TestUIManager - Do not have popup [PanelA].");
    EXPECT_EQ(message([&] { manager->ShowTopCanvas<PanelA>(); }),
              "TestUIManager - Do not have topCanvas [PanelA].");
}

TEST_F(AUIManagerTest, BackWalksTheHistoryAndThenLeavesTheRoot)
{
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>();
    manager->OpenPanel<PanelC>();
    EXPECT_EQ(History(), (std::vector<std::string>{"PanelA", "PanelB"}));
    EXPECT_EQ(manager->rootPanel(), a);
    EXPECT_TRUE(Shown(c));
    EXPECT_FALSE(Shown(a) || Shown(b));

    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), b);
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(c));
    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), a);
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(quit->quits, 0);
    manager->Back(false);
    EXPECT_EQ(quit->quits, 1);
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(manager->rootPanel(), a);
}

TEST_F(AUIManagerTest, APanelOpenedOverItselfComesBackOnTheNextBack)
{
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>();
    manager->OpenPanel<PanelB>();
    EXPECT_EQ(History(), (std::vector<std::string>{"PanelA", "PanelB"}));
    EXPECT_TRUE(Shown(b));

    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), b);
    EXPECT_TRUE(Shown(b));
    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), a);
}

TEST_F(AUIManagerTest, RootChangesOnlyByTheFirstOpenAndSetCurrentPanelAsRoot)
{
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>();
    EXPECT_EQ(manager->rootPanel(), a);
    manager->SetCurrentPanelAsRoot();
    EXPECT_EQ(manager->rootPanel(), b);
    EXPECT_EQ(manager->previousPanels().Count(), 0u);
    manager->ReOpenPreviousPanel();
    EXPECT_EQ(manager->currentPanel(), b);
    EXPECT_TRUE(Shown(b));
    manager->Back(false);
    EXPECT_EQ(quit->quits, 1);
}

TEST_F(AUIManagerTest, ClosingTheRootPanelIsRefusedButOtherPanelsLeaveTheHistory)
{
    LogCapture log;
    manager->OpenPanel<PanelA>();
    manager->ClosePanel<PanelA>();
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"TestUIManager", "root panel"}));

    manager->OpenPanel<PanelB>();
    manager->OpenPanel<PanelC>();
    manager->ClosePanel<PanelA>();
    EXPECT_EQ(History(), (std::vector<std::string>{"PanelB"}));
    EXPECT_EQ(manager->currentPanel(), c);
}

TEST_F(AUIManagerTest, OpenPanelWithoutHistoryOrAdditiveKeepsTheCurrentPanelShown)
{
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>(true, true);
    EXPECT_TRUE(Shown(a) && Shown(b));
    manager->OpenPanel<PanelC>(false, false);
    EXPECT_TRUE(Shown(b) && Shown(c));
    EXPECT_EQ(History(), (std::vector<std::string>{"PanelA"}));
    manager->OpenPanelAllTime<PanelA>();
    EXPECT_EQ(manager->currentPanel(), c);
}

TEST_F(AUIManagerTest, ShowingAPopupClosesTheShownOneWithItsClosingEvents)
{
    int declines = 0, confirms = 0, closed = 0;
    manager->OpenPopup<PlainConfirmPopup>();
    confirm->onDecline.Add([&] { ++declines; });
    confirm->onConfirm.Add([&] { ++confirms; });
    EXPECT_EQ(manager->activePopup(), confirm);

    manager->OpenPopup<PlainClosablePopup>();
    closable->onClosed.Add([&] { ++closed; });
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(confirms, 0);
    EXPECT_FALSE(Shown(confirm));
    EXPECT_EQ(manager->activePopup(), closable);

    manager->OpenPopup<BlockingPopup>();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager->activePopup(), blocking);

    // The same popup again changes nothing.
    manager->OpenPopup<BlockingPopup>();
    EXPECT_EQ(manager->activePopup(), blocking);
    EXPECT_TRUE(Shown(blocking));
}

TEST_F(AUIManagerTest, AcceptingAConfirmPopupThenClosingItIsNoDecline)
{
    int declines = 0, confirms = 0;
    manager->OpenPopup<PlainConfirmPopup>();
    confirm->onDecline.Add([&] { ++declines; });
    confirm->onConfirm.Add([&] { ++confirms; });
    accept->OnClick();
    manager->CloseActivePopup(false);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(declines, 0);
    EXPECT_EQ(manager->activePopup(), nullptr);

    // Subscriptions do not outlive a showing.
    manager->OpenPopup<PlainConfirmPopup>();
    accept->OnClick();
    EXPECT_EQ(confirms, 1);
}

TEST_F(AUIManagerTest, BackPrecedence)
{
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelC>();

    manager->OpenPopup<BlockingPopup>();
    manager->OpenProcessingPopup("Connecting");
    manager->Back(false);
    EXPECT_FALSE(manager->isProcessingPopupOpen());
    EXPECT_TRUE(Shown(blocking));

    // A popup that is not closable blocks back entirely.
    manager->Back(false);
    EXPECT_TRUE(Shown(blocking));
    EXPECT_EQ(manager->currentPanel(), c);
    manager->CloseActivePopup(true);
    EXPECT_EQ(manager->activePopup(), nullptr);

    manager->OpenPopup<PlainClosablePopup>();
    manager->Back(false);
    EXPECT_FALSE(Shown(closable));
    EXPECT_EQ(manager->currentPanel(), c);

    c->allowBack = false;
    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), c);
    manager->Back(true);
    EXPECT_EQ(manager->currentPanel(), a);
}

TEST_F(AUIManagerTest, AHeldBusyIndicatorStaysThroughClosesAndBackUntilItsLastRelease)
{
    LogCapture log;
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>();
    manager->HoldProcessingPopup("Connecting");
    manager->HoldProcessingPopup("Connecting");
    // A request of its own that answers meanwhile, and the player's back.
    manager->OpenProcessingPopup("Connecting");
    manager->CloseProcessingPopup();
    manager->Back(false);
    EXPECT_TRUE(manager->isProcessingPopupOpen());
    EXPECT_EQ(manager->currentPanel(), b) << "back is held too";

    manager->ReleaseProcessingPopup();
    EXPECT_TRUE(manager->isProcessingPopupOpen()) << "one hold is left";
    manager->ReleaseProcessingPopup();
    EXPECT_FALSE(manager->isProcessingPopupOpen());
    EXPECT_EQ(manager->processingPopupHolds(), 0);

    // A release too many is a warning and does not undo a later hold.
    manager->ReleaseProcessingPopup();
    EXPECT_TRUE(Logged(log, LogLevel::Warning, {"TestUIManager", "without a hold"}));
    manager->HoldProcessingPopup("Connecting");
    manager->CloseProcessingPopup();
    EXPECT_TRUE(manager->isProcessingPopupOpen());
    manager->ReleaseProcessingPopup();
    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), a) << "released, back walks the history again";
}

TEST_F(AUIManagerTest, QueuedPopupsShowInRequestOrderAsTheActiveOneCloses)
{
    manager->OpenPopup<BlockingPopup>();
    manager->OpenPopup<PlainClosablePopup>(true);
    manager->OpenPopup<PlainConfirmPopup>(true);
    EXPECT_EQ(manager->succesivePopups().size(), 2u);
    EXPECT_EQ(manager->activePopup(), blocking);
    EXPECT_FALSE(Shown(closable) || Shown(confirm));

    manager->ClosePopup<BlockingPopup>();
    EXPECT_EQ(manager->activePopup(), closable);
    EXPECT_FALSE(Shown(confirm));
    manager->CloseActivePopup(false);
    EXPECT_EQ(manager->activePopup(), confirm);
    manager->CloseActivePopup(false);
    EXPECT_EQ(manager->activePopup(), nullptr);
    EXPECT_TRUE(manager->succesivePopups().empty());
}

TEST_F(AUIManagerTest, ReplacingAPopupKeepsTheQueueWaitingForTheNewOne)
{
    manager->OpenPopup<BlockingPopup>();
    manager->OpenPopup<PlainConfirmPopup>(true);
    manager->OpenPopup<PlainClosablePopup>();
    EXPECT_EQ(manager->activePopup(), closable);
    EXPECT_FALSE(Shown(confirm));
    EXPECT_FALSE(Shown(blocking));

    manager->CloseActivePopup(false);
    EXPECT_EQ(manager->activePopup(), confirm);
}

TEST_F(AUIManagerTest, AClosingPopupShowsTheHiddenCurrentPanelAgain)
{
    manager->OpenPanel<PanelA>();
    manager->OpenPopup<PlainClosablePopup>();
    a->GetObject().SetActive(false);
    closable->Close();
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(manager->activePopup(), nullptr);
}

TEST_F(AUIManagerTest, InformationPopupShowsItsTermsAndBecomesTheActivePopup)
{
    Object* title = engine.CreateObject("Title", &information->GetObject());
    title->AddComponent<Text>();
    information->m_title = title->AddComponent<LocalizedText>();
    InformationPopup& shown =
        manager->OpenInformationPopup("VERSION_MISSMACH_TITLE", "VERSION_MISSMACH_MESSAGE");
    EXPECT_EQ(&shown, information);
    EXPECT_EQ(manager->activePopup(), information);
    EXPECT_EQ(information->m_title->term(), "VERSION_MISSMACH_TITLE");
}

TEST_F(AUIManagerTest, TheBackKeyAndTheBackButtonGoBackUnforced)
{
    Input input(engine);
    PushButton* backButton = nullptr;
    {
        Engine::BuildScope build(engine);
        backButton = Add<PushButton>(b->GetObject(), "Back");
        backButton->delayBeforeClickingAgain = 0.0f;
        b->m_backButton = backButton;
    }
    manager->OpenPanel<PanelA>();
    manager->OpenPanel<PanelB>();
    manager->OpenPanel<PanelC>();

    input.InjectKeyDown(KeyCode::Back);
    engine.Step();
    EXPECT_EQ(manager->currentPanel(), b);

    backButton->OnClick();
    EXPECT_EQ(manager->currentPanel(), a);
}

} // namespace
} // namespace ostrel
