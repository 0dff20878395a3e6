// The account service's script. A password is taken only from a POSTed form body: a request whose URL
// carries mb_password is refused before anything reads it, and no URL is ever logged.
#include <httplib.h>

#include "server/http/routes.h"
#include "server/service/account_service.h"

namespace server {
namespace {

// Gives -1 for a non-digit rather than 0, since 0 is a valid digit; callers must test for >= 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass, so decoded characters are not decoded again. For example
// "mb%5Fpassword" becomes "mb_password", as 5 * 16 + 15 = 95 is the underscore.
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; a cut-off or malformed escape such as "%5" at the
        // end or "%zz" is kept as it stands.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// Whether the URL's own query string names the parameter (the form body is not part of the URL).
bool QueryNames(const std::string& target, std::string_view parameter) {
    // Works on the raw target because the library merges URL and form parameters into one set,
    // where has_param could not tell which of the two a name came from.
    const auto question = target.find('?');
    if (question == std::string::npos) return false;
    std::string_view query(target);
    query.remove_prefix(question + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        // Without another "&", amp is npos and substr takes the whole rest, so the last pair needs
        // no special case.
        const std::string_view pair = query.substr(0, amp);
        // The name is decoded before comparing, so an escaped spelling is caught too. A pair
        // without "=" counts as a name, so a bare "?mb_password" also matches.
        if (PercentDecode(pair.substr(0, pair.find('='))) == parameter) return true;
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return false;
}

// Looks in the ordinary parameters first, then in multipart parts. An absent field and an empty
// one both give an empty string.
std::string FormValue(const httplib::Request& req, const std::string& name) {
    if (req.has_param(name)) return req.get_param_value(name);
    if (req.has_file(name)) return req.get_file_value(name).content;
    return {};
}

void Reply(httplib::Response& res, int status, const std::string& json) {
    res.status = status;
    res.set_content(json, "application/json; charset=utf-8");
}

// Answers GET and POST alike, choosing the action by work_type. Each path sends exactly one reply,
// writes one log line and returns, so a new branch must do the same or it falls through to the
// final 400.
void Serve(ServerContext& ctx, RequestLog& log, const httplib::Request& req, httplib::Response& res) {
    const std::string workType = FormValue(req, "work_type");
    // Only the three known work types are copied into the log; other request text is replaced by
    // "other".
    const std::string where = std::string("endpoint=account work_type=") +
                              (workType == "SIGN_IN" || workType == "EMAIL_CHECK" || workType == "SIGN_UP" ? workType : "other");
    if (QueryNames(req.target, "mb_password")) {
        // The password has already travelled in the clear of any log or proxy on the way; refuse it so
        // that the game's form never works this way.
        Reply(res, 400, engine::WriteRecord(Data::PacketHttps{}));
        log.Write(where + " result=refused reason=password-in-url");
        return;
    }
    if (workType == "SIGN_IN") {
        if (req.method != "POST") {
            Reply(res, 405, engine::WriteRecord(Data::PacketHttps{}));
            log.Write(where + " result=refused reason=not-a-post");
            return;
        }
        const auto answer = AccountSignIn(ctx, FormValue(req, "mb_email"), FormValue(req, "mb_password"), req.remote_addr);
        // The HTTP status is 200 even when the sign-in fails; the outcome is in result_status.
        Reply(res, 200, engine::WriteRecord(answer));
        log.Write(where + " result=" + std::to_string(answer.main_data.result_status));
        return;
    }
    if (workType == "EMAIL_CHECK") {
        const auto answer = AccountEmailCheck(ctx, FormValue(req, "mb_email"), req.remote_addr);
        Reply(res, 200, engine::WriteRecord(answer));
        log.Write(where + " result=" + std::to_string(answer.main_data.result_status));
        return;
    }
    // The method is part of this condition, so a SIGN_UP sent by GET reaches the final 400 instead
    // of getting a 405 as SIGN_IN does.
    if (workType == "SIGN_UP" && req.method == "POST") {
        int country = 0;
        const std::string countryText = FormValue(req, "mb_country");
        // Five characters keep the number within int, at most 99999; "123456" is read as 12345.
        // Text that does not start with a number gives 0, the same as an absent country.
        if (!countryText.empty()) country = std::atoi(countryText.substr(0, 5).c_str());
        const auto created =
            AccountSignUp(ctx, FormValue(req, "mb_email"), FormValue(req, "mb_password"), country, req.remote_addr);
        Data::PacketHttps answer;
        answer.main_data.result_status = created == AccountCreation::Created ? 1 : 0;
        // Only Failed becomes a 503. An outcome that is neither Created nor Failed is a 200 with
        // result_status 0.
        Reply(res, created == AccountCreation::Failed ? 503 : 200, engine::WriteRecord(answer));
        log.Write(where + " result=" + std::to_string(answer.main_data.result_status));
        return;
    }
    Reply(res, 400, engine::WriteRecord(Data::PacketHttps{}));
    log.Write(where + " result=refused reason=unknown-work-type");
}

}  // namespace

void AddAccountRoutes(httplib::Server& http, ServerContext& ctx, RequestLog& log) {
    // The pattern is a regular expression, so the dots are escaped to match only themselves.
    const std::string pattern = "/zeb\\.module\\.Series9/zeb\\.Series9\\.basic\\.php";
    // The handler keeps references to ctx and log, so both must outlive the server.
    auto handler = [&ctx, &log](const httplib::Request& req, httplib::Response& res) { Serve(ctx, log, req, res); };
    http.Get(pattern, handler);
    http.Post(pattern, handler);
}

}  // namespace server
