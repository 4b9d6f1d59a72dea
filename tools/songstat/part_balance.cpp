// part_balance.cpp: band powers and levels of two renders over one span, compared.
#include "tools/songstat/part_balance.h"

#include <algorithm>
#include <cmath>

namespace songstat {

double bandMarginDb(const SongRender& part, const SongRender& rest, const Span& span, const Band& band)
{
    return 10 * std::log10(std::max(bandPowerIn(part, span, band), 1e-30) /
                           std::max(bandPowerIn(rest, span, band), 1e-30));
}

double levelUnderMixDb(const SongRender& part, const SongRender& mix, const Span& span)
{
    return level(mix, span).rmsDb - level(part, span).rmsDb;
}

} // namespace songstat
