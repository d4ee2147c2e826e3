#pragma once

#include <omp.h>

namespace optics::detail {

// While it lives, parallel regions started on this thread may get fewer threads than there are
// cores when the machine is busy: the OpenMP runtime's dynamic adjustment (libgomp subtracts
// the load average from the cores). A second thread that must wait for a busy core slows a
// frame far more than it helps. The caller's own setting comes back afterwards.
class SharedCores {
public:
    SharedCores() : previous_(omp_get_dynamic()) { omp_set_dynamic(1); }
    ~SharedCores() { omp_set_dynamic(previous_); }
    SharedCores(const SharedCores&) = delete;
    SharedCores& operator=(const SharedCores&) = delete;

private:
    int previous_;
};

}  // namespace optics::detail
