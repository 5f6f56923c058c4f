// Win32WindowSystem's wait: messages dispatched on the pump fiber until an
// event is queued, the time-out comes or the session ends; the queued events
// delivered here, one a wait, on the program's own fiber.
#include "Win32WindowSystem.h"

#include <algorithm>
#include <chrono>

namespace gv {

namespace {

std::int64_t now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// GCC 12 takes the TEB read inside the headers' GetCurrentFiber for an
// out-of-bounds one; the read is what the system documents.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
void* Win32WindowSystem::current_fiber() {
    return GetCurrentFiber();
}
#pragma GCC diagnostic pop

WaitResult Win32WindowSystem::wait(std::optional<std::int64_t> timeout_ms) {
    if (m_ended) return WaitResult::Ended;
    if (!m_queue.empty()) {
        m_queue.pop()();
        return WaitResult::Delivered;
    }
    m_until_us.reset();
    if (timeout_ms)
        m_until_us = now_us() + std::clamp<std::int64_t>(*timeout_ms, 0, std::int64_t(1) << 40) * 1000;
    SwitchToFiber(m_pump_fiber);
    if (m_ended) return WaitResult::Ended;
    if (!m_queue.empty()) {
        m_queue.pop()();
        return WaitResult::Delivered;
    }
    return WaitResult::TimedOut;
}

bool Win32WindowSystem::due() const {
    return m_until_us && now_us() >= *m_until_us;
}

void CALLBACK Win32WindowSystem::pump_main(void* self) {
    auto* system = static_cast<Win32WindowSystem*>(self);
    for (;;) {
        system->pump();
        SwitchToFiber(system->m_main_fiber);
    }
}

void Win32WindowSystem::pump() {
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                m_ended = true;
                return;
            }
            DispatchMessageW(&message);
            if (m_ended || !m_queue.empty()) return;
        }
        if (due()) return;
        DWORD handles = 0;
        DWORD ms = INFINITE;
        if (m_until_us) {
            const std::int64_t left = *m_until_us - now_us();
            if (left <= 0) return;
            if (m_timer) {
                // Relative, in units of 100 ns.
                LARGE_INTEGER at;
                at.QuadPart = -left * 10;
                if (SetWaitableTimer(m_timer, &at, 0, nullptr, nullptr, FALSE)) handles = 1;
            }
            // The timer's period set to 1 ms makes this wait precise to it.
            if (!handles) ms = DWORD(std::min<std::int64_t>((left + 999) / 1000, INFINITE - 1));
        }
        MsgWaitForMultipleObjectsEx(handles, handles ? &m_timer : nullptr, ms, QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

// [modal loops]

void Win32WindowSystem::modal_entered(HWND hwnd) {
    if (m_modal_depth++ > 0) return;
    m_modal = hwnd;
    // The shortest period the system gives: the program's deadlines run late
    // by at most that much while the loop lasts.
    SetTimer(hwnd, kModalTimer, USER_TIMER_MINIMUM, nullptr);
}

void Win32WindowSystem::modal_left(HWND hwnd) {
    if (m_modal_depth == 0 || --m_modal_depth > 0) return;
    KillTimer(hwnd, kModalTimer);
    m_modal = nullptr;
}

void Win32WindowSystem::modal_tick() {
    // Only inside a loop the pump fiber runs; the next wait resumes it here.
    if (current_fiber() != m_pump_fiber) return;
    if (m_ended || !m_queue.empty() || due()) SwitchToFiber(m_main_fiber);
}

void Win32WindowSystem::session_ended() {
    // The session may end the process once the message is answered: the
    // program ends first, its wait returning Ended.
    m_ended = true;
    if (current_fiber() == m_pump_fiber) SwitchToFiber(m_main_fiber);
}

} // namespace gv
