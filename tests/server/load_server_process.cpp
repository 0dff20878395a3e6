// Starting, killing and stopping a rhythm-server child.
#include "load_server_process.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace test {
namespace {

// The port of the program's "serving https://HOST:PORT/" line, or -1 while it has not been written.
int ServingPort(const std::string& text) {
    const std::string mark = "serving https://";
    const auto at = text.find(mark);
    if (at == std::string::npos) return -1;
    const auto slash = text.find('/', at + mark.size());
    const auto colon = text.rfind(':', slash);
    // Without the closing slash the line may be half written, and ":84" could still become
    // ":8443", so the caller has to read again. A colon before the host is the one in "https:",
    // which means no port was given.
    if (slash == std::string::npos || colon == std::string::npos || colon < at + mark.size()) return -1;
    int port = 0;
    for (auto i = colon + 1; i < slash; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        port = port * 10 + (text[i] - '0');
    }
    // No digits between colon and slash leave port at 0, which is refused here too.
    return port > 0 && port <= 65535 ? port : -1;
}

}  // namespace

// A file that cannot be opened gives an empty text and no error.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns only when the child has written its serving line, so the caller can connect at once. If
// the child ends first or the time runs out, the error carries what it wrote to stderr.
base::Result<std::unique_ptr<ServerProcess>> ServerProcess::Start(const ServerProcessOptions& options) {
    std::unique_ptr<ServerProcess> process(new ServerProcess(options));
    std::vector<std::string> args{options.binary, "serve", "--listen", "127.0.0.1:" + std::to_string(options.port),
                                  "--store", options.store, "--dev-tls", options.tlsDir, "--log", options.logFile};
    if (!options.tables.empty()) args.insert(args.end(), {"--tables", options.tables});
    if (!options.config.empty()) args.insert(args.end(), {"--config", options.config});
    // These pointers lead into the strings of args, so args must not change from here on. execv
    // needs the null at the end.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // Everything the child needs is made before the fork: between fork and exec only system calls run.
    const int errFd = ::open(options.stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (errFd < 0) return base::Error{options.stderrFile + ": cannot create"};
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    for (int cpu : options.cpus) CPU_SET(cpu, &cpus);
    // Taken before the fork, so the child can tell whether its parent is still the same.
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(errFd);
        if (nullFd >= 0) ::close(nullFd);
        return base::Error{"cannot fork for " + options.binary};
    }
    if (pid == 0) {
        // A test or load run that dies must not leave servers behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, its death signal will never come. The child
        // then has another parent, and it ends itself.
        if (::getppid() != parent) ::_exit(127);
        // Copies made by dup2 stay open across exec, while the originals close there because of
        // O_CLOEXEC.
        if (nullFd >= 0) {
            ::dup2(nullFd, 0);
            ::dup2(nullFd, 1);
        }
        ::dup2(errFd, 2);
        if (!options.cpus.empty() && ::sched_setaffinity(0, sizeof cpus, &cpus) != 0) ::_exit(126);
        // A blocked signal stays blocked across exec. Clearing the mask lets the SIGTERM from Stop
        // reach the server.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errFd);
    if (nullFd >= 0) ::close(nullFd);
    process->pid_ = pid;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.startSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        // The whole file is read at each turn, since an earlier read may have caught only part of
        // the line.
        const std::string text = ReadWholeFile(options.stderrFile);
        if (const int port = ServingPort(text); port > 0) {
            process->port_ = port;
            return process;
        }
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            // The child has just been reaped, so its number may be given to another process and
            // must not be signalled later.
            process->pid_ = -1;
            // This is the raw wait status: an exit code of 127, as after a failed exec, shows as
            // 127 * 256 = 32512.
            return base::Error{options.binary + " ended before serving (status " + std::to_string(status) +
                                      "): " + text};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Kill waits for the child to end, so the stderr text read next is complete.
    process->Kill();
    return base::Error{options.binary + ": no serving line within " + std::to_string(options.startSeconds) +
                              " s: " + ReadWholeFile(options.stderrFile)};
}

ServerProcess::~ServerProcess() {
    if (running()) Stop();
}

// Gives the server no chance to finish its work. It returns after the child is reaped, and calling
// it again does nothing.
void ServerProcess::Kill() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

// True only if the server ends by itself within the time and with exit code 0. A child that is not
// running, another exit code, death by a signal or a forced kill gives false.
bool ServerProcess::Stop(int seconds) {
    if (!running()) return false;
    ::kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Kill();
    return false;
}

}  // namespace test
