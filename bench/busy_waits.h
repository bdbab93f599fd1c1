#pragma once
// The busy-loop waits of the benchmark's comparison build (see busy_waits.cpp).
#include <memory>

#include "engine/run_waits.h"

std::unique_ptr<dg::run::RunWaits> makeBusyWaits(dg::fs::FileCount &count, dg::fs::FollowedFolder &names);
