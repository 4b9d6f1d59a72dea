// part_balance.cpp: band powers and levels of two renders over one span, compared.
#include "tools/songstat/part_balance.h"

#include <algorithm>
#include <cmath>

namespace songstat {

double bandMarginDb(const SongRender& part, const SongRender& rest, const std::vector<Span>& spans,
                    const Band& band)
{
    double partPower = 0, restPower = 0;
    for (const Span& span : spans) {
        partPower += bandPowerIn(part, span, band);
        restPower += bandPowerIn(rest, span, band);
    }
    return 10 * std::log10(std::max(partPower, 1e-30) / std::max(restPower, 1e-30));
}

double levelUnderMixDb(const SongRender& part, const SongRender& mix, const Span& span)
{
    return level(mix, span).rmsDb - level(part, span).rmsDb;
}

} // namespace songstat
