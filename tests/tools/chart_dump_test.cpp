/*
 * Runs the chart commands in-process with argument lists and string streams, then checks the exit
 * code, the printed text and the error text. Chart bytes come from the test support builders and
 * go through a temporary file, since the commands take a path. The last test needs no file: it
 * calls the float formatter directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart/step_writer.h"
#include "tests/support/chart_bytes.h"
#include "tests/support/chart_tree.h"
#include "tools/rhythm_chart/chart_json.h"
#include "tools/rhythm_chart/commands.h"

namespace {
using namespace ZEBMobileStepDLL;

// A chart on disk for as long as the object lives, so it has to outlive each command that is given
// its path. The object's own address is part of the name, which keeps two charts alive at once in
// one process apart.
class ChartFile {
public:
    explicit ChartFile(const std::vector<uint8_t>& bytes) {
        path_ = std::filesystem::temp_directory_path() /
                ("chart_dump_test_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".bin");
        // The stream is a temporary: it closes at the end of this statement, so the bytes are on
        // disk before a command opens the file. Binary mode keeps newline bytes unchanged.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    ~ChartFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

struct CommandRun {
    int code;
    std::string out, err;
};

// Takes the command as a function pointer, so that RunDump and RunTime share one way of being run
// and captured.
CommandRun RunCommand(int (*command)(const std::vector<std::string>&, std::ostream&, std::ostream&),
               std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = command(args, out, err);
    return {code, out.str(), err.str()};
}

// Compares the whole output, which pins field order, number format and the final newline as well
// as the values. A line without notes prints as null, the other as its five cell values.
TEST(ChartDump, PrintsTheReferenceFileExactly) {
    ChartFile file(test::TwoLineChartFile());
    const CommandRun run = RunCommand(rhythm::tools::RunDump, {file.path()});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"nNoteOffset\":0,\"nNote\":5,\"bDirect\":0,\"pitch\":8,\"aux\":null,\"params\":[],"
              "\"divTbl\":[0],"
              "\"blocks\":[{\"DivSel\":0,\"dummy\":[0,0,0],\"params\":[],"
              "\"divs\":[{\"msStart\":0.0,\"msPerLine\":250.0,\"BeatPerLine\":0.5,\"Gap\":0.0,\"Speed\":1.0,"
              "\"nBeatSplit\":2,\"nBeatPerMeasure\":4,\"bmFlags\":0,\"params\":[],\"nLine\":2,"
              "\"lines\":[null,[67,67,0,0,0]]}]}]}\n");

    // The gap is added to the start time: 0.0 + 12.5 gives 12.5.
    const CommandRun shifted = RunCommand(rhythm::tools::RunDump, {file.path(), "--gap", "12.5"});
    EXPECT_NE(shifted.out.find("\"msStart\":12.5,"), std::string::npos) << shifted.out;
}

// Six blocks with two divisions each allow 64 combinations, so two runs that ignored the seed
// would seldom agree. The two runs also cover both spellings of the option, with a space and with
// an equals sign.
TEST(ChartDump, RandomDivisionsRepeatWithASeed) {
    std::vector<Block> blocks;
    for (int k = 0; k < 6; ++k) {
        blocks.push_back(test::MakeBlock({test::MakeDiv(1000.0f * k, 250, 4), test::MakeDiv(1000.0f * k, 125, 8)},
                                         Block_h_t::kRandomDiv));
    }
    ChartFile file(*StepWriter::Write(*test::MakeChart(blocks)));
    const CommandRun a = RunCommand(rhythm::tools::RunDump, {file.path(), "--seed", "42"});
    const CommandRun b = RunCommand(rhythm::tools::RunDump, {file.path(), "--seed=42"});
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"DivSel\":128"), std::string::npos);
}

// Exit code 1 means the chart could not be read, 2 that the arguments were wrong. Errors name the
// byte where reading stopped, and nothing goes to the output.
TEST(ChartDump, ReportsWhyAFileCannotBeRead) {
    std::vector<uint8_t> bytes = test::TwoLineChartFile();
    bytes[12] = 1;  // bDirect
    ChartFile file(bytes);
    const CommandRun run = RunCommand(rhythm::tools::RunDump, {file.path()});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "error: byte-map charts (bDirect 1) cannot be read at byte 12\n");

    EXPECT_EQ(RunCommand(rhythm::tools::RunDump, {"/nonexistent.bin"}).err,
              "error: cannot open /nonexistent.bin at byte 0\n");
    // This file is still the unreadable one, so getting 2 instead of 1 shows that arguments are
    // judged before the chart is read.
    EXPECT_EQ(RunCommand(rhythm::tools::RunDump, {file.path(), "--gap", "soon"}).code, 2);
    EXPECT_EQ(RunCommand(rhythm::tools::RunDump, {file.path(), "--bogus"}).code, 2);
    EXPECT_EQ(RunCommand(rhythm::tools::RunDump, {}).code, 2);
}

// The beat is that of the current line less the beats elapsed since 1000 ms. At 1100 ms that is 0
// - 100 × 0.5 / 250 = -0.2, and at 900 ms, before the start, it is +0.2. The last time is earlier
// than the one before it on purpose.
TEST(ChartTime, PrintsPositionAndBeatForEachTimeInOrder) {
    auto div = test::MakeDiv(1000, 250, 8);
    div->set_Gap(1);
    ChartFile file(*StepWriter::Write(*test::MakeChart({test::MakeBlock({div})})));
    const CommandRun run = RunCommand(rhythm::tools::RunTime, {file.path(), "--ms", "900", "--ms", "1100", "--ms", "1600",
                                                        "--ms", "1200"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"ms\":900.0,\"block\":0,\"line\":0,\"beat\":0.2}\n"
              "{\"ms\":1100.0,\"block\":0,\"line\":0,\"beat\":-0.2}\n"
              // Single-precision arithmetic: 1 - 600 × 0.5 / 250.
              "{\"ms\":1600.0,\"block\":0,\"line\":2,\"beat\":-0.20000005}\n"
              "{\"ms\":1200.0,\"block\":0,\"line\":2,\"beat\":-0.20000005}\n");  // the timeline does not move back
    EXPECT_EQ(RunCommand(rhythm::tools::RunTime, {file.path()}).code, 2);
}

TEST(ChartJson, FloatsReadBackToTheSameSingle) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{250, "250.0"}, {0, "0.0"}, {-0.0f, "-0.0"}, {0.1f, "0.1"}, {333.33334f, "333.33334"},
                 {1e20f, "1e+20"}, {1.17549435e-38f, "1.1754944e-38"}};
    for (const auto& c : cases) {
        const std::string text = rhythm::tools::FormatFloat(c.value);
        EXPECT_EQ(text, c.text);
        // Zero and minus zero compare equal here, so only the text comparison above checks the
        // sign.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    }
    // NaN equals nothing, itself included, so it cannot go through the read-back loop. JSON has no
    // literal for NaN or infinity, hence the quoted strings.
    EXPECT_EQ(rhythm::tools::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(rhythm::tools::FormatFloat(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
}

}  // namespace
