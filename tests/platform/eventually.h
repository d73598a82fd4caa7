// For tests of threads: waits, polling, until a condition holds.
#pragma once

#include <chrono>
#include <thread>

// Waits up to 10 s for done to hold; false if it never did.
template <class Condition>
bool eventually(Condition done) {
    using namespace std::chrono_literals;
    auto give_up = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}
