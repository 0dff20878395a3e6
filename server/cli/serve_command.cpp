// "serve": reads the command line, settings and tables, starts the server runtime (store, TLS,
// services, HTTPS on its own thread) and stops it on SIGINT or SIGTERM.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "server/cli/commands.h"
#include "server/server_runtime.h"

namespace server::cli {
namespace {

// Chooses the command and, for "serve", takes the process from its options to a clean exit. Main
// looks at the first word; Serve checks the options one after another and gathers them in
// RuntimeOptions, which it hands over to ServerRuntime::Start. A bad option ends with exit code 2
// before the runtime is started. After that this thread only waits for a signal and then shuts the
// runtime down.
constexpr const char* kUsage =
    "usage: rhythm-server serve --listen HOST:PORT --store sqlite:PATH|postgresql://... [--tables FILE] [--content DIR]\n"
    "                           (--tls-cert FILE --tls-key FILE | --dev-tls DIR) [--config FILE] [--log FILE]\n";

int Fail(const std::string& message) {
    std::cerr << "rhythm-server: " << message << '\n';
    return 2;
}

}  // namespace

int Main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "serve") return Serve(ParseArguments(argc, argv, 2));
    if (argc >= 2 && std::string(argv[1]) == "admin") return Admin(ParseArguments(argc, argv, 2));
    std::cerr << kUsage << "       rhythm-server admin --store sqlite:PATH|postgresql://... WHAT ... (rhythm-server admin help)\n";
    return 2;
}

int Serve(const Arguments& args) {
    const auto listen = args.Option("listen");
    const auto storeAddress = args.Option("store");
    if (!listen || !storeAddress) return Fail(std::string("serve needs --listen and --store\n") + kUsage);
    const auto colon = listen->rfind(':');
    const auto port = colon == std::string::npos ? std::nullopt : ParseInteger(listen->substr(colon + 1), 0, 65535);
    if (!port || colon == 0) return Fail("--listen expects HOST:PORT, for example 127.0.0.1:8443");

    RuntimeOptions options;
    options.host = listen->substr(0, colon);
    options.port = static_cast<int>(*port);
    options.store = *storeAddress;
    if (const auto path = args.Option("config")) {
        auto loaded = LoadSettings(*path);
        if (!loaded) return Fail(loaded.error().message);
        options.settings = std::move(loaded.value());
    }
    if (const auto path = args.Option("tables")) {
        auto loaded = LoadGameTables(*path);
        if (!loaded) return Fail(loaded.error().message);
        options.tables = std::move(loaded.value());
    }
    options.contentDir = args.Option("content").value_or("");
    if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir))
        return Fail("--content " + options.contentDir + ": not a folder");
    if (const auto dir = args.Option("dev-tls")) {
        options.devTlsDir = *dir;
    } else if (args.Option("tls-cert") && args.Option("tls-key")) {
        options.tls = TlsFiles{*args.Option("tls-cert"), *args.Option("tls-key"), {}};
    } else {
        return Fail("serve needs --tls-cert and --tls-key, or --dev-tls DIR (HTTPS only)");
    }
    std::ofstream logFile;
    if (const auto path = args.Option("log")) {
        logFile.open(*path, std::ios::app);
        if (!logFile) return Fail("--log " + *path + ": cannot open");
        options.log = &logFile;
    }
    const std::string tablesVersion = options.tables.version;

    // Block the stop signals before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto runtime = ServerRuntime::Start(std::move(options));
    if (!runtime) return Fail(runtime.error().message);
    std::cerr << "rhythm-server: serving " << runtime.value()->baseUrl();
    if (!runtime.value()->tls().caCertificate.empty()) std::cerr << " (clients trust " << runtime.value()->tls().caCertificate << ")";
    if (!tablesVersion.empty()) std::cerr << ", tables " << tablesVersion;
    std::cerr << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    runtime.value()->Stop();
    runtime.value()->Wait();
    std::cerr << "rhythm-server: stopped" << std::endl;
    return 0;
}

}  // namespace server::cli
