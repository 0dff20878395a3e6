// Feeds arbitrary bytes to everything the server reads from a request before any rule runs: the
// envelope, every body record (from the envelope's strJson and from the raw bytes), the nickname
// rules and the content-name check. None of them may crash, hang or throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "online/protocol/signed_token.h"
#include "server/http/content_path.h"
#include "server/service/nickname_rules.h"

namespace {

template <class... Records>
void ReadAll(const std::string& text) {
    ((void)engine::ReadRecord<Records>(text), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16 * 1024) return 0;  // the server refuses larger bodies unread
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAll<Data::GameIDNumberRequest, Data::SendBestScore, Data::LogInData, Data::SignUpData, Data::NickName,
            Data::ReceiveEventData, Data::SendPlayStart, Data::SendResult, Data::CheckCouponRequest, Data::SendQuestReward,
            Data::SendBuyShop>(text);
    if (const auto packet = Data::ReadSendPacket(text)) {
        ReadAll<Data::LogInData, Data::SignUpData, Data::NickName, Data::SendResult>(packet->strJson);
        (void)server::CheckNicknameRules(packet->strJson, {});
        (void)Data::VerifyIdentityToken(packet->Key, "fuzz-key", 0);
    }
    (void)server::SafeContentName(text);
    (void)server::NicknameKey(text);
    return 0;
}
