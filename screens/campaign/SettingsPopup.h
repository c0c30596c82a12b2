// The settings popup, opened from the player-info bar: the display name, the avatar, vibration,
// the music and sound-effect volumes, the feedback page, deleting the account, and reloading
// another account by its player id (the account's transfer code) through the loading screen.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UiImage.h"
#include "framework/AClosablePopup.h"
#include "framework/PushButton.h"
#include "screens/campaign/ASettingsPopup.h"
#include "screens/campaign/AvatarSelectionPopup.h"
#include "screens/campaign/SettingsRadialElement.h"
#include "screens/campaign/SettingsSoundSliderElement.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel
{

class GameAssets;
class GameDatas;

class SettingsPopup : public AClosablePopup, public ASettingsPopup
{
public:
    static constexpr const char* kNameRefusedTerm = "SETTINGS_NAME_REFUSED";
    static constexpr const char* kDeletingMessage = "Deleting Account";
    // Display names: 3 to 24 characters (code points), none of the characters below.
    static constexpr int kMinNameLength = 3;
    static constexpr int kMaxNameLength = 24;
    static constexpr std::string_view kRefusedNameCharacters = "\"'\\<>";
    // Player ids as the backend hands them out: letters and digits, at most this many.
    static constexpr int kMaxPlayerIdLength = 64;

    // Raised when the backend answers a name change, once the account mirror holds the new name.
    static inline Event<> onNameChanged;

    // Authored.
    Ref<PushButton> m_inputNameBtn;
    Ref<InputField> m_inputNameField;
    Ref<InputField> m_inputIDField;
    Color m_nameColorOnEdit = Color::White();
    Ref<SettingsRadialElement> m_vibrationBtn;
    Ref<SettingsSoundSliderElement> m_musicSlider;
    Ref<SettingsSoundSliderElement> m_sfxSlider;
    Ref<PushButton> m_deleteAccountBtn;
    Ref<PushButton> m_reloadAccountBtn;
    Ref<PushButton> m_restorePurchase;
    Ref<PushButton> m_editAvatar;
    Ref<UiImage> m_editAvatarIcon;
    Ref<PushButton> m_giveFeedbackBtn;
    Ref<AvatarSelectionPopup> m_avatarSelectionPopup;
    // The line shown under the name when a typed name cannot be sent.
    Ref<LocalizedText> m_nameRefusedText;
    // The saved preferences and the avatar pictures; not owned, each must outlive the popup.
    GameDatas* m_datas = nullptr;
    const GameAssets* m_assets = nullptr;

    // Shows the popup through its UI manager (closing the one shown, never queued).
    void Open() override;

    // Whether `name` may be sent as a display name (length and characters).
    static bool IsSendableName(std::string_view name);
    // Whether `id` may be sent as a login id: 1 to kMaxPlayerIdLength ASCII letters and digits.
    static bool IsSendablePlayerId(std::string_view id);

    void OnClickInput();
    // Shows the typed text in capitals.
    void EditName(const std::string& text);
    // Sends a sendable name that differs from the current one; otherwise the current name comes
    // back (with the refused line for a name that cannot be sent).
    void SetName(const std::string& text);
    void OnClickVibration();
    void OnIDInputChanged(const std::string& value);
    // Logs in to the account of the id field through the loading screen; an id that cannot be
    // sent is ignored.
    void ReloadAccount();
    // Deletes the account on the backend; on success the saved login id is forgotten and the
    // game quits, on failure nothing changes.
    void DeleteAccount();
    void OnClickSound();

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnActivated() override;

private:
    struct Subscription
    {
        Ref<PushButton> button;
        EventToken token = 0;
    };
    void Subscribe(const Ref<PushButton>& button, std::function<void()> action);
    void SubscribeFields();
    void RefreshAvatarIcon();
    void ShowNameRefused(bool shown);
    std::string CurrentName() const;
    std::string SavedPlayerId() const;

    std::vector<Subscription> m_subscriptions;
    EventToken m_nameChangedToken = 0;
    EventToken m_nameEditToken = 0;
    EventToken m_nameEndToken = 0;
    EventToken m_idChangedToken = 0;
    EventToken m_vibrationToken = 0;
    EventToken m_avatarToken = 0;
};

} // namespace ostrel
