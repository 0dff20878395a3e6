// UserInfoPopUp: sign-in and nickname. The touch to start runs AutoLogin with the stored sign-in
// kind, or shows the sign-in choice (Google, e-mail account, guest). A new player picks a nickname;
// then five requests fill the player state (ads, quests, attendance, unlocked songs, SSS rewards)
// and, once all five have answered, the setup's `next` hands over to the next scene.
//
// Children (paths from this object, "Login/LoginPopup/UserInfoPopup" in the scene):
//   Background
//   SignIn/Google, SignIn/Email, SignIn/Guest                      the sign-in choice
//   Account/Email, Account/Password (inputs), Account/SaveID (toggle), Account/SignIn, Account/Back
//   NickName/Input, NickName/Check, NickName/Confirm, NickName/Back
#pragma once

#include <string>

#include "chart/bit_flag.h"
#include "engine/core/liveness.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/protocol/packets.h"
#include "online/protocol/protocol_data.h"

namespace engine {
class SignInService;
}  // namespace engine

namespace base {
class PreferenceStore;
}  // namespace base

namespace engine {
class Button;
class GameObject;
class TextInput;
class Toggle;
class UiFocusGroup;
}  // namespace engine

namespace Data {
struct LoginDataResult;
}  // namespace Data

namespace online {

class UserInfoPopUp final : public engine::Component {
public:
    // Bits of flagRecvPK, one per answer the hand-over waits for.
    enum RecvBit { kCheckAds = 0, kQuestInfo = 1, kDailyCheck = 2, kSongList = 3, kSSSRewardList = 4 };

    void AutoLogin();
    void OpenLogin();
    void ReturnLoginButtonList();
    void OnClick_SignInWithGoogle();
    void OnClick_SignInGuest();
    void OnClick_SignInWithZEBGame();
    void ZEBLogin();
    void GuestLogin();
    void GoogleLogin();
    void OnChange_InputNickName(const std::string& text);
    void OnClick_CheckNickName();
    void OnClick_ConfirmNickName();
    void OnChangeToggle(bool saveId);
    void ReceivePK(const Data::RecvPacket& packet);

    Data::LOGIN_TYPE loginType = Data::LOGIN_TYPE::None;
    bool isAutoLogin = false;
    Utility::BitFlag flagRecvPK{5};
    bool handedOver() const { return handedOver_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UserInfoPopUp>&) {}

private:
    // The provider's profile picture into GameMgr.MyPic, polled each frame; a picture that has not come
    // within this long is given up (the game goes on without one).
    static constexpr double kProfilePictureSeconds = 10;
    engine::Routine FetchProfilePicture(engine::SignInService* service);
    // Shows the sign-in buttons (and hides the forms); an automatic sign-in is over then.
    void ShowSignInChoice();
    void Wire();
    void ShowAccountForm(bool shown);
    void ShowNickNameForm(bool shown);
    void OnSignedIn(const Data::LoginDataResult& result);
    void OnLoginNextStep();
    void NextScene();
    void OnError(const Data::RecvPacket& packet);
    void SendPK(Data::PROTOCOLDATA kind, const std::string& endpoint, const std::string& body);
    void SendGuestSignUp();
    void SendGuestLogin(const std::string& guestId);
    bool NicknameLocalCheck(const std::string& nick);
    void SetConfirmEnabled(bool enabled);
    void WipePendingPassword();
    base::PreferenceStore* Store() const;
    engine::GameObject* Child(const char* path) const;

    engine::GameObject* background_ = nullptr;
    engine::GameObject* signIn_ = nullptr;
    engine::GameObject* account_ = nullptr;
    engine::GameObject* nickName_ = nullptr;
    engine::TextInput* email_ = nullptr;
    engine::TextInput* password_ = nullptr;
    engine::Toggle* saveId_ = nullptr;
    engine::TextInput* nickInput_ = nullptr;
    engine::Button* nickConfirm_ = nullptr;
    // Held from the sign-in request to its answer only when save-id is on, to be stored on success.
    std::string pendingPassword_;
    bool handedOver_ = false;
    engine::Liveness liveness_;
};

}  // namespace online
