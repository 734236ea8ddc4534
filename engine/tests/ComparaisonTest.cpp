/*
 * Pins down when PresqueEgal accepts and refuses, with its NaN and infinity branches.
 */
#include "Comparaison.h"

#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(PresqueEgal, AcceptsValuesWithinTheRelativeTolerance) {
    EXPECT_TRUE(PresqueEgal(1.0, 1.0 + 1e-13));
    EXPECT_TRUE(PresqueEgal(1e300, 1e300 * (1 + 1e-13)));
    // The relative bound is a mere 1e-32 here; the absolute 1e-15 accepts the pair.
    EXPECT_TRUE(PresqueEgal(0.0, 1e-20, 1e-12, 1e-15));
    EXPECT_TRUE(PresqueEgal(Inf, Inf));
}

TEST(PresqueEgal, RejectsValuesOutsideTheTolerance) {
    EXPECT_FALSE(PresqueEgal(1.0, 1.0 + 1e-9));
    EXPECT_FALSE(PresqueEgal(0.0, 1e-20));
    EXPECT_FALSE(PresqueEgal(Inf, -Inf));
    // Gap and scaled tolerance are both infinite, so the isfinite test does the refusing.
    EXPECT_FALSE(PresqueEgal(1.0, Inf));
}

TEST(PresqueEgal, FailsOnAnUnexpectedNaN) {
    EXPECT_FALSE(PresqueEgal(1.0, NaN));
    EXPECT_FALSE(PresqueEgal(NaN, 1.0));
    EXPECT_TRUE(PresqueEgal(NaN, NaN));
}

} // namespace
