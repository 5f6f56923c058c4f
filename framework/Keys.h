#pragma once

#include "Handler.h"

#include <span>

namespace gv {

// The keys the program answers to; any other does nothing.
enum class Key { Escape, Enter, Space, Left, Right, Up, Down };

// A key that raises one event of one control, exactly as the mouse would:
// the control's handler runs, nothing else.
struct KeyBinding {
    Key key { Key::Escape };
    int control { kForm };
    Event event { Event::Click };
};

// Controls laid out in cells that the arrow keys walk, as a pointer moves
// from one to the next: landing on a cell raises `land` of its control;
// Enter and Space raise `activate` of the cell's activator.
struct KeyGrid {
    int columns { 1 };
    std::span<const int> cells;      // reading order; kNoCell for a blank cell
    std::span<const int> activators; // one per cell
    Event land { Event::MouseMove };
    Event activate { Event::Click };

    static constexpr int kNoCell = -100;

    int rows() const { return columns > 0 ? int(cells.size()) / columns : 0; }
    bool blank(int cell) const { return cells[std::size_t(cell)] == kNoCell; }

    // The cell an arrow key leads to from `from` (-1: none yet, and the
    // first press lands on the first cell). Left and Right go through the
    // cells in reading order, from the end of a row to the start of the
    // next and from the last back to the first; Up and Down go along the
    // column and round it. Blank cells are passed over. -1 for a grid with
    // no cell, or a key that is no arrow.
    constexpr int next(int from, Key key) const {
        const int count = int(cells.size());
        int step = 0;
        switch (key) {
        case Key::Right:
            step = 1;
            break;
        case Key::Left:
            step = -1;
            break;
        case Key::Down:
            step = columns;
            break;
        case Key::Up:
            step = -columns;
            break;
        default:
            return -1;
        }
        if (from < 0 || from >= count) {
            for (int c = 0; c < count; ++c)
                if (!blank(c)) return c;
            return -1;
        }
        const bool along_columns = key == Key::Up || key == Key::Down;
        int at = from;
        for (int tries = 0; tries < count; ++tries) {
            if (along_columns) {
                const int column = at % columns;
                int row = at / columns + (step > 0 ? 1 : -1);
                row = (row + rows()) % rows();
                at = row * columns + column;
            } else {
                at = (at + step + count) % count;
            }
            if (!blank(at)) return at;
        }
        return from;
    }
};

} // namespace gv
