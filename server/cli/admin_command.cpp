// "admin": operator changes to the store. Passwords are read from standard input, never from the
// command line (which other users can see); a player's game id is never printed (it is a credential).
#include <iostream>
#include <string>

#include "server/cli/commands.h"
#include "server/service/account_service.h"
#include "server/service/dates.h"
#include "server/service/random_tokens.h"
#include "server/service/version_service.h"
#include "server/store/open_store.h"

namespace server::cli {
namespace {

// Carries out one operator command against the store and ends with exit code 0 on success or 2 on
// failure. Admin opens the store, builds a server context on it and passes that context and the
// parsed words to an AdminTask, whose methods do the work of the single commands. They check the
// options they need, then read or change the store, directly or through CreateAccount and
// CheckVersion. Results such as coupon codes or a token go to standard output and failure messages
// to standard error, so the output can be piped.
constexpr const char* kHelp =
    "rhythm-server admin --store sqlite:PATH|postgresql://... [--config FILE] WHAT ...\n"
    "  version show\n"
    "  version set [--version N] [--cdn URL] [--cdn-index N] [--alpha 0|1]\n"
    "  maintenance on [--start HH:mm --end HH:mm]      (times in UTC+9)\n"
    "  maintenance off\n"
    "  coupon create --reward-type K --reward-value V [--reward-sub S] [--days N] [--max N] [--count N]\n"
    "  event add --type 0|2|3 --reward-type K --reward-value V [--days N] [--login-type L] [--param N]\n"
    "  event list\n"
    "  account create --email E [--country C]          (password on standard input)\n"
    "  account disable --email E | account enable --email E\n"
    "  player show --id N\n"
    "  google-token --sub ID [--email E] [--minutes N] (a sign-in stand-in id token, for development)\n";

int Fail(const std::string& message) {
    std::cerr << "rhythm-server admin: " << message << '\n';
    return 2;
}

struct AdminTask {
    const Arguments& args;
    ServerContext& ctx;

    // Gives nothing both when the option is absent and when its text is not a whole number from
    // low to high. Callers test for that when the option is required; elsewhere value_or turns
    // both cases into the default, so --days 0, below its minimum of 1, acts like no --days.
    std::optional<long long> Int(const std::string& name, long long low, long long high) const {
        const auto text = args.Option(name);
        return text ? ParseInteger(*text, low, high) : std::nullopt;
    }

    int Saved(const StoreStatus& status, const std::string& what) const {
        if (!status.ok()) return Fail(what + ": " + status.message());
        std::cout << what << '\n';
        return 0;
    }

    int Version() const {
        namespace keys = config_keys;
        if (args.words.size() >= 2 && args.words[1] == "set") {
            const std::pair<const char*, const char*> fields[] = {
                {"version", keys::kVersion}, {"cdn", keys::kCdn}, {"cdn-index", keys::kCdnIndex}, {"alpha", keys::kIsAlpha}};
            for (const auto& [option, key] : fields) {
                const auto value = args.Option(option);
                if (!value) continue;
                if (std::string(option) == "cdn" ? value->empty() || value->back() != '/' : !ParseInteger(*value, 0, 1000000000))
                    return Fail(std::string("--") + option + ": " +
                                (std::string(option) == "cdn" ? "an address ending in \"/\"" : "a number"));
                if (auto saved = ctx.store.SetConfig(key, *value); !saved.ok()) return Fail(saved.message());
            }
        }
        const auto answer = CheckVersion(ctx);
        if (!answer.ok()) return Fail("cannot read the configuration");
        const auto cdn = ctx.store.GetConfig(keys::kCdn);
        const std::string shownCdn = cdn.ok() && cdn.value() ? *cdn.value() : "(unset: this server's address + content/)";
        std::cout << "version " << answer.value().version << "\ncdn " << shownCdn << "\ncdn-index "
                  << answer.value().CDNIndex << "\nalpha " << answer.value().isAlpha << '\n';
        return 0;
    }

    int Maintenance() const {
        if (args.words.size() < 2 || (args.words[1] != "on" && args.words[1] != "off")) return Fail("maintenance on|off");
        if (args.words[1] == "on") {
            for (const char* option : {"start", "end"}) {
                const auto value = args.Option(option);
                if (!value) continue;
                if (!ValidClockTime(*value)) return Fail(std::string("--") + option + " expects H:mm or HH:mm");
                const auto key = std::string(option) == "start" ? config_keys::kMaintenanceStart : config_keys::kMaintenanceEnd;
                if (auto saved = ctx.store.SetConfig(key, *value); !saved.ok()) return Fail(saved.message());
            }
        }
        return Saved(ctx.store.SetConfig(config_keys::kMaintenance, args.words[1]), "maintenance " + args.words[1]);
    }

    int Coupon() const {
        const auto type = Int("reward-type", 1, 5);
        const auto value = Int("reward-value", 1, 2147483647);
        if (!type || !value) return Fail("coupon create needs --reward-type 1..5 and --reward-value V");
        const long long now = ctx.clock.Now();
        CouponRow row;
        row.rewardMainType = static_cast<int>(*type);
        row.rewardSubType = args.Option("reward-sub").value_or("");
        row.rewardValue = static_cast<int>(*value);
        row.validFrom = now;
        row.validTo = now + Int("days", 1, 3650).value_or(30) * 86400;
        row.maxRedemptions = static_cast<int>(Int("max", 0, 100000000).value_or(0));
        const long long count = Int("count", 1, 10000).value_or(1);
        for (long long i = 0; i < count; ++i) {
            row.code = NewCouponCode();
            const auto saved = ctx.store.CreateCoupon(row);
            if (saved.code() == StoreCode::Duplicate) {
                --i;  // a collision of random codes: draw again
                continue;
            }
            if (!saved.ok()) return Fail(saved.message());
            std::cout << row.code << '\n';
        }
        return 0;
    }

    int Event() const {
        if (args.words.size() >= 2 && args.words[1] == "list") {
            const auto events = ctx.store.ListEvents();
            if (!events.ok()) return Fail(events.message());
            for (const auto& e : events.value())
                std::cout << e.id << " type=" << e.type << " from=\"" << FormatDateTime(e.startAt) << "\" to=\""
                          << FormatDateTime(e.endAt) << "\" reward=" << e.rewardKind << "x" << e.rewardValue << '\n';
            return 0;
        }
        const auto type = Int("type", 0, 3);
        const auto kind = Int("reward-type", 1, 5);
        const auto value = Int("reward-value", 1, 2147483647);
        if (!type || *type == 1 || !kind || *kind == 3 || !value)
            return Fail("event add needs --type 0|2|3, --reward-type 1|2|4|5 and --reward-value V");
        const long long now = ctx.clock.Now();
        EventRow row{0, static_cast<int>(*type), now, now + Int("days", 1, 3650).value_or(7) * 86400, static_cast<int>(*kind),
                     static_cast<int>(*value), static_cast<int>(Int("login-type", 0, 5).value_or(0)),
                     static_cast<int>(Int("param", 0, 3650).value_or(0))};
        const auto id = ctx.store.CreateEvent(row);
        if (!id.ok()) return Fail(id.message());
        std::cout << "event " << id.value() << '\n';
        return 0;
    }

    int Account() const {
        const auto email = args.Option("email");
        if (args.words.size() < 2 || !email) return Fail("account create|disable|enable --email E");
        if (args.words[1] == "create") {
            std::string password;
            // Reads one line without its newline; at the end of input the password stays empty and
            // goes to CreateAccount like that.
            std::getline(std::cin, password);
            const auto created = CreateAccount(ctx, *email, password, static_cast<int>(Int("country", 0, 9999).value_or(0)));
            switch (created) {
                case AccountCreation::Created: std::cout << "account created\n"; return 0;
                case AccountCreation::Exists: return Fail("an account with that e-mail exists");
                case AccountCreation::Invalid: return Fail("e-mail or password not acceptable (password: 8 to 128 bytes)");
                case AccountCreation::Failed: return Fail("the store failed");
            }
        }
        if (args.words[1] == "disable" || args.words[1] == "enable")
            return Saved(ctx.store.SetAccountDisabled(*email, args.words[1] == "disable"), "account " + args.words[1] + "d");
        return Fail("account create|disable|enable --email E");
    }

    int Player() const {
        const auto id = Int("id", 1, 1LL << 62);
        if (!id) return Fail("player show --id N");
        const auto player = ctx.store.FindPlayerById(*id);
        if (!player.ok()) return Fail(player.message());
        if (!player.value()) return Fail("no such player");
        const PlayerRow& p = *player.value();
        std::cout << "id " << p.id << "\nlogin-type " << p.loginType << "\nnickname " << p.nickname << "\ncountry "
                  << p.country << "\ngoods gold=" << p.goods.goldShoes << " shoes=" << p.goods.shoes
                  << " rainbow=" << p.goods.rainbowShoes << " pp=" << p.goods.pp << "\ntotal-exp " << p.totalExp
                  << "\nattendance " << p.attendanceCount << "\ncreated " << FormatDateTime(p.createdAt) << "\nlast-login "
                  << FormatDateTime(p.lastLoginAt) << '\n';
        return 0;
    }

    int GoogleToken() const {
        const auto sub = args.Option("sub");
        if (!sub || sub->empty()) return Fail("google-token --sub ID");
        if (ctx.settings.google_signin_key.empty()) return Fail("the settings have no google_signin_key");
        // The expiry is in seconds: the default of 10 minutes gives now + 600.
        const long long exp = ctx.clock.Now() + Int("minutes", 1, 1440).value_or(10) * 60;
        std::cout << Data::SignIdentityToken({ctx.settings.google_issuer, ctx.settings.google_client_id, *sub,
                                              args.Option("email").value_or(""), exp},
                                             ctx.settings.google_signin_key)
                  << '\n';
        return 0;
    }
};

}  // namespace

int Admin(const Arguments& args) {
    if (args.words.empty() || args.words[0] == "help") {
        std::cout << kHelp;
        return args.words.empty() ? 2 : 0;
    }
    const auto address = args.Option("store");
    if (!address) return Fail("needs --store sqlite:PATH or --store postgresql://...");
    Settings settings;
    if (const auto path = args.Option("config")) {
        auto loaded = LoadSettings(*path);
        if (!loaded) return Fail(loaded.error().message);
        settings = std::move(loaded.value());
    }
    // One operator command at a time: one connection is enough.
    auto store = OpenStore(*address, 1);
    if (!store) return Fail(store.error().message);
    SystemClock clock;
    auto ctx = MakeServerContext(settings, *store.value(), clock, {});
    if (!ctx) return Fail(ctx.error().message);
    const AdminTask admin{args, *ctx.value()};
    const std::string& what = args.words[0];
    if (what == "version") return admin.Version();
    if (what == "maintenance") return admin.Maintenance();
    if (what == "coupon" && args.words.size() >= 2 && args.words[1] == "create") return admin.Coupon();
    if (what == "event") return admin.Event();
    if (what == "account") return admin.Account();
    if (what == "player" && args.words.size() >= 2 && args.words[1] == "show") return admin.Player();
    if (what == "google-token") return admin.GoogleToken();
    std::cerr << kHelp;
    return 2;
}

}  // namespace server::cli
