/*
 * Defines the contract checks as a static table of Clause entries, each a name, a sentence and a
 * function that takes a Layer and runs gtest assertions against the WindowSystem that Layer::open
 * makes. A Recorder is the WindowEvents sink for every window a clause creates. It logs each
 * callback and whether Recorder::pump's wait was under way, so a clause can tell events delivered
 * from a wait apart from ones an operation called back directly. Each clause opens its own layer
 * instance, so clauses share no state. request builds the WindowRequest they pass, and describe
 * turns a log into a failure message.
 */
#pragma once

// The window-system contract as a table: one check for each of its clauses,
// written once and run against every layer (the headless desktop in the unit
// tests, the X layer under Xvfb, the next platform's under its own display).

#include "framework/Bitmap.h"
#include "framework/WindowSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gv::contract {

// What a clause needs of a layer beyond the contract: a fresh instance, and
// the time that passes for it (virtual for the headless desktop).
struct Layer {
    // Called once at the start of each clause, which owns the returned instance for its whole run.
    std::function<std::unique_ptr<WindowSystem>()> open;
    // Read before and after waits to measure elapsed time, so it has to follow the same clock the
    // layer's wait runs on.
    std::function<std::int64_t()> now_ms;
};

// Every event a layer delivers, and whether a wait was under way when it came.
class Recorder final : public WindowEvents {
public:
    struct Seen {
        std::string what;
        ScreenIndex screen;
        // True when the callback ran inside windows.wait during pump; EventsComeOnlyFromAWait
        // fails on any entry where it is false.
        bool in_wait;
    };

    // Waits, as the loop would, until `ms` have passed on the layer's clock.
    void pump(WindowSystem& windows, const Layer& layer, std::int64_t ms) {
        // The clock is re-read after each wait, so a wait that returns early is followed by
        // another for only the time left: a pump of 300 ms whose first wait returns after 120 ms
        // waits again for about 180.
        const std::int64_t until = layer.now_ms() + ms;
        for (std::int64_t left = ms; left > 0; left = until - layer.now_ms()) {
            // The flag brackets only the wait call, so callbacks made from inside it are marked
            // in_wait and any made by an operation elsewhere are not.
            m_in_wait = true;
            const WaitResult r = windows.wait(left);
            m_in_wait = false;
            // Ended or Lost stops pumping even with time left; any other result keeps waiting
            // until the deadline.
            if (r == WaitResult::Ended || r == WaitResult::Lost) break;
        }
    }
    const std::vector<Seen>& seen() const { return m_seen; }
    // Only entries noted while no wait was running; an empty result means every callback came from
    // a wait.
    std::vector<Seen> outside_waits() const {
        std::vector<Seen> out;
        for (const Seen& s : m_seen)
            if (!s.in_wait) out.push_back(s);
        return out;
    }
    // Matches on the names the overrides below pass to note, such as "error" or "state".
    bool saw(std::string_view what, ScreenIndex screen) const {
        return std::ranges::any_of(m_seen,
                                   [&](const Seen& s) { return s.what == what && s.screen == screen; });
    }

    // Each override records only the event's name and screen; positions, sizes, keys and statuses
    // are dropped.
    void window_mouse_move(ScreenIndex s, Point) override { note("move", s); }
    void window_mouse_button(ScreenIndex s, Point, MouseButton, bool) override { note("button", s); }
    void window_close_requested(ScreenIndex s) override { note("close", s); }
    void window_state_changed(ScreenIndex s, WindowState) override { note("state", s); }
    void window_resized(ScreenIndex s, Size) override { note("resized", s); }
    void window_key(ScreenIndex s, Key) override { note("key", s); }
    void window_exposed(ScreenIndex s) override { note("exposed", s); }
    void window_colors_changed(ScreenIndex s) override { note("colors", s); }
    void window_error(ScreenIndex s, const Status&) override { note("error", s); }

private:
    // Copies the wait flag as it stands at the moment of the callback.
    void note(std::string what, ScreenIndex s) { m_seen.push_back({ std::move(what), s, m_in_wait }); }
    std::vector<Seen> m_seen;
    bool m_in_wait { false };
};

// Titles the window after its screen number, with a 200 x 100 client area and Normal state unless
// told otherwise; clauses later pick out a window's events by that screen number.
inline WindowRequest request(ScreenIndex screen, Size size = { 200, 100 },
                             WindowState state = WindowState::Normal) {
    WindowRequest r;
    r.title = "contract " + std::to_string(screen);
    r.client_size = size;
    r.screen = screen;
    r.initial_state = state;
    return r;
}

// Joins the log as "what of screen; " pairs for failure messages, e.g. "move of 1; state of 1; ".
inline std::string describe(const std::vector<Recorder::Seen>& seen) {
    std::string out;
    for (const Recorder::Seen& s : seen) out += s.what + " of " + std::to_string(s.screen) + "; ";
    return out;
}

struct Clause {
    const char* name; // a test name: letters only
    const char* says;
    void (*check)(const Layer&);
};

// Lets gtest print a Clause parameter by its name alone instead of its raw bytes.
inline void PrintTo(const Clause& clause, std::ostream* out) {
    *out << clause.name;
}

// How long a real server and window manager are given to answer.
constexpr std::int64_t kSettle = 300;

// Each check's fatal ASSERTs return only from its own lambda, so a failed precondition ends that
// clause alone.
inline const Clause kClauses[] = {
    { "NewWindowIsOfTheSizeAsked", "a new window has the client size asked for, before it is shown",
      [](const Layer& layer) {
          auto windows = layer.open();
          Recorder events;
          auto w = windows->create_window(request(1, { 321, 123 }), events);
          ASSERT_FALSE(w.is_error()) << w.error();
          // Checked before any show, so the size has to come from creation alone.
          EXPECT_EQ(w.value()->client_size(), (Size { 321, 123 }));
      } },
    { "EventsComeOnlyFromAWait",
      "no operation calls the events back; a maximising show's new size arrives from a wait",
      [](const Layer& layer) {
          auto windows = layer.open();
          Recorder events;
          auto made = windows->create_window(request(1), events);
          ASSERT_FALSE(made.is_error()) << made.error();
          std::unique_ptr<Window> w = made.release_value();
          ASSERT_TRUE(w->show(WindowState::Maximized).is_ok());
          // The size a maximised window covers on this layer's geometry; show has to report it
          // already, before any wait.
          const Size covered = windows->geometry().maximised().size();
          EXPECT_EQ(w->client_size(), covered) << "the show itself gives the new size";
          Bitmap picture(covered.width, covered.height, rgb(10, 20, 30));
          const Rect all = picture.rect();
          ASSERT_TRUE(w->present(picture, { &all, 1 }).is_ok());
          ASSERT_TRUE(w->minimize().is_ok());
          // An empty plan and one preparation step are operations too, and must call nothing back
          // either.
          windows->plan({});
          (void)windows->prepare_next();
          // First check, before any wait: the operations themselves delivered nothing.
          EXPECT_TRUE(events.outside_waits().empty()) << describe(events.outside_waits());
          // Then a real wait, in which the maximise's resize and other events may arrive; every
          // one has to be flagged in_wait.
          events.pump(*windows, layer, kSettle);
          EXPECT_TRUE(events.outside_waits().empty()) << describe(events.outside_waits());
      } },
    { "OperationsOnALiveWindowSucceed", "show, present, minimise and show again answer ok",
      [](const Layer& layer) {
          auto windows = layer.open();
          Recorder events;
          auto made = windows->create_window(request(2), events);
          ASSERT_FALSE(made.is_error()) << made.error();
          std::unique_ptr<Window> w = made.release_value();
          EXPECT_TRUE(w->show(WindowState::Normal).is_ok());
          Bitmap picture(200, 100, rgb(200, 0, 0));
          // Presents only the left half of the 200 x 100 picture, a partial update.
          const Rect half { 0, 0, 100, 100 };
          EXPECT_TRUE(w->present(picture, { &half, 1 }).is_ok());
          EXPECT_TRUE(w->minimize().is_ok());
          EXPECT_TRUE(w->show(WindowState::Normal).is_ok());
          // After minimise and a Normal show, the window is back at the requested 200 x 100.
          EXPECT_EQ(w->client_size(), (Size { 200, 100 }));
          events.pump(*windows, layer, kSettle);
          // Only errors for screen 2 fail the clause; other events during the pump are allowed.
          EXPECT_FALSE(events.saw("error", 2)) << describe(events.seen());
      } },
    { "AWaitNeverSleepsPastItsTimeOut", "a wait returns by its time-out, and a wait of 0 at once",
      [](const Layer& layer) {
          auto windows = layer.open();
          // 0 checks an immediate return; 40 and 120 check that a wait with nothing to deliver
          // stops at its time-out.
          for (const std::int64_t timeout : { 0, 40, 120 }) {
              const std::int64_t before = layer.now_ms();
              const WaitResult r = windows->wait(timeout);
              const std::int64_t took = layer.now_ms() - before;
              EXPECT_NE(r, WaitResult::Lost);
              // 20 ms of slack covers scheduling on a real display: a 40 ms wait may take up to
              // 60.
              EXPECT_LE(took, timeout + 20) << "a wait of " << timeout << " ms";
          }
      } },
    { "PreparationEnds", "preparing a plan ends, and what it made ready is used",
      [](const Layer& layer) {
          auto windows = layer.open();
          const PlannedWindow planned[] { { request(3), 1000 }, { request(4, { 120, 90 }), 1000 } };
          windows->plan(planned);
          int pieces = 0;
          while (windows->prepare_next()) ASSERT_LT(++pieces, 64) << "preparation does not end";
          Recorder events;
          auto w = windows->create_window(request(3), events);
          ASSERT_FALSE(w.is_error()) << w.error();
          // Screen 3 was planned at the default size, and creating it after preparation still has
          // to give 200 x 100.
          EXPECT_EQ(w.value()->client_size(), (Size { 200, 100 }));
          EXPECT_TRUE(w.value()->show(WindowState::Normal).is_ok());
          // Replacing the plan with an empty one has to leave nothing to prepare.
          windows->plan({});
          EXPECT_FALSE(windows->prepare_next()) << "nothing left once nothing is planned";
      } },
    { "AWindowsEndTakesItsEventsWithIt", "nothing is delivered for a window once it is gone",
      [](const Layer& layer) {
          auto windows = layer.open();
          Recorder events;
          {
              // The window is destroyed at the end of this block, right after a maximising show,
              // so the events that show caused may still be pending.
              auto made = windows->create_window(request(5), events);
              ASSERT_FALSE(made.is_error()) << made.error();
              ASSERT_TRUE(made.value()->show(WindowState::Maximized).is_ok());
          }
          // Anything arriving during this wait for screen 5 has to be dropped, as its window no
          // longer exists.
          events.pump(*windows, layer, kSettle);
          EXPECT_TRUE(std::ranges::none_of(events.seen(), [](const Recorder::Seen& s) {
              return s.screen == 5;
          })) << describe(events.seen());
      } },
};

} // namespace gv::contract
