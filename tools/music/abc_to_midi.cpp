// abc2midi runs as a child process with an argument vector (no shell) in a private temporary folder.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "tools/music/music_renderer.h"

// Turns the text of a score into MIDI bytes by running an external converter. ScoreToMidi writes
// the text to a fresh folder, starts the program with its output sent to a log there, waits for it
// and then returns the MIDI file's bytes or an error. The folder object lives for the whole call,
// so its destructor cleans up on success and failure alike.
extern char** environ;

namespace rhythm_music {
namespace {

namespace fs = std::filesystem;

// A folder under the system's temporary folder, removed with everything in it at scope exit.
class TempFolder {
public:
    // mkdtemp writes the final name over the X's, so it needs a writable string. On failure path_
    // stays empty, which ScoreToMidi tests and the destructor skips.
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "rhythm-music-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

engine::Result<std::vector<std::uint8_t>> ScoreToMidi(const std::string& abcText, const RenderSettings& settings) {
    TempFolder temp;
    if (temp.path().empty()) return engine::Error{"abc2midi: cannot make a temporary folder"};
    const fs::path score = temp.path() / "score.abc";
    const fs::path midi = temp.path() / "score.mid";
    const fs::path log = temp.path() / "abc2midi.log";
    if (auto s = WriteFileBytes(score, std::vector<std::uint8_t>(abcText.begin(), abcText.end())); !s) return s.error();

    std::vector<std::string> args = {settings.abc2midi, score.string(), "-o", midi.string(), "-silent"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn call
    // returns. The list must end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in order in the child: stdout must already be the log when stderr is made a
    // duplicate of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, settings.abc2midi.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return engine::Error{"abc2midi: cannot start \"" + settings.abc2midi + "\": " + std::strerror(spawned)};
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return engine::Error{"abc2midi: lost the child process"};
    }
    const std::string output = ReadText(log);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::is_regular_file(midi))
        return engine::Error{"abc2midi failed: " + output};
    // abc2midi reports score errors on its output but still writes a file; a score with an error is refused.
    if (output.find("Error") != std::string::npos) return engine::Error{"abc2midi: " + output};
    return ReadFileBytes(midi);
}

}  // namespace rhythm_music
