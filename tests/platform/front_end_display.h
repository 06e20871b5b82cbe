#pragma once
// Window tests need an X server. Each one runs again in a child process under xvfb-run (its own
// Xvfb with Mesa's software GL, so pixels are the same on every machine); without xvfb-run it
// runs on $DISPLAY, and without either it is skipped.
#include <gtest/gtest.h>

#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/front_end/window_system.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"
#include "support/program_path.h"

namespace testsupport {

class DisplayTest : public EngineTest {
protected:
    void SetUp() override {  // the engine starts in the child, windowed, when the test asks
        if (std::getenv("BELTDROP_XVFB_CHILD")) return;  // the child: the server is ours
        if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
            RunInChild();
            return;
        }
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X server: DISPLAY is unset and xvfb-run is not installed";
    }

    // BELTDROP_TEST_GL=es: the next window draws through an OpenGL ES 3.0 context instead of
    // desktop OpenGL, so that every check runs once more on the phones' flavour. After the
    // engine is up, ExpectChosenGl checks that the context is the one asked for.
    static bool WantsGlEs() {
        const char* flavour = std::getenv("BELTDROP_TEST_GL");
        return flavour && std::string(flavour) == "es";
    }
    static void UseChosenGl() {
        engine::WindowOptions options = engine::WindowSystem::windowOptions();
        options.glEs = WantsGlEs();
        engine::WindowSystem::SetWindowOptions(options);
    }
    static void ExpectChosenGl() {
        engine::RenderSystem* render = engine::RenderSystem::Get();
        ASSERT_NE(render, nullptr);
        EXPECT_EQ(render->backend().glEs(), WantsGlEs());
    }

    // True in the parent once the child has run the test (its result is this test's result).
    bool RanInChild() const { return m_ranInChild; }

private:
    void RunInChild() {
        m_ranInChild = true;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string filter = std::string(info->test_suite_name()) + "." + info->name();
        const std::string& self = ProgramPath();
        // A display number of our own avoids two parallel test processes racing for the same one;
        // the inner timeout stops a stuck child with SIGKILL and lets xvfb-run stop its server.
        int server = 100 + static_cast<int>(getpid() % 800);
        // BELTDROP_WINDOW_TEST_SECONDS gives slow machines (an emulated one) longer than a minute.
        const char* limit = std::getenv("BELTDROP_WINDOW_TEST_SECONDS");
        const int seconds = limit && std::atoi(limit) > 0 ? std::atoi(limit) : 60;
        std::string command = "BELTDROP_XVFB_CHILD=1 xvfb-run -a -n " + std::to_string(server) +
                              " -s '-screen 0 1280x1024x24 -nolisten tcp' timeout -s KILL " + std::to_string(seconds) + " " + self +
                              " --gtest_filter='" + filter + "' --gtest_color=no 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr) << "cannot start xvfb-run";
        char buffer[4096];
        while (size_t got = std::fread(buffer, 1, sizeof(buffer), pipe)) output.append(buffer, got);
        int status = pclose(pipe);
        bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos;
        EXPECT_TRUE(passed) << "under xvfb-run:\n" << output;
    }
    bool m_ranInChild = false;
};

}  // namespace testsupport
