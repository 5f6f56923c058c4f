// The Win32 layer's wait where the system takes over the thread: a modal
// loop it runs (the window menu) keeps no deadline of
// the program's from coming, and the end of the session ends the wait.
// Run under Wine with a window manager: gtest_wine.sh.
#include "framework/PlatformWindows.h"
#include "framework/win32/Win32Api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class Quiet final : public gv::WindowEvents {
public:
    void window_mouse_move(gv::ScreenIndex, gv::Point) override {}
    void window_mouse_button(gv::ScreenIndex, gv::Point, gv::MouseButton, bool) override {}
    void window_close_requested(gv::ScreenIndex) override {}
    void window_state_changed(gv::ScreenIndex, gv::WindowState) override {}
    void window_resized(gv::ScreenIndex, gv::Size size) override { resized = size; }
    void window_key(gv::ScreenIndex, gv::Key) override { ++keys; }
    void window_exposed(gv::ScreenIndex) override {}
    void window_colors_changed(gv::ScreenIndex) override {}
    void window_error(gv::ScreenIndex, const gv::Status&) override {}
    int keys { 0 };
    gv::Size resized;
};

struct Shown {
    std::unique_ptr<gv::WindowSystem> windows;
    std::unique_ptr<gv::Window> window;
    HWND hwnd { nullptr };
};

Shown show_one(Quiet& events, const char* title, gv::WindowState state = gv::WindowState::Normal) {
    Shown s;
    auto opened = gv::open_window_system({ .program = "waits", .largest_artwork = { 200, 100 } });
    if (!opened) {
        ADD_FAILURE() << opened.error();
        return s;
    }
    s.windows = opened.release_value();
    gv::WindowRequest request {
        .title = title, .client_size = { 200, 100 }, .show_in_taskbar = true, .initial_state = state
    };
    auto made = s.windows->create_window(request, events);
    if (!made) {
        ADD_FAILURE() << made.error();
        return s;
    }
    s.window = made.release_value();
    EXPECT_TRUE(s.window->show(state).is_ok());
    const std::wstring wide(title, title + std::strlen(title));
    s.hwnd = FindWindowW(L"gv.window", wide.c_str());
    EXPECT_NE(s.hwnd, nullptr);
    return s;
}

// Delivers what showing queued (the first paint), until a wait times out.
void settle(gv::WindowSystem& windows) {
    const std::int64_t until = now_ms() + 2000;
    while (windows.wait(20) != gv::WaitResult::TimedOut && now_ms() < until) {
    }
}

// In a menu or move loop of the system's, on this thread.
bool in_modal_loop() {
    GUITHREADINFO info {};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMOVESIZE | GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE));
}

// Ends a menu loop that no wait came back from, so that a failing test ends.
void CALLBACK cancel_loop(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    KillTimer(hwnd, id);
    EndMenu();
}

TEST(Win32Waits, AModalLoopStopsNoDeadline) {
    Quiet events;
    Shown s = show_one(events, "waits modal");
    ASSERT_NE(s.hwnd, nullptr);
    settle(*s.windows);
    SetTimer(s.hwnd, 1, 2000, cancel_loop);
    // Alt+Space: DefWindowProc's loop of the window menu runs until it is ended.
    PostMessageW(s.hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    bool looped = false;
    for (int i = 0; i < 10; ++i) {
        const std::int64_t before = now_ms();
        const gv::WaitResult r = s.windows->wait(30);
        const std::int64_t took = now_ms() - before;
        EXPECT_NE(r, gv::WaitResult::Ended);
        // The modal loop's timer ticks every 10 ms at best, 16 where the
        // system's clock is coarse: a deadline comes that much late.
        EXPECT_LE(took, 30 + 40) << "wait " << i << " in the menu loop: " << in_modal_loop();
        looped = looped || in_modal_loop();
    }
    EXPECT_TRUE(looped) << "the menu loop never ran: the test tests nothing";
    KillTimer(s.hwnd, 1);
    EndMenu();
    const std::int64_t until = now_ms() + 1000;
    while (in_modal_loop() && now_ms() < until) (void)s.windows->wait(20);
    EXPECT_FALSE(in_modal_loop()) << "EndMenu did not end the menu loop";
    // Out of the loop, the program's keys reach it again.
    PostMessageW(s.hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    const std::int64_t key_until = now_ms() + 1000;
    while (events.keys == 0 && now_ms() < key_until) (void)s.windows->wait(20);
    EXPECT_EQ(events.keys, 1);
}

TEST(Win32Waits, TheSessionsEndEndsTheWait) {
    Quiet events;
    Shown s = show_one(events, "waits session");
    ASSERT_NE(s.hwnd, nullptr);
    settle(*s.windows);
    // Sent, as the system sends it: the wait that dispatches it returns Ended
    // before the message is answered.
    PostMessageW(s.hwnd, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(s.windows->wait(500), gv::WaitResult::Ended);
    EXPECT_EQ(s.windows->wait(500), gv::WaitResult::Ended) << "a wait after the end";
}

TEST(Win32Waits, ASessionThatGoesOnEndsNothing) {
    Quiet events;
    Shown s = show_one(events, "waits session kept");
    ASSERT_NE(s.hwnd, nullptr);
    settle(*s.windows);
    // WM_ENDSESSION with FALSE: another program refused, the session goes on.
    PostMessageW(s.hwnd, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(s.windows->wait(50), gv::WaitResult::TimedOut);
}

TEST(Win32Waits, AMaximisedWindowFollowsTheWorkArea) {
    Quiet events;
    Shown s = show_one(events, "waits work area", gv::WindowState::Maximized);
    ASSERT_NE(s.hwnd, nullptr);
    settle(*s.windows);
    RECT before {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &before, 0));
    // A task bar grows by 60 px: the system tells every window (WM_SETTINGCHANGE).
    RECT narrower = before;
    narrower.bottom -= 60;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &narrower, SPIF_SENDCHANGE));
    // Windows broadcasts it for SPIF_SENDCHANGE; Wine 8 does not, so the test does.
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_ABORTIFHUNG, 1000,
                        nullptr);
    const gv::Size expected { int(narrower.right - narrower.left), int(narrower.bottom - narrower.top) };
    const std::int64_t until = now_ms() + 2000;
    while (events.resized != expected && now_ms() < until) (void)s.windows->wait(20);
    EXPECT_EQ(events.resized, expected) << "heard " << events.resized.width << " x " << events.resized.height;
    EXPECT_EQ(s.window->client_size(), expected);
    EXPECT_EQ(s.windows->geometry().maximised().size(), expected);
    RECT client {};
    GetClientRect(s.hwnd, &client);
    EXPECT_EQ((gv::Size { int(client.right), int(client.bottom) }), expected) << "the system's own size";
    // And back, as the task bar shrinks again.
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &before, SPIF_SENDCHANGE);
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_ABORTIFHUNG, 1000,
                        nullptr);
    const gv::Size whole { int(before.right - before.left), int(before.bottom - before.top) };
    const std::int64_t back_until = now_ms() + 2000;
    while (events.resized != whole && now_ms() < back_until) (void)s.windows->wait(20);
    EXPECT_EQ(events.resized, whole);
}

} // namespace
