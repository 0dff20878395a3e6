// The simulated player's steps.
#include "load_player.h"

#include "honest_result.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"

namespace load {
namespace {

using Data::PROTOCOLDATA;

// Sign-in steps are tried this often before the player gives up.
constexpr int kSetupAttempts = 3;

}  // namespace

// Each player of a run gets its own seed: with seed 1, player 3 starts from 7922. Runs with
// neighbouring seeds share streams only from player index 7919 on. The plan and options are held
// by reference and must outlive the player, while the free charts are copied because the list
// grows with the songs won.
LoadPlayer::LoadPlayer(int index, const LoadPlan& plan, const LoadOptions& options)
    : plan_(plan), options_(options), random_(options.seed * 7919u + static_cast<unsigned>(index)), playable_(plan.freeCharts) {}

// Nine random characters follow the L. Nothing here checks that the name is unused, but a refused
// one is replaced, because Next draws a new name on each attempt.
std::string LoadPlayer::NewNickname() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = "L";
    std::uniform_int_distribution<int> letter(0, 35);
    while (name.size() < 10) name += kLetters[letter(random_)];
    return name;
}

// The reference points into playable_, which Take may reallocate, so the caller copies the chart.
const Chart& LoadPlayer::PickChart() {
    return playable_[std::uniform_int_distribution<std::size_t>(0, playable_.size() - 1)(random_)];
}

// Builds the request for the current step without advancing it; only OnAnswer and Finish change
// the step. A failed sign-in step is therefore repeated by simply calling this again. Each request
// needs its answer handed back before the next call, otherwise the same step is sent twice.
std::optional<PlayerRequest> LoadPlayer::Next() {
    switch (step_) {
        case Step::SignUp:
            return PlayerRequest{"sign_up_guest.php",
                                 Data::MakePacket(PROTOCOLDATA::SIGNUP, {}, Data::SignUpData{"", "", 1, "load-device", ""}),
                                 true};
        case Step::Nickname:
            return PlayerRequest{"sign_up_nickname.php",
                                 Data::MakePacket(PROTOCOLDATA::SET_NICKNAME, identity_, Data::NickName{number_, NewNickname()}),
                                 true};
        case Step::PlayStart:
            // Kept in the member so that the result sent by PlayEnd is for the chart announced
            // here.
            chart_ = PickChart();
            return PlayerRequest{"play_start.php",
                                 Data::MakePacket(PROTOCOLDATA::PLAY_START, identity_,
                                                  Data::SendPlayStart{chart_.song, chart_.level, chart_.type, 0, 0, 0})};
        case Step::PlayEnd:
            return PlayerRequest{"save_game_result.php",
                                 Data::MakePacket(PROTOCOLDATA::PLAY_END, identity_, HonestResult(chart_, random_))};
        // Between sets unlocking_ before it chooses this step, so the pointer is never null here.
        case Step::Unlock:
            return PlayerRequest{"set_player_songlist.php",
                                 Data::MakePacket(PROTOCOLDATA::SET_PLAYER_SONGLIST, identity_,
                                                  Data::SendBestScore{number_, unlocking_->id})};
        case Step::Buy: {
            // Repeats the test Between made before choosing this step. The goods have not changed
            // since, so at least one row passes and size - 1 below cannot wrap.
            std::vector<const server::ShopRow*> rows;
            for (const auto* row : plan_.shop)
                if (goods_[static_cast<std::size_t>(GoodsIndex(row->payType))] >= row->payValue) rows.push_back(row);
            const auto* row = rows[std::uniform_int_distribution<std::size_t>(0, rows.size() - 1)(random_)];
            return PlayerRequest{"buy_shop.php", Data::MakePacket(PROTOCOLDATA::BUY_SHOP, identity_, Data::SendBuyShop{row->id})};
        }
        case Step::QuestInfo:
            return PlayerRequest{"player_quest_info.php",
                                 Data::MakePacket(PROTOCOLDATA::PLAYER_QUEST_INFO, identity_, Data::GameIDNumberRequest{number_})};
        // The claim stays at the front of the queue until its answer arrives, and OnAnswer then
        // removes it.
        case Step::Claim:
            return PlayerRequest{"complete_quest.php",
                                 Data::MakePacket(PROTOCOLDATA::COMPLETE_QUEST, identity_, claims_.front())};
        case Step::Done:
            break;
    }
    return std::nullopt;
}

// Books one reward or payment: goods types add the signed value to their slot, so type 4 with 50
// adds 50 to slot 2. Type 3 takes sub as a song id and ignores the value; the set insertion makes
// sure a song granted twice adds its charts once. Other types, such as the 0 of a reward slot,
// change nothing.
void LoadPlayer::Take(int rewardType, const std::string& sub, int value) {
    if (const int goods = GoodsIndex(rewardType); goods >= 0) goods_[static_cast<std::size_t>(goods)] += value;
    if (rewardType == 3 && owned_.insert(sub).second) {
        const auto charts = plan_.charts.find(sub);
        if (charts != plan_.charts.end()) playable_.insert(playable_.end(), charts->second.begin(), charts->second.end());
    }
}

void LoadPlayer::Between() {
    // Checked before the roll, so the last play is not followed by an unlock, purchase or quest
    // check.
    if (options_.plays > 0 && plays_ >= options_.plays) {
        step_ = Step::Done;
        return;
    }
    step_ = Step::PlayStart;
    // One roll is cut into adjacent bands: with the default shares, below 0.05 is an unlock, below
    // 0.10 a purchase, below 0.15 a quest check, and the rest goes straight to the next play. When
    // nothing is affordable the step stays PlayStart, so real unlocks and purchases can be rarer
    // than their shares.
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < options_.unlockShare) {
        std::vector<const server::SongRow*> songs;
        for (const auto* song : plan_.unlockable)
            if (!owned_.contains(song->id) && goods_[static_cast<std::size_t>(GoodsIndex(song->lockType))] >= song->lockValue)
                songs.push_back(song);
        if (!songs.empty()) {
            unlocking_ = songs[std::uniform_int_distribution<std::size_t>(0, songs.size() - 1)(random_)];
            step_ = Step::Unlock;
        }
    } else if (roll < options_.unlockShare + options_.buyShare) {
        // Only finds out whether some row is affordable; Next picks the row.
        for (const auto* row : plan_.shop)
            if (goods_[static_cast<std::size_t>(GoodsIndex(row->payType))] >= row->payValue) step_ = Step::Buy;
    } else if (roll < options_.unlockShare + options_.buyShare + options_.questShare) {
        step_ = Step::QuestInfo;
    }
}

void LoadPlayer::OnAnswer(const std::optional<Data::RecvPacket>& answer) {
    // An answer still in flight when Finish was called must not bring the player back to life.
    if (step_ == Step::Done) return;
    const bool failed = !answer || answer->eDType == PROTOCOLDATA::ERROR;
    if (failed) {
        if (step_ == Step::SignUp || step_ == Step::Nickname) {
            // The first two failures leave the step as it is, so it is tried again; the third ends
            // the player. A successful sign-up resets the count, giving the nickname its own three
            // attempts.
            if (++failures_ >= kSetupAttempts) step_ = Step::Done;
        } else {
            // The remaining claims are dropped, since QuestInfo appends to this queue and would
            // otherwise mix old claims with new ones. A play that failed at either end is not
            // counted and starts over with a fresh chart.
            claims_.clear();
            step_ = Step::PlayStart;
        }
        return;
    }
    const std::string& text = answer->strJson;
    switch (step_) {
        case Step::SignUp: {
            const auto result = engine::ReadRecord<Data::LoginDataResult>(text).value_or(Data::LoginDataResult{});
            // Every later envelope carries this identity, while number_ goes into the bodies that
            // ask for it.
            identity_ = {static_cast<Data::LOGIN_TYPE>(result.LType), result.GameID, result.SessionKey};
            number_ = result.GameID_Number;
            goods_ = {result.GoldShoes, result.Shoes, result.RainbowShoes, result.PP};
            failures_ = 0;
            step_ = Step::Nickname;
            break;
        }
        case Step::Nickname:
            step_ = Step::PlayStart;
            break;
        case Step::PlayStart:
            step_ = Step::PlayEnd;
            break;
        case Step::PlayEnd: {
            const auto result = engine::ReadRecord<Data::ReceiveResult>(text).value_or(Data::ReceiveResult{});
            ++plays_;
            // The answer carries the goods totals after every grant of the play.
            goods_ = {result.GoldShoes, result.Shoes, result.RainbowShoes, result.PP};
            // Only a dropped song is taken, because dropped goods are already in the totals above
            // and would count twice.
            if (result.Drop1MainType == 3) Take(3, result.Drop1SubType, result.Drop1Value);
            Between();
            break;
        }
        case Step::Unlock: {
            const auto result = engine::ReadRecord<Data::UnLockSongIndex>(text).value_or(Data::UnLockSongIndex{});
            Take(result.MainType, "", result.Value);
            // Marks the song as owned, so Between no longer offers it, and makes its charts
            // playable.
            Take(3, result.SongIndex, 1);
            step_ = Step::PlayStart;
            break;
        }
        case Step::Buy: {
            const auto result = engine::ReadRecord<Data::ReceiveBuyShop>(text).value_or(Data::ReceiveBuyShop{});
            Take(result.pay_type, "", result.pay_value);
            Take(result.reward_main_type1, result.reward_sub_type1, result.reward_value1);
            Take(result.reward_main_type2, result.reward_sub_type2, result.reward_value2);
            step_ = Step::PlayStart;
            break;
        }
        case Step::QuestInfo: {
            const auto info = engine::ReadRecord<Data::PlayerQuestInfo>(text).value_or(Data::PlayerQuestInfo{});
            // A family whose progress has reached its current quest's target can be claimed once.
            auto consider = [this](int kind, int family, int quest, int amount) {
                const auto row = plan_.quests.find(quest);
                // With a target of 10, an amount of 10 is claimed and 9 is not. Negative amounts
                // and quest ids absent from the tables are passed over.
                if (amount >= 0 && row != plan_.quests.end() && amount >= row->second->value)
                    claims_.push_back({kind, family, quest});
            };
            // Daily and weekly families are numbered by position from 1, so entry 0 is family 1.
            // The shorter of the parallel lists sets the bound.
            for (std::size_t i = 0; i < info.nDeailyQuestIndex.size() && i < info.nDeailyQuestAmount.size(); ++i)
                consider(0, static_cast<int>(i) + 1, info.nDeailyQuestIndex[i], info.nDeailyQuestAmount[i]);
            for (std::size_t i = 0; i < info.nWkeelyQuestIndex.size() && i < info.nWkeelyQuestAmount.size(); ++i)
                consider(1, static_cast<int>(i) + 1, info.nWkeelyQuestIndex[i], info.nWkeelyQuestAmount[i]);
            // Global entries carry their own family number, so three lists must be long enough.
            for (std::size_t i = 0; i < info.nGlobalQuestFamily.size() && i < info.nGlobalQuestIndex.size() &&
                                    i < info.nGlobalQuestAmount.size();
                 ++i)
                consider(2, info.nGlobalQuestFamily[i], info.nGlobalQuestIndex[i], info.nGlobalQuestAmount[i]);
            step_ = claims_.empty() ? Step::PlayStart : Step::Claim;
            break;
        }
        case Step::Claim: {
            const auto result = engine::ReadRecord<Data::ReceiveQuestReward>(text).value_or(Data::ReceiveQuestReward{});
            Take(result.RMainType, result.RSubType, result.Value);
            claims_.pop_front();
            // Claims go out one per answer until the queue is empty, and then play resumes without
            // a new roll.
            step_ = claims_.empty() ? Step::PlayStart : Step::Claim;
            break;
        }
        case Step::Done:
            break;
    }
}

}  // namespace load
