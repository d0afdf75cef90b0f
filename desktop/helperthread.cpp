// Starting a helper thread only where it costs the game nothing it needs.
#include "helperthread.h"

#include <sys/resource.h>

#include <system_error>
#include <utility>

namespace {

bool addressSpaceLimited()
{
    rlimit limit{};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

} // namespace

std::thread startHelperThread(std::function<void()> work)
{
    if (addressSpaceLimited())
        return {};
    try {
        return std::thread(std::move(work));
    } catch (const std::system_error &) {
        return {};
    }
}
