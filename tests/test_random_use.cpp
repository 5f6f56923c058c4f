// Random use of the whole guide on the headless desktop: a long seeded stream
// of pointer, clock and window-system events, with the program's rules
// checked after every one. GRIMVEIL_SEED picks another stream and replays a
// failing one; GRIMVEIL_EVENTS sets its length.
#include "Fixtures.h"
#include "Harness.h"
#include "framework/EventLoop.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>

namespace grimveil::testing {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261211;
// The headless desktop's size; pick_point's fallback draws x from 0 to 1023 and y from 0 to 767.
constexpr gv::Size kDisplay { 1024, 768 };
// Every this many events, every shown window is compared with a fresh paint,
// not only those presented since the last check.
constexpr long kFullCheckEvery = 64;

// Used when GRIMVEIL_SEED is unset or empty, so runs without it replay the same stream.
std::uint64_t seed() {
    const char* s = std::getenv("GRIMVEIL_SEED");
    return s && *s ? std::strtoull(s, nullptr, 0) : kDefaultSeed;
}

// Parsed like the seed, in any base strtol accepts; the test passes 120000 as the fallback.
long event_count(long fallback) {
    const char* s = std::getenv("GRIMVEIL_EVENTS");
    return s && *s ? std::strtol(s, nullptr, 0) : fallback;
}

// The order must match kKindNames, because describe and counts index the names by int(kind) and
// m_counts is sized from that array.
enum class Kind { Move, Click, Drag, Advance, CloseRequest, OutsideDestroy, Minimize, Restore, Expose };
constexpr std::string_view kKindNames[] = { "move",    "click",    "drag",    "advance", "close request",
                                            "destroy", "minimise", "restore", "expose" };

// at serves moves, clicks and a drag's press; tag is a screen index, used only by the
// window-system kinds; ms only by Advance.
struct Event {
    Kind kind { Kind::Move };
    gv::Point at;
    gv::Point to; // a drag's release
    int tag { -1 };
    int ms { 0 };
};

std::string describe(const Event& e) {
    std::ostringstream o;
    o << kKindNames[int(e.kind)];
    switch (e.kind) {
    case Kind::Move:
    case Kind::Click:
        o << " at " << e.at;
        break;
    case Kind::Drag:
        o << " from " << e.at << " to " << e.to;
        break;
    case Kind::Advance:
        o << " " << e.ms << " ms";
        break;
    default:
        // Only window-system kinds reach here, and next() never leaves them with tag -1, so the
        // index is never negative.
        o << " " << kScreenNames[e.tag];
        break;
    }
    return o.str();
}

// One run of the program, from start to its end.
struct Run {
    // Members are built in declaration order, so clock and desktop exist before app takes them,
    // and loop after all three; the reporter is set in the body, once errors exists.
    Run(gv::PictureSource& pictures, gv::FontProvider& fonts)
        : app(registry(), { desktop, pictures, fonts, clock }) {
        desktop.set_clock(&clock);
        // Each reported line is kept, and check fails on the first one.
        app.set_reporter([this](std::string_view line) { errors.emplace_back(line); });
        app.set_program_icon(program_icon());
    }
    gv::VirtualClock clock;
    gv::HeadlessDesktop desktop { kDisplay };
    gv::Application app;
    gv::EventLoop loop { app, desktop, clock };
    std::vector<std::string> errors;
};

class Storm {
public:
    // For each screen, collects the distinct controls other than the form that have a Click or
    // MouseMove handler, so pick_point aims where something reacts; the find keeps a control with
    // both handlers from counting twice.
    explicit Storm(std::uint64_t seed)
        : m_random(seed) {
        for (std::size_t i = 0; i < kScreenCount; ++i)
            for (const gv::Handler& h : registry()[i].handlers)
                if (h.control != gv::kForm &&
                    (h.event == gv::Event::Click || h.event == gv::Event::MouseMove) &&
                    std::ranges::find(m_targets[i], h.control) == m_targets[i].end())
                    m_targets[i].push_back(h.control);
    }

    ::testing::AssertionResult start() {
        // Adds the ending run's counts before make_unique replaces it and destroys its desktop; on
        // the first start m_run is null and nothing is added.
        tally_preparation();
        m_run = std::make_unique<Run>(m_assets, m_fonts);
        // Comparison records from the previous run must not match the new run's windows.
        m_checked.fill({ 0, 0 });
        ++m_programs;
        if (gv::Status s = m_run->app.start(start_screen()); !s)
            return ::testing::AssertionFailure() << "the program did not start: " << s.error();
        return ::testing::AssertionSuccess();
    }

    Event next() {
        // Each band is a share out of 1000: for example, 330 to 659 is a click, 33%; a drag is 2%,
        // an advance 25%, and an expose the last 0.8%.
        const int roll = uniform(0, 999);
        Event e;
        if (roll < 330) {
            e.kind = Kind::Move;
        } else if (roll < 660) {
            e.kind = Kind::Click;
        } else if (roll < 680) {
            e.kind = Kind::Drag;
        } else if (roll < 930) {
            e.kind = Kind::Advance;
        } else if (roll < 950) {
            e.kind = Kind::CloseRequest;
        } else if (roll < 965) {
            e.kind = Kind::OutsideDestroy;
        } else if (roll < 980) {
            e.kind = Kind::Minimize;
        } else if (roll < 992) {
            e.kind = Kind::Restore;
        } else {
            e.kind = Kind::Expose;
        }
        switch (e.kind) {
        case Kind::Move:
        case Kind::Click:
            e.at = pick_point();
            break;
        case Kind::Drag:
            e.at = pick_point();
            e.to = pick_point();
            break;
        case Kind::Advance: {
            const int bucket = uniform(0, 99);
            // Half the advances are short (0 to 100 ms), 35% medium, and 15% long enough for
            // slower timers to fire.
            e.ms = bucket < 50 ? uniform(0, 100) : bucket < 85 ? uniform(100, 1500) : uniform(1500, 6000);
            break;
        }
        default:
            // With no fitting window, for example a restore when nothing is minimised, the event
            // becomes a short advance, so m_counts tallies it as an advance.
            e.tag = pick_window(e.kind);
            if (e.tag < 0) {
                e.kind = Kind::Advance;
                e.ms = uniform(0, 100);
            }
            break;
        }
        return e;
    }

    void apply(const Event& e) {
        gv::HeadlessDesktop& d = m_run->desktop;
        // Counted by the final kind, after next() may have changed it.
        ++m_counts[int(e.kind)];
        switch (e.kind) {
        case Kind::Move:
            d.move_to(e.at);
            break;
        case Kind::Click:
            // The pointer moves first, so the click lands where the pointer already is.
            d.move_to(e.at);
            d.click(e.at);
            break;
        case Kind::Drag:
            // Press, move and release follow each other with no clock advance in between.
            d.press(e.at);
            d.move_to(e.to);
            d.release(e.to);
            break;
        case Kind::Advance:
            m_run->loop.run_for(e.ms);
            break;
        case Kind::CloseRequest:
            d.request_close(e.tag);
            break;
        case Kind::OutsideDestroy:
            d.destroy_from_outside(e.tag);
            break;
        case Kind::Minimize:
            d.minimize_window(e.tag);
            break;
        case Kind::Restore:
            d.restore_window(e.tag);
            break;
        case Kind::Expose:
            d.expose(e.tag);
            break;
        }
    }

    // The program's rules, after an event.
    ::testing::AssertionResult check(bool every_window) {
        // Checks run in order, so the first broken rule is the one reported.
        const Run& r = *m_run;
        if (!r.errors.empty()) return ::testing::AssertionFailure() << "reported: " << r.errors.front();
        // window_of points into this local copy, so its pointers are valid only during this call.
        const auto windows = r.desktop.windows();
        std::array<const gv::HeadlessDesktop::WindowInfo*, kScreenCount> window_of {};
        for (const auto& w : windows) {
            // A window whose screen index is out of range, or a second window for one screen,
            // fails here.
            if (std::size_t(w.screen) >= kScreenCount || window_of[w.screen])
                return ::testing::AssertionFailure() << "a stray window \"" << w.title << "\"";
            window_of[w.screen] = &w;
        }
        int loaded = 0;
        for (std::size_t i = 0; i < kScreenCount; ++i) {
            const gv::Screen* s = r.app.loaded(gv::ScreenIndex(i));
            const auto* w = window_of[i];
            if (!s && !w) continue;
            // A hidden screen's window destroyed by another client is made
            // again only when the screen is shown.
            if (s && !w && !s->shown()) {
                ++loaded;
                continue;
            }
            // After the cases above, exactly one of the two is missing.
            if (!s || !w)
                return ::testing::AssertionFailure()
                       << kScreenNames[i]
                       << (s ? " is loaded without a window" : " has a window but is not loaded");
            ++loaded;
            // Only a screen seen with its window counts as reached for unreached().
            m_reached[i] = true;
            if (s->shown() != w->shown)
                return ::testing::AssertionFailure()
                       << kScreenNames[i] << (s->shown() ? " is" : " is not") << " shown, its window"
                       << (w->shown ? " is" : " is not");
            // The state is compared only while the screen is shown.
            if (s->shown() && s->window_state() != w->state)
                return ::testing::AssertionFailure()
                       << kScreenNames[i] << " is in state " << int(s->window_state()) << ", its window in "
                       << int(w->state);
        }
        // loaded also counts hidden screens whose window was destroyed, so such a program still
        // counts as running.
        if (r.app.finished() != (loaded == 0))
            return ::testing::AssertionFailure() << (loaded ? "the program has ended with screens loaded"
                                                            : "no screen is loaded, yet it runs");
        if (r.app.finished() && r.app.next_deadline())
            return ::testing::AssertionFailure() << "a timer ticks after the end";
        if (const gv::Screen* grid = r.app.loaded(index_of(ScreenId::Moves001)); grid) {
            // A return of -2 marks a broken grid; a non-negative value is the highlighted fighter,
            // recorded for unreached().
            if (highlighted_fighter(*grid) == -2)
                return ::testing::AssertionFailure()
                       << "the grid shows a fighter's two tiles, or none, or two highlights";
            if (const int h = highlighted_fighter(*grid); h >= 0) m_highlighted[h] = true;
        }

        // Compare the windows presented since the last check, and new ones.
        for (std::size_t i = 0; i < kScreenCount; ++i) {
            const auto* w = window_of[i];
            if (!w || !w->shown) continue;
            // serial tells window instances apart and presents counts their presents, so a change
            // in either means new pixels.
            const std::pair seen { w->serial, w->presents };
            if (every_window || seen != m_checked[i]) {
                ++m_paint_checks;
                // The loaded screen cannot be null here: a shown window without a loaded screen
                // already failed above.
                if (auto same = presented_is_fresh_paint(r.desktop, *r.app.loaded(gv::ScreenIndex(i)), int(i),
                                                         m_scratch[i]);
                    !same)
                    return same;
            }
            // Recorded even when not compared, so an unchanged window is skipped next time.
            m_checked[i] = seen;
        }
        return ::testing::AssertionSuccess();
    }

    // After the end nothing ticks, however long one waits.
    bool finished() const { return m_run->app.finished(); }
    ::testing::AssertionResult check_the_end() {
        // Waits a random 0 to 20000 ms; afterwards no timer, window or reported error may remain.
        m_run->loop.run_for(uniform(0, 20000));
        if (m_run->app.next_deadline() || !m_run->desktop.windows().empty() || !m_run->errors.empty())
            return ::testing::AssertionFailure() << "something lives on after the end";
        return ::testing::AssertionSuccess();
    }

    // Hand-overs whose window was made ready ahead, and warm-ups before a
    // tick, over every run so far.
    void tally_preparation() {
        if (!m_run) return;
        m_prepared_used += m_run->desktop.prepared_windows_used();
        // Counts journal entries beginning with "warm ".
        m_warmed += std::ranges::count_if(m_run->desktop.journal(),
                                          [](const std::string& e) { return e.starts_with("warm "); });
    }
    long prepared_used() const { return m_prepared_used; }
    long warmed() const { return m_warmed; }

    long programs() const { return m_programs; }
    long paint_checks() const { return m_paint_checks; }
    // Lists the screen names never reached, then the highlight tiles of fighters never
    // highlighted; the test expects the list to be empty.
    std::vector<std::string_view> unreached() const {
        std::vector<std::string_view> out;
        for (std::size_t i = 0; i < kScreenCount; ++i)
            if (!m_reached[i]) out.push_back(kScreenNames[i]);
        for (int f = 0; f < layouts::kFighters; ++f)
            if (!m_highlighted[f]) out.push_back(layouts::kFighterNames[f].highlight_tile.view());
        return out;
    }
    std::string counts() const {
        std::ostringstream o;
        for (std::size_t k = 0; k < m_counts.size(); ++k)
            o << (k ? ", " : "") << kKindNames[k] << " " << m_counts[k];
        return o.str();
    }

private:
    // Both bounds are inclusive, so uniform(0, 9) < 7 holds 7 times in 10.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    // Mostly a hot-spot or a tile of a window on screen, the front one above
    // all; else anywhere on the desktop.
    gv::Point pick_point() {
        // Only windows shown and not minimised can be hit.
        std::vector<gv::HeadlessDesktop::WindowInfo> on_screen;
        for (auto& w : m_run->desktop.windows())
            if (w.shown && w.state != gv::WindowState::Minimized) on_screen.push_back(std::move(w));
        if (!on_screen.empty() && uniform(0, 9) < 7) {
            // Three times in four it takes the last window in the list, the front one; otherwise
            // any window on screen.
            const auto& w =
                uniform(0, 3) ? on_screen.back() : on_screen[uniform(0, int(on_screen.size()) - 1)];
            const auto& targets = m_targets[w.screen];
            if (const gv::Screen* s = m_run->app.loaded(w.screen); s && !targets.empty()) {
                const gv::Control& c = s->controls()[targets[uniform(0, int(targets.size()) - 1)]];
                // Clipping to the window's own size keeps the point inside its frame; a control
                // wholly outside gives an empty rect and the desktop-wide fallback.
                const gv::Rect r = c.visible_rect.intersected({ 0, 0, w.frame.width, w.frame.height });
                if (!r.empty())
                    return { w.frame.x + r.x + uniform(0, r.width - 1),
                             w.frame.y + r.y + uniform(0, r.height - 1) };
            }
        }
        return { uniform(0, kDisplay.width - 1), uniform(0, kDisplay.height - 1) };
    }

    // A window the window system can act on: any for a destroy, a shown one
    // otherwise, a minimised one for a restore. -1 when there is none.
    int pick_window(Kind kind) {
        std::vector<int> tags;
        for (const auto& w : m_run->desktop.windows()) {
            const bool minimised = w.state == gv::WindowState::Minimized;
            // A destroy takes any window, hidden ones too; the other kinds need a shown one,
            // minimised for a restore and not minimised for a close request, minimise or expose.
            if (kind == Kind::OutsideDestroy || (w.shown && (kind == Kind::Restore) == minimised))
                tags.push_back(w.screen);
        }
        return tags.empty() ? -1 : tags[uniform(0, int(tags.size()) - 1)];
    }

    std::mt19937_64 m_random;
    gv::PictureFileDecoder m_decoder;
    // The assets and fonts outlive each Run, which is handed them; declared before m_run, they are
    // destroyed after it.
    gv::AssetStore m_assets { embedded_assets(), m_decoder };
    gv::FreeTypeFonts m_fonts { embedded_fonts(), font_substitutes() };
    // Filled once in the constructor and used by every run.
    std::array<std::vector<int>, kScreenCount> m_targets;
    std::unique_ptr<Run> m_run;
    // The window and its count of presents at the last comparison.
    std::array<std::pair<int, int>, kScreenCount> m_checked {};
    std::array<bool, kScreenCount> m_reached {};
    std::array<bool, layouts::kFighters> m_highlighted {};
    std::array<long, std::size(kKindNames)> m_counts {};
    std::array<gv::Bitmap, kScreenCount> m_scratch; // one per screen, so each keeps its size
    long m_programs { 0 };
    long m_paint_checks { 0 };
    long m_prepared_used { 0 };
    long m_warmed { 0 };
};

TEST(RandomUse, EveryRuleHoldsAfterEveryEvent) {
    const std::uint64_t s = seed();
    // 120000 events unless GRIMVEIL_EVENTS says otherwise.
    const long events = event_count(120000);
    std::printf("random use: seed %llu (GRIMVEIL_SEED), %ld events (GRIMVEIL_EVENTS)\n",
                static_cast<unsigned long long>(s), events);
    const auto began = std::chrono::steady_clock::now();
    Storm storm(s);
    ASSERT_TRUE(storm.start()) << "seed " << s;
    // The last events, for the report of a failure.
    std::array<Event, 16> recent {};
    for (long n = 0; n < events; ++n) {
        const Event e = storm.next();
        // A ring buffer: event n is stored in slot n % 16, overwriting event n - 16.
        recent[std::size_t(n) % recent.size()] = e;
        storm.apply(e);
        // Event 0 and every 64th event after it get a full comparison of all shown windows.
        if (auto held = storm.check(n % kFullCheckEvery == 0); !held) {
            std::string log;
            // Prints up to the last 16 events in order; at n = 100 that is events 85 to 100.
            for (long k = std::max(0L, n - long(recent.size()) + 1); k <= n; ++k)
                log += "\n  " + std::to_string(k) + ": " + describe(recent[std::size_t(k) % recent.size()]);
            FAIL() << "seed " << s << ", event " << n << " (" << describe(e) << "): " << held.message()
                   << "\nthe last events:" << log << "\nreplay with GRIMVEIL_SEED=" << s;
        }
        // When the program has ended, it checks that nothing lingers, then starts a fresh run; the
        // Storm's totals carry over.
        if (storm.finished()) {
            ASSERT_TRUE(storm.check_the_end()) << "seed " << s << ", event " << n;
            ASSERT_TRUE(storm.start()) << "seed " << s << ", event " << n;
        }
    }
    // The last run is added here, as no further start() will add it.
    storm.tally_preparation();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("random use: %ld events in %.1f s, %ld programs, %ld comparisons with a fresh paint, %ld "
                "hand-overs to a window made ready, %ld warm-ups\n  %s\n",
                events, seconds, storm.programs(), storm.paint_checks(), storm.prepared_used(),
                storm.warmed(), storm.counts().c_str());
    // Preparation, warm-up and deferred closes are the loop's: the storm must
    // keep reaching them, or it tests the program without them. Many runs
    // end before any hand-over (a close request on the splash), so a share.
    EXPECT_GT(storm.prepared_used() * 4, storm.programs()) << "seed " << s;
    EXPECT_GT(storm.warmed() * 4, storm.programs()) << "seed " << s;
    EXPECT_EQ(storm.unreached(), std::vector<std::string_view> {}) << "seed " << s << ": never reached";
    // More than 10 programs shows that runs keep ending and the restart path in the loop is used.
    EXPECT_GT(storm.programs(), 10) << "seed " << s << ": the program should end and start again";
}

} // namespace
} // namespace grimveil::testing
