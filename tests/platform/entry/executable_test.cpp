// The mellowtint executable's own answers, before the program runs: --version and --help
// exit 0, a command line it cannot use exits 2 with one line, and with no display it
// says so in one line and exits 1 before it makes any folder or takes the instance lock.
// The libraries of printing and music are not loaded at start, and SDL's XInternAtom is
// the executable's own (host/sdl/x11_atoms.cpp).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("executable_test-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "run");
        fs::permissions(dir / "run", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string slurp(const fs::path& path) {
        std::ostringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }

    // Runs the executable in an environment with no display, a home of its own, the
    // given runtime folder and `extra` (NAME=VALUE ...).
    Result run_with(const std::string& runtime_dir, const std::string& args, const std::string& extra = "") {
        std::string command = "env -i " + extra + " PATH=/usr/bin:/bin HOME=" + (dir / "home").string() +
                              (runtime_dir.empty() ? "" : " XDG_RUNTIME_DIR=" + runtime_dir) + " DISPLAY=:9876 " +
                              MELLOWTINT_EXECUTABLE + " " + args + " > " + (dir / "out").string() + " 2> " +
                              (dir / "err").string();
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(dir / "out"), slurp(dir / "err")};
    }
    Result run(const std::string& args) { return run_with((dir / "run").string(), args); }

    fs::path dir;
};

TEST_F(Executable, version_and_help_answer_and_exit_0) {
    Result version = run("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("Mellowtint ", 0), 0u) << version.out;
    Result help = run("--help --windowed");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--no-music"), std::string::npos);
}

TEST_F(Executable, a_command_line_it_cannot_use_gives_one_line_and_exit_2) {
    for (const char* args : {"--fullscreen", "--data-dir", "extra"}) {
        Result result = run(args);
        EXPECT_EQ(result.code, 2) << args;
        EXPECT_EQ(result.err.rfind("mellowtint: ", 0), 0u) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

TEST_F(Executable, without_a_display_it_says_so_and_exits_1_before_making_anything) {
    Result bare = run_with("", "--windowed");  // not even XDG_RUNTIME_DIR
    EXPECT_EQ(bare.code, 1);
    EXPECT_EQ(std::count(bare.err.begin(), bare.err.end(), '\n'), 1) << bare.err;
    Result result = run("--windowed");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("mellowtint: no display could be opened"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_FALSE(fs::exists(dir / "home")) << "no data folder made";
    EXPECT_TRUE(fs::is_empty(dir / "run")) << "no instance lock or socket taken";
}

TEST_F(Executable, starts_without_loading_the_libraries_of_printing_and_music) {
    Result result = run_with((dir / "run").string(), "--windowed", "LD_DEBUG=files");
    EXPECT_EQ(result.code, 1);
    EXPECT_NE(result.err.find("file=libSDL2"), std::string::npos) << "the loader's list is read";
    for (const char* library : {"file=libcups.", "file=libcairo.", "file=libfluidsynth."})
        EXPECT_EQ(result.err.find(library), std::string::npos) << library << " loaded at start";
}

TEST_F(Executable, sdl_interns_its_atoms_through_the_executables_xinternatom) {
    Result result = run_with((dir / "run").string(), "--version", "LD_BIND_NOW=1 LD_DEBUG=bindings");
    EXPECT_EQ(result.code, 0);
    bool bound = false;
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        bool from_sdl = line.find("libSDL2") < line.find(" to ");
        bound |= from_sdl && line.find("mellowtint [0]: normal symbol `XInternAtom'") != std::string::npos;
    }
    EXPECT_TRUE(bound) << "SDL's calls reach libX11's own XInternAtom";
}

}  // namespace
