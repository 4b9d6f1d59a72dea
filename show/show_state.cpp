// show_state.cpp: the show's one state.
#include "show/show_state.h"

#include <cmath>

namespace {

Show state;

} // namespace

double musicStartSeconds(int32_t fps)
{
    return (std::floor(static_cast<double>(musicStartDelay) * fps) + 1) / fps;
}

Show& show()
{
    return state;
}

void resetShowState()
{
    state = Show{};
}
