#pragma once

#include "calc/punching_check.h"

// Takes the check's notifications and does nothing with them, for tests
// that only want the record a check leaves.
struct SilentCheckDisplay : CheckDisplay {
    void ShowPerimeter(const std::string&) override {}
    void ZeroValueStop() override {}
    void OutOfRangeStop() override {}
    void ShowVerdict(const std::string&) override {}
};
