/*
 * Runs the settings popup: it links the authored widgets to the saved data, the backend and the
 * account mirror. Subscriptions are made once on creation and undone on destruction, while each
 * activation refills the fields from the saved state. Text put into a field by code goes in
 * without notification, so that only the player's typing reaches the edit handlers. A changed name
 * goes to the backend, and a changed player id restarts the login behind the loading panel.
 */
#include "screens/campaign/SettingsPopup.h"

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/AUIManager.h"
#include "framework/ApplicationManager.h"
#include "framework/SoundManager.h"
#include "progression/GameAssets.h"
#include "progression/GameDatas.h"
#include "progression/PlayerProfileManager.h"
#include "progression/online/BackendManager.h"
#include "screens/campaign/LoadingPanel.h"
#include "screens/campaign/MainMenuTopCanvas.h"
#include "screens/campaign/MoneyTopCanvas.h"
#include "screens/campaign/PlayerInfoTopCanvas.h"
#include "screens/campaign/VibrateButton.h"

#include <cctype>

namespace ostrel
{

namespace
{

// Code points of UTF-8 text: every byte but the continuation bytes starts one.
int CodePoints(std::string_view text)
{
    int count = 0;
    // A continuation byte has 10 as its top two bits. An accented letter stored as 0xC3 0xA9 thus
    // counts once: 0xC3 is counted and 0xA9 is skipped.
    for (const char byte : text)
        if ((static_cast<unsigned char>(byte) & 0xc0) != 0x80)
            ++count;
    return count;
}

} // namespace

// Length is measured in code points, so three two-byte letters reach the minimum of 3. The refused
// characters are all ASCII, which a byte search cannot mistake for part of a longer UTF-8
// sequence.
bool SettingsPopup::IsSendableName(std::string_view name)
{
    const int length = CodePoints(name);
    return length >= kMinNameLength && length <= kMaxNameLength &&
           name.find_first_of(kRefusedNameCharacters) == std::string_view::npos;
}

bool SettingsPopup::IsSendablePlayerId(std::string_view id)
{
    if (id.empty() || id.size() > static_cast<std::size_t>(kMaxPlayerIdLength))
        return false;
    // The cast matters: isalnum is undefined for negative values other than EOF, and a plain char
    // above 0x7f may be negative.
    for (const char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            return false;
    return true;
}

// Keeps the button next to its token so that OnDestroyed can undo the subscription. A button that
// was not authored is passed over.
void SettingsPopup::Subscribe(const Ref<PushButton>& button, std::function<void()> action)
{
    if (button)
        m_subscriptions.push_back({button, button->onClick.Add(*this, std::move(action))});
}

void SettingsPopup::OnCreated()
{
    AClosablePopup::OnCreated();
    SubscribeFields();
    Subscribe(m_inputNameBtn, [this] { OnClickInput(); });
    Subscribe(m_deleteAccountBtn, [this] { DeleteAccount(); });
    Subscribe(m_reloadAccountBtn, [this] { ReloadAccount(); });
    Subscribe(m_giveFeedbackBtn, [] { ApplicationManager::ShowFeedbackWebPage(); });
    Subscribe(m_editAvatar,
              [this]
              {
                  if (AUIManager* ui = UIManager.Get(); ui && m_avatarSelectionPopup)
                      ui->OpenPopup(*m_avatarSelectionPopup);
              });
    if (m_restorePurchase)
        m_restorePurchase->SetInteractable(false);
    if (m_vibrationBtn)
    {
        m_vibrationToken = m_vibrationBtn->onClick.Add(*this, [this] { OnClickVibration(); });
        // Without saved data the switch shows vibration as on.
        m_vibrationBtn->SetRadialValue(m_datas == nullptr || m_datas->isVibrationActive(), true);
    }
    for (SettingsSoundSliderElement* slider : {m_musicSlider.Get(), m_sfxSlider.Get()})
        if (slider)
            slider->UpdateSliderValue();
    // The bar and the mirror read the name from the same answer, so the event follows it.
    m_nameChangedToken =
        BackendManager::onGetUserDisplayName.Add(*this, [](const std::string&) { onNameChanged.Invoke(); });
    m_avatarToken = AvatarSelectionPopup::onAvatarChanged.Add(*this, [this] { RefreshAvatarIcon(); });
}

void SettingsPopup::SubscribeFields()
{
    if (m_inputNameField)
    {
        // The name is filled in before the handlers are attached and without notification, so
        // showing it does not count as an edit.
        if (const PlayerProfileManager* profile = PlayerProfileManager::Instance())
            m_inputNameField->SetTextWithoutNotify(profile->displayName);
        m_nameEditToken =
            m_inputNameField->onValueChanged.Add(*this, [this](const std::string& text) { EditName(text); });
        m_nameEndToken =
            m_inputNameField->onEndEdit.Add(*this, [this](const std::string& text) { SetName(text); });
    }
    if (m_inputIDField)
        m_idChangedToken = m_inputIDField->onValueChanged.Add(*this, [this](const std::string& value)
                                                              { OnIDInputChanged(value); });
}

// The handlers capture this, and the backend and avatar events are static, so they outlive the
// popup: a handler left behind would be called on a destroyed object. Widgets are tested again
// because a Ref may have become empty since creation. The base class is torn down last.
void SettingsPopup::OnDestroyed()
{
    for (const Subscription& subscription : m_subscriptions)
        if (subscription.button)
            subscription.button->onClick.Remove(subscription.token);
    m_subscriptions.clear();
    if (m_inputNameField)
    {
        m_inputNameField->onValueChanged.Remove(m_nameEditToken);
        m_inputNameField->onEndEdit.Remove(m_nameEndToken);
    }
    if (m_inputIDField)
        m_inputIDField->onValueChanged.Remove(m_idChangedToken);
    if (m_vibrationBtn)
        m_vibrationBtn->onClick.Remove(m_vibrationToken);
    BackendManager::onGetUserDisplayName.Remove(m_nameChangedToken);
    AvatarSelectionPopup::onAvatarChanged.Remove(m_avatarToken);
    AClosablePopup::OnDestroyed();
}

void SettingsPopup::OnActivated()
{
    AClosablePopup::OnActivated();
    RefreshAvatarIcon();
    if (m_inputIDField)
        m_inputIDField->SetTextWithoutNotify(SavedPlayerId());
    if (m_inputNameField)
        m_inputNameField->SetTextWithoutNotify(CurrentName());
    // The id field has just been filled with the saved id, silently, so OnIDInputChanged did not
    // run and the button has to be disabled here.
    if (m_reloadAccountBtn)
        m_reloadAccountBtn->SetInteractable(false);
    ShowNameRefused(false);
    // Passing the current name sends nothing and shows no refusal, since the text equals the
    // current name. What remains is the reset of the text colour to white, in case the popup was
    // left in the middle of an edit.
    SetName(CurrentName());
}

void SettingsPopup::Open()
{
    if (AUIManager* ui = UIManager.Get())
        ui->OpenPopup(*this);
}

std::string SettingsPopup::CurrentName() const
{
    const PlayerProfileManager* profile = PlayerProfileManager::Instance();
    return profile ? profile->displayName : std::string{};
}

std::string SettingsPopup::SavedPlayerId() const
{
    return m_datas ? m_datas->playerID() : std::string{};
}

void SettingsPopup::RefreshAvatarIcon()
{
    if (!m_editAvatarIcon || m_assets == nullptr || m_datas == nullptr)
        return;
    // An avatar id without a picture leaves the icon as it is.
    if (const std::string* avatar = m_assets->GetAvatar(m_datas->avatarID()))
        m_editAvatarIcon->sprite.texture = *avatar;
}

void SettingsPopup::ShowNameRefused(bool shown)
{
    if (m_nameRefusedText)
        m_nameRefusedText->GetObject().SetActive(shown);
}

// Begins an edit with an empty field. The old name is not lost: if the player leaves the field
// empty, SetName puts it back without the refused line.
void SettingsPopup::OnClickInput()
{
    if (!m_inputNameField)
        return;
    ShowNameRefused(false);
    if (EventSystem* events = EventSystem::Current(GetEngine()))
        events->SetSelected(&m_inputNameField->GetObject());
    m_inputNameField->ActivateInputField();
    m_inputNameField->SetTextWithoutNotify("");
    if (Text* text = m_inputNameField->textComponent.Get())
        text->color = m_nameColorOnEdit;
}

// Runs on each change the player types. Writing the capitals back with notification would raise
// onValueChanged again and re-enter this method.
void SettingsPopup::EditName(const std::string& text)
{
    if (m_inputNameField)
        m_inputNameField->SetTextWithoutNotify(ApplicationManager::currentCulture().ToUpper(text));
}

// Three outcomes. A name that cannot be sent, such as AB with two characters, restores the current
// one and shows the refused line, unless the text was empty or already current. A sendable name
// equal to the current one does nothing. Any other name is sent. Each path ends the edit by
// turning the text white.
void SettingsPopup::SetName(const std::string& text)
{
    const std::string current = CurrentName();
    if (!IsSendableName(text))
    {
        ShowNameRefused(!text.empty() && text != current);
        if (m_inputNameField)
            m_inputNameField->SetTextWithoutNotify(current);
    }
    else if (text != current)
    {
        BackendManager::UpdateDisplayName(text);
    }
    if (m_inputNameField)
        if (Text* shown = m_inputNameField->textComponent.Get())
            shown->color = Color::White();
}

void SettingsPopup::OnClickVibration()
{
    if (m_datas == nullptr)
        return;
    // The flip writes to the saved data and returns the new state, so the switch shows what was
    // stored.
    const bool active = VibrateButton::FlipVibration(*m_datas);
    if (m_vibrationBtn)
        m_vibrationBtn->SetRadialValue(active, false);
}

// Only tests for a difference from the saved id. A malformed id can still enable the button, and
// ReloadAccount then ignores the press.
void SettingsPopup::OnIDInputChanged(const std::string& value)
{
    if (m_reloadAccountBtn)
        m_reloadAccountBtn->SetInteractable(value != SavedPlayerId());
}

// The order counts: the id is stored and saved before the login starts, and the old account's
// profile is reset before the backend is initialised with the new id. An unsendable id or absent
// data returns before anything is touched.
void SettingsPopup::ReloadAccount()
{
    const std::string id = m_inputIDField ? m_inputIDField->text() : std::string{};
    if (!IsSendablePlayerId(id) || m_datas == nullptr)
        return;
    m_datas->SetPlayerID(id);
    ApplicationManager::SaveGameDatas();
    // Read before Close, so the steps after it do not depend on the popup's own reference.
    AUIManager* ui = UIManager.Get();
    Close();
    if (ui != nullptr)
    {
        ui->HideTopCanvas<MainMenuTopCanvas>();
        ui->HideTopCanvas<MoneyTopCanvas>();
        ui->HideTopCanvas<PlayerInfoTopCanvas>();
        ui->OpenPanel<LoadingPanel>(true, false);
    }
    if (PlayerProfileManager* profile = PlayerProfileManager::Instance())
        profile->ResetPlayerProfile();
    if (ApplicationManager::isInitialized())
        ApplicationManager::services().BackendInitialise(id);
}

// The answer arrives through a callback, by which time the popup may be gone. The callback
// therefore captures the manager's Ref and the data pointer instead of this. The Ref is tested
// again on arrival; the raw data pointer cannot be, so the saved data must outlive the request.
void SettingsPopup::DeleteAccount()
{
    Ref<AUIManager> ui = UIManager;
    if (ui)
        ui->OpenProcessingPopup(kDeletingMessage);
    GameDatas* datas = m_datas;
    BackendManager::DeleteAccount(
        [ui, datas](bool success)
        {
            // Closed before the result is looked at, so a failed deletion also gives the player
            // the screen back.
            if (ui)
                ui->CloseProcessingPopup();
            if (!success)
                return;
            // The deleted account's id would log the next start into nothing: a new account is
            // made from the device's id instead.
            if (datas != nullptr)
                datas->SetPlayerID("");
            ApplicationManager::Quit();
        });
}

// Flips the master track by the state held in the sound settings; without a sound manager or its
// settings it does nothing.
void SettingsPopup::OnClickSound()
{
    SoundManager* sound = SoundManager::Instance();
    if (sound == nullptr || !sound->settingsInfo)
        return;
    if (sound->settingsInfo->Settings.On(SoundManagerTracks::Master))
        sound->MuteTrack(SoundManagerTracks::Master);
    else
        sound->UnmuteTrack(SoundManagerTracks::Master);
}

} // namespace ostrel
