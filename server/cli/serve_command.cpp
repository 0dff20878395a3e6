// "serve": the composition root. Reads settings and tables, opens the store, makes or loads the TLS
// files, builds the shared service state and runs the HTTPS server until SIGINT or SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <thread>

#include "server/cli/commands.h"
#include "server/http/https_server.h"
#include "server/store/open_store.h"

namespace server::cli {
namespace {

constexpr const char* kUsage =
    "usage: rhythm-server serve --listen HOST:PORT --store sqlite:PATH [--tables FILE] [--content DIR]\n"
    "                           (--tls-cert FILE --tls-key FILE | --dev-tls DIR) [--config FILE] [--log FILE]\n";

int Fail(const std::string& message) {
    std::cerr << "rhythm-server: " << message << '\n';
    return 2;
}

}  // namespace

int Main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "serve") return Serve(ParseArguments(argc, argv, 2));
    if (argc >= 2 && std::string(argv[1]) == "admin") return Admin(ParseArguments(argc, argv, 2));
    std::cerr << kUsage << "       rhythm-server admin --store sqlite:PATH WHAT ... (rhythm-server admin help)\n";
    return 2;
}

int Serve(const Arguments& args) {
    const auto listen = args.Option("listen");
    const auto storeAddress = args.Option("store");
    if (!listen || !storeAddress) return Fail(std::string("serve needs --listen and --store\n") + kUsage);
    const auto colon = listen->rfind(':');
    const auto port = colon == std::string::npos ? std::nullopt : ParseInteger(listen->substr(colon + 1), 0, 65535);
    if (!port || colon == 0) return Fail("--listen expects HOST:PORT, for example 127.0.0.1:8443");
    const std::string host = listen->substr(0, colon);

    Settings settings;
    if (const auto path = args.Option("config")) {
        auto loaded = LoadSettings(*path);
        if (!loaded) return Fail(loaded.error());
        settings = std::move(loaded.value());
    }
    GameTables tables;
    if (const auto path = args.Option("tables")) {
        auto loaded = LoadGameTables(*path);
        if (!loaded) return Fail(loaded.error());
        tables = std::move(loaded.value());
    }
    const std::string contentDir = args.Option("content").value_or("");
    if (!contentDir.empty() && !std::filesystem::is_directory(contentDir))
        return Fail("--content " + contentDir + ": not a folder");

    TlsFiles tls;
    if (const auto dir = args.Option("dev-tls")) {
        auto made = EnsureDevTls(*dir);
        if (!made) return Fail(made.error());
        tls = made.value();
    } else if (args.Option("tls-cert") && args.Option("tls-key")) {
        tls = TlsFiles{*args.Option("tls-cert"), *args.Option("tls-key"), {}};
    } else {
        return Fail("serve needs --tls-cert and --tls-key, or --dev-tls DIR (HTTPS only)");
    }

    auto store = OpenStore(*storeAddress);
    if (!store) return Fail(store.error());

    std::ofstream logFile;
    if (const auto path = args.Option("log")) {
        logFile.open(*path, std::ios::app);
        if (!logFile) return Fail("--log " + *path + ": cannot open");
    }
    std::ostream& logStream = logFile.is_open() ? static_cast<std::ostream&>(logFile) : std::cerr;

    // Block the stop signals before any thread starts, so only the waiting thread below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SystemClock clock;
    const bool defaultBase = settings.public_base_url.empty();
    auto ctx = MakeServerContext(settings, *store.value(), clock, std::move(tables));
    if (!ctx) return Fail(ctx.error());
    RequestLog log(logStream, clock);
    HttpsServer https(*ctx.value(), tls, contentDir, log);
    if (!https.valid()) return Fail("cannot load the TLS certificate or key");
    const int bound = https.Bind(host, static_cast<int>(*port));
    if (bound < 0) return Fail("cannot listen on " + *listen);
    if (defaultBase) ctx.value()->settings.public_base_url = "https://" + host + ":" + std::to_string(bound) + "/";

    std::cerr << "rhythm-server: serving " << ctx.value()->settings.public_base_url;
    if (!tls.caCertificate.empty()) std::cerr << " (clients trust " << tls.caCertificate << ")";
    if (const auto& version = ctx.value()->tables.version; !version.empty()) std::cerr << ", tables " << version;
    std::cerr << std::endl;

    std::atomic<bool> signalled{false};
    std::thread stopper([&https, &signalled, stopSignals] {
        int received = 0;
        sigwait(&stopSignals, &received);
        signalled = true;
        https.Stop();
    });
    const bool ran = https.Run();
    // Run also returns when the listener fails; the signal, blocked everywhere, wakes the waiter.
    if (!signalled) kill(getpid(), SIGTERM);
    stopper.join();
    std::cerr << "rhythm-server: stopped" << std::endl;
    return ran ? 0 : 1;
}

}  // namespace server::cli
