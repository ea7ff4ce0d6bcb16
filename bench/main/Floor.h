#pragma once
// The floor of a window's cost: the same widgets built and shown bare by plain Qt (no layout
// file, no handlers, no run state), timed in turns with the program's own road in the same
// run, so a figure reads as a ratio to what Qt itself needs.
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

namespace tarnok::bench {

// Delivers every pending event as the event loop would, deferred deletes included, so
// nothing piles up from one iteration to the next.
void drainEvents();

class Blueprint {
public:
    // What `window` shows now: its menus and the widgets of its client area, each by the
    // plain Qt class it is made of, with place, text, font, colours and picture.
    static Blueprint of(const QWidget& window);
    // The same from plain Qt widgets, shown when `show` is set.
    std::unique_ptr<QWidget> build(bool show) const;
    // Widgets and menu entries copied (for the benchmark's counters).
    int widgets() const { return widgets_; }

    struct Node {
        QString kind;
        QRect geometry;
        bool hidden = false;
        QString text;
        QStringList items;
        bool setFont = false;
        QFont font;
        bool setPalette = false;
        QPalette palette;
        bool autoFill = false;
        bool scaled = false;
        QImage picture;
        std::vector<Node> children;
    };
    struct Menu {
        QString title;
        std::vector<Menu> entries; // an entry without entries is an item
    };

private:
    QString title_;
    QRect geometry_;
    bool menuBarShown_ = false;
    std::vector<Menu> menus_;
    Node client_;
    int widgets_ = 0;
};

// Times the program's road and its floor in turns, one of each per iteration, and reports
// the floor and the ratio beside the benchmark's own time. The floor runs with the
// benchmark's timer paused, so the benchmark's figure stays the program's alone.
class FloorClock {
public:
    using Clock = std::chrono::steady_clock;
    template <class F> void program(F&& f) {
        const auto t0 = Clock::now();
        f();
        program_ += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    template <class F> void floor(benchmark::State& st, F&& f) {
        st.PauseTiming();
        const auto t0 = Clock::now();
        f();
        floor_ += std::chrono::duration<double>(Clock::now() - t0).count();
        ++floors_;
        st.ResumeTiming();
    }
    // Counters "floor_ms" (the bare build per iteration) and "x_floor" (program / floor).
    void report(benchmark::State& st) const;

private:
    double program_ = 0;
    double floor_ = 0;
    int floors_ = 0;
};

} // namespace tarnok::bench
