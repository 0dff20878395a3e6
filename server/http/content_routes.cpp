// Static content from the content folder: GET and HEAD with Content-Length (never chunked) and byte
// ranges for resumed downloads; no directory listing; a name that fails the checks is "not found".
#include <httplib.h>

#include <fstream>
#include <memory>

#include "server/http/content_path.h"
#include "server/http/routes.h"

namespace server {

void AddContentRoutes(httplib::Server& http, const std::string& contentDir, RequestLog& log) {
    if (contentDir.empty()) return;
    const std::filesystem::path root(contentDir);
    http.Get("/content/(.*)", [root, &log](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        const auto file = ResolveContentFile(root, name);
        std::error_code ec;
        const auto size = file ? std::filesystem::file_size(*file, ec) : 0;
        auto stream = file && !ec ? std::make_shared<std::ifstream>(*file, std::ios::binary) : nullptr;
        if (!stream || !*stream) {
            res.status = 404;
            res.set_content("not found", "text/plain; charset=utf-8");
            // Only a name that passed the checks is worth writing down; anything else may be hostile text.
            log.Write("endpoint=content status=404" + (SafeContentName(name) ? " file=" + name : std::string()));
            return;
        }
        res.set_content_provider(
            static_cast<size_t>(size), "application/octet-stream",
            [stream](size_t offset, size_t length, httplib::DataSink& sink) {
                char buffer[64 * 1024];
                stream->clear();
                stream->seekg(static_cast<std::streamoff>(offset));
                const auto want = static_cast<std::streamsize>(std::min(length, sizeof buffer));
                stream->read(buffer, want);
                const auto got = stream->gcount();
                if (got <= 0) return false;
                return sink.write(buffer, static_cast<size_t>(got));
            });
        log.Write("endpoint=content status=" + std::string(req.ranges.empty() ? "200" : "206") + " file=" + name);
    });
}

}  // namespace server
