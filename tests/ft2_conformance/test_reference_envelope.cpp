// Tests of tools/ft2_conformance/reference_envelope.cpp: reading ref/NAME.env.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/ft2_conformance/reference_envelope.h"

using namespace ft2conformance;

TEST(ReferenceEnvelope, ReadsTheValuesAfterTheComments)
{
    const std::vector<double> values =
        parseReferenceEnvelope("# 50-ms RMS\n# seconds 0.150\n0\n0.25\n5.3e-06\n");
    EXPECT_EQ(values, (std::vector<double>{0, 0.25, 5.3e-06}));
    EXPECT_THROW(parseReferenceEnvelope("# only comments\n"), std::runtime_error);
    EXPECT_THROW(parseReferenceEnvelope("0.1\nloud\n"), std::runtime_error);
}
