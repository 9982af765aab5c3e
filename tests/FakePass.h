#pragma once
// What a drawing pass tells the window, counted: the beeps and the point
// button's busy and ready states.

#include "plot/Plot.h"

namespace zu::test {

class FakeBeeper : public Beeper {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class FakeButton : public PassIndicator {
public:
    void PassStarted() override {
        ++started;
        busy = true;
    }
    void PassEnded() override {
        ++ended;
        busy = false;
    }
    int started = 0;
    int ended = 0;
    bool busy = false;
};

}  // namespace zu::test
