/*
 * Builds the settings popup and the avatar picker it opens, and stores each widget in the field
 * that SettingsPopup or AvatarSelectionPopup reads. Small helpers make the repeated pieces, namely
 * text fields, labels, the switch and the volume rows, and return references to components living
 * on the created objects. The picker is built first because the settings popup needs a reference
 * to it. Click behaviour is not attached here: the settings popup subscribes to its own widgets
 * when it is created.
 */
#include "screens/campaign/SettingsPopupBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "framework/AUIManager.h"
#include "framework/ClickSoundSlider.h"
#include "framework/PushButton.h"
#include "framework/UiBuilder.h"
#include "progression/GameAssets.h"
#include "screens/campaign/AvatarSelectionPopup.h"
#include "screens/campaign/SettingsPopup.h"
#include "screens/campaign/SettingsRadialElement.h"
#include "screens/campaign/SettingsSoundSliderElement.h"

#include <cstddef>
#include <string>

namespace ostrel
{

namespace
{

// Positions below are offsets from the frame's middle, so widgets have to stay within 250 units
// sideways and 430 up or down.
constexpr Vec2 kSettingsSize{500.0f, 860.0f};
constexpr float kTitleY = 385.0f;
constexpr Vec2 kAvatarSize{90.0f, 90.0f};
constexpr Vec2 kAvatarPosition{-180.0f, 290.0f};
constexpr Vec2 kFieldSize{240.0f, 50.0f};
// The name line is packed tightly around the avatar and the edit button: the avatar covers x from
// -225 to -135, the field -100 to 140 and the button 150 to 240. Widening one means moving its
// neighbours.
constexpr Vec2 kNameFieldPosition{20.0f, 290.0f};
constexpr Vec2 kSmallButtonSize{90.0f, 50.0f};
constexpr Vec2 kEditPosition{195.0f, 290.0f};
constexpr Vec2 kRefusedPosition{40.0f, 232.0f};
constexpr Vec2 kRefusedSize{400.0f, 44.0f};
constexpr float kLabelX = -150.0f;
constexpr Vec2 kLabelSize{170.0f, 40.0f};
constexpr float kVibrationY = 160.0f;
constexpr float kMusicY = 70.0f;
constexpr float kSfxY = -20.0f;
constexpr Vec2 kSwitchSize{120.0f, 50.0f};
// Three units smaller than the switch at the top and at the bottom: (50 - 44) / 2.
constexpr Vec2 kDotSize{44.0f, 44.0f};
constexpr float kSwitchX = 120.0f;
constexpr Vec2 kMuteSize{50.0f, 50.0f};
// On a volume row the label covers x from -235 to -65, the mute icon -65 to -15 and the slider 10
// to 230. Label and icon touch, so neither can grow without moving the other.
constexpr float kMuteX = -40.0f;
constexpr Vec2 kSliderSize{220.0f, 16.0f};
constexpr Vec2 kHandleSize{30.0f, 40.0f};
constexpr float kSliderX = 120.0f;
constexpr float kIdLabelY = -100.0f;
constexpr float kIdY = -150.0f;
constexpr Vec2 kIdFieldSize{330.0f, 50.0f};
// The id field covers x from -220 to 110 and the reload button 130 to 220.
constexpr float kIdFieldX = -55.0f;
constexpr float kReloadX = 175.0f;
constexpr float kFooterY = -250.0f;
constexpr float kFooterX = 115.0f;
constexpr float kDeleteY = -350.0f;
constexpr UiTheme::TextStyle kFieldStyle{22, UiTheme::kText};
// A player id is 32 hexadecimal digits.
constexpr UiTheme::TextStyle kIdStyle{14, UiTheme::kText};
constexpr UiTheme::TextStyle kLabelStyle{22, UiTheme::kText};
constexpr UiTheme::TextStyle kRefusedStyle{16, Color::FromRgb(0xFF8A80)};
constexpr Color kFieldBack = Color::FromRgb(0x151A26);
constexpr Color kNameColorOnEdit = UiTheme::kBarFill;
constexpr Color kSwitchOn = Color::FromRgb(0x3FA34D);
constexpr Color kSwitchOff = Color::FromRgb(0x6A6F7F);
constexpr Color kDeleteColor = Color::FromRgb(0x9A2F2F);
// Placeholder discs painted with the name's initials.
constexpr const char* kMutedIcon = "hero/Muted";
constexpr const char* kAudibleIcon = "hero/Sound";

constexpr Vec2 kAvatarPopupSize{460.0f, 420.0f};
constexpr Vec2 kAvatarButtonSize{90.0f, 90.0f};
// Four 90-unit pictures at this step take 3 x 105 + 90 = 405 units of the 460-unit popup.
constexpr float kAvatarStep = 105.0f;
constexpr int kAvatarsPerRow = 4;
constexpr float kAvatarFirstRowY = 60.0f;

// Dereferences without a test, so the component's object must carry a RectTransform.
RectTransform& Rect(Component& component)
{
    return *component.GetObject().GetComponent<RectTransform>();
}

// The background image's object is the field itself, and the text is a child of the same size.
// InputField does its work on that text through textComponent, which SettingsPopup also uses to
// recolour the name.
InputField& AddField(Object& parent, const std::string& name, Vec2 size, Vec2 position,
                     UiTheme::TextStyle style = kFieldStyle)
{
    UiImage& back = UiBuilder::AddImage(parent, name, size, position, kFieldBack);
    back.sprite.texture = "ui/rounded";
    back.type = UiImage::Type::Sliced;
    auto* field = back.GetObject().AddComponent<InputField>();
    Text& text = UiBuilder::AddText(back.GetObject(), "Text", "", style, {}, size);
    // Presses on the text fall through to the background, where the InputField sits.
    text.raycastTarget = false;
    field->textComponent = &text;
    return *field;
}

PushButton& AddSmallButton(Object& parent, const std::string& name, const char* term, Vec2 position)
{
    PushButton& button = UiBuilder::AddButton(parent, name, term, position);
    Rect(button).sizeDelta = kSmallButtonSize;
    return button;
}

void AddLabel(Object& parent, const std::string& name, const char* term, float y)
{
    LocalizedText& label =
        UiBuilder::AddLocalizedText(parent, name, term, kLabelStyle, {kLabelX, y}, kLabelSize);
    // Left alignment in boxes of equal width makes all labels start at the same x, whatever the
    // length of the translated text.
    label.GetObject().GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
}

// Starts in the off colour with its dot in the middle; SettingsPopup::OnCreated sets the real
// state through SetRadialValue. The whole background is the button, so the dot must not catch
// presses.
SettingsRadialElement& AddSwitch(Object& parent, const std::string& name, float y)
{
    UiImage& back = UiBuilder::AddImage(parent, name, kSwitchSize, {kSwitchX, y}, kSwitchOff);
    back.sprite.texture = "ui/rounded";
    back.type = UiImage::Type::Sliced;
    UiImage& dot = UiBuilder::AddImage(back.GetObject(), "Dot", kDotSize, {}, Color::White());
    dot.sprite.texture = "ui/rounded";
    dot.type = UiImage::Type::Sliced;
    dot.raycastTarget = false;
    auto* element = back.GetObject().AddComponent<SettingsRadialElement>();
    element->m_DotRectTfm = &Rect(dot);
    element->m_radialBackColorImg = &back;
    element->m_onColor = kSwitchOn;
    element->m_offColor = kSwitchOff;
    element->m_pushButton = back.GetObject().AddComponent<PushButton>();
    return *element;
}

// One row for one sound track: label, mute icon and slider. The name is a prefix: Music gives
// MusicLabel, MusicMute and MusicSlider.
SettingsSoundSliderElement& AddVolume(Object& parent, const std::string& name, const char* term,
                                      SoundManagerTracks track, float y)
{
    AddLabel(parent, name + "Label", term, y);
    UiImage& icon = UiBuilder::AddImage(parent, name + "Mute", kMuteSize, {kMuteX, y}, Color::White());
    icon.preserveAspect = true;
    UiImage& trackImage =
        UiBuilder::AddImage(parent, name + "Slider", kSliderSize, {kSliderX, y}, UiTheme::kBarTrack);
    UiImage& fill = UiBuilder::AddImage(trackImage.GetObject(), "Fill", kSliderSize, {}, UiTheme::kBarFill);
    fill.raycastTarget = false;
    RectTransform& fillRect = Rect(fill);
    // Pins the fill to the track's left edge and stretches it over the full height. The size given
    // to AddImage is then cleared, so the fill starts with no width and the slider controls it
    // through fillRect.
    fillRect.anchorMin = {0.0f, 0.0f};
    fillRect.anchorMax = {0.0f, 1.0f};
    fillRect.sizeDelta = {0.0f, 0.0f};
    UiImage& handle = UiBuilder::AddImage(trackImage.GetObject(), "Handle", kHandleSize, {}, Color::White());
    handle.sprite.texture = "ui/rounded";
    handle.type = UiImage::Type::Sliced;
    handle.raycastTarget = false;
    RectTransform& handleRect = Rect(handle);
    // Both anchors sit at one point, the middle of the left edge, so the handle keeps its own size
    // of 30 by 40 instead of stretching with the track.
    handleRect.anchorMin = {0.0f, 0.5f};
    handleRect.anchorMax = {0.0f, 0.5f};
    // The slider and the element that ties it to the sound track share the track image's object,
    // while the mute button goes on the icon.
    auto* slider = trackImage.GetObject().AddComponent<ClickSoundSlider>();
    slider->fillRect = &fillRect;
    slider->handleRect = &handleRect;
    auto* element = trackImage.GetObject().AddComponent<SettingsSoundSliderElement>();
    element->m_track = track;
    element->m_slider = slider;
    element->m_icon = &icon;
    // Order matters: the muted picture comes first and the audible one second, matching the off-on
    // order of the array.
    element->m_offOnSpriteArray = {kMutedIcon, kAudibleIcon};
    element->pushButton = icon.GetObject().AddComponent<PushButton>();
    return *element;
}

void AddNameLine(SettingsPopup& popup)
{
    Object& frame = popup.GetObject();
    UiImage& avatar = UiBuilder::AddImage(frame, "EditAvatar", kAvatarSize, kAvatarPosition, Color::White());
    avatar.preserveAspect = true;
    popup.m_editAvatarIcon = &avatar;
    // The button goes on the picture's own object, so pressing the avatar opens the picker while
    // RefreshAvatarIcon changes the same image.
    popup.m_editAvatar = avatar.GetObject().AddComponent<PushButton>();
    popup.m_inputNameField = &AddField(frame, "NameField", kFieldSize, kNameFieldPosition);
    // Worn by the text from the press on the edit button until SetName turns it white again.
    popup.m_nameColorOnEdit = kNameColorOnEdit;
    popup.m_inputNameBtn = &AddSmallButton(frame, "EditName", "SETTINGS_EDIT", kEditPosition);
    LocalizedText& refused = UiBuilder::AddLocalizedText(
        frame, "NameRefused", SettingsPopup::kNameRefusedTerm, kRefusedStyle, kRefusedPosition, kRefusedSize);
    // Hidden until SettingsPopup::ShowNameRefused turns it on.
    refused.GetObject().SetActive(false);
    popup.m_nameRefusedText = &refused;
}

void AddAccountLines(SettingsPopup& popup)
{
    Object& frame = popup.GetObject();
    AddLabel(frame, "PlayerIdLabel", "SETTINGS_PLAYER_ID", kIdLabelY);
    InputField& id = AddField(frame, "PlayerIdField", kIdFieldSize, {kIdFieldX, kIdY}, kIdStyle);
    // The field's content type and limit follow the rule of IsSendablePlayerId, so typing is held
    // to ids that can be sent. An empty field is still possible, which ReloadAccount checks for
    // itself.
    id.contentType = InputField::ContentType::Alphanumeric;
    id.characterLimit = SettingsPopup::kMaxPlayerIdLength;
    popup.m_inputIDField = &id;
    popup.m_reloadAccountBtn = &AddSmallButton(frame, "ReloadAccount", "SETTINGS_RELOAD", {kReloadX, kIdY});
    popup.m_giveFeedbackBtn =
        &UiBuilder::AddButton(frame, "Feedback", "SETTINGS_FEEDBACK", {-kFooterX, kFooterY});
    popup.m_restorePurchase =
        &UiBuilder::AddButton(frame, "RestorePurchases", "SETTINGS_RESTORE", {kFooterX, kFooterY});
    PushButton& remove =
        UiBuilder::AddButton(frame, "DeleteAccount", "SETTINGS_DELETE", {-kFooterX, kDeleteY});
    // Tints the button's background to set this action apart from the others in the footer.
    remove.GetObject().GetComponent<UiImage>()->color = kDeleteColor;
    popup.m_deleteAccountBtn = &remove;
    popup.m_closeButton = &UiBuilder::AddButton(frame, "CloseSettings", "CLOSE", {kFooterX, kDeleteY});
}

// Makes one picture button for each entry of assets.avatars(), wrapping into as many rows as
// needed. With an empty list the popup has only its title and close button.
AvatarSelectionPopup& BuildAvatars(Object& canvas, const GameAssets& assets, GameDatas& datas)
{
    UiBuilder::PopupFrame frame = UiBuilder::AddPopupFrame(canvas, "AvatarSelectionPopup", "AVATAR_TITLE");
    Rect(*frame.object.GetComponent<UiImage>()).sizeDelta = kAvatarPopupSize;
    auto* popup = frame.object.AddComponent<AvatarSelectionPopup>();
    popup->m_datas = &datas;
    RectTransform& layout = UiFactory::CreateNode(frame.object, "Avatars", kAvatarPopupSize);
    popup->m_avatarLayoutRectTFM = &layout;
    const std::vector<std::string>& avatars = assets.avatars();
    const float rowWidth = kAvatarStep * static_cast<float>(kAvatarsPerRow - 1);
    // Index 5 gives column 5 % 4 = 1 and row 5 / 4 = 1, so x = 105 - 315 / 2 = -52.5 and y = 60 -
    // 105 = -45. Subtracting half of rowWidth centres a full row; a shorter last row stays aligned
    // to the left column.
    for (std::size_t index = 0; index < avatars.size(); ++index)
    {
        const auto column = static_cast<float>(index % kAvatarsPerRow);
        const auto row = static_cast<float>(index / kAvatarsPerRow);
        UiImage& picture = UiBuilder::AddImage(
            layout.GetObject(), "Avatar" + std::to_string(index), kAvatarButtonSize,
            {column * kAvatarStep - rowWidth / 2.0f, kAvatarFirstRowY - row * kAvatarStep}, Color::White());
        picture.sprite.texture = avatars[index];
        picture.preserveAspect = true;
        // Appended in loop order, so a button's place in the list equals its avatar's index in the
        // assets.
        popup->m_listAvatarBtn.emplace_back(picture.GetObject().AddComponent<PushButton>());
    }
    popup->m_closeModalButton =
        &UiBuilder::AddButton(frame.object, "CloseAvatars", "CLOSE", {0.0f, UiTheme::kPopupFooterY - 20.0f});
    return *popup;
}

} // namespace

// The popups keep plain pointers to the data and the assets, so both must outlive what is built
// here. The result refers to the two popups and does not own them.
SettingsPopupBuilder::Built SettingsPopupBuilder::Build(Object& canvas, const GameAssets& assets,
                                                        GameDatas& datas)
{
    AvatarSelectionPopup& avatars = BuildAvatars(canvas, assets, datas);
    UiBuilder::PopupFrame frame = UiBuilder::AddPopupFrame(canvas, "SettingsPopup", "SETTINGS_TITLE");
    Rect(*frame.object.GetComponent<UiImage>()).sizeDelta = kSettingsSize;
    Rect(frame.title).anchoredPosition = {0.0f, kTitleY};
    auto* popup = frame.object.AddComponent<SettingsPopup>();
    // SettingsPopup::OnCreated reads the data and subscribes to the widgets, so this field and all
    // those filled below must be in place before it runs; a widget still unset then would get no
    // handler.
    popup->m_datas = &datas;
    popup->m_assets = &assets;
    popup->m_avatarSelectionPopup = &avatars;
    AddNameLine(*popup);
    AddLabel(frame.object, "VibrationLabel", "SETTINGS_VIBRATION", kVibrationY);
    popup->m_vibrationBtn = &AddSwitch(frame.object, "Vibration", kVibrationY);
    popup->m_musicSlider =
        &AddVolume(frame.object, "Music", "SETTINGS_MUSIC", SoundManagerTracks::Music, kMusicY);
    popup->m_sfxSlider = &AddVolume(frame.object, "Sfx", "SETTINGS_SFX", SoundManagerTracks::Sfx, kSfxY);
    AddAccountLines(*popup);
    return {*popup, avatars};
}

} // namespace ostrel
