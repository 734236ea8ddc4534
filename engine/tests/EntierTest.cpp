// A real to an integer type: the table of the edges (NaN, infinities, +-1E308, each type's
// limits and the doubles just inside and outside them, negative zero), then a sweep of every
// binary exponent against a wider integer clamped by hand.
#include "engine/Entier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// Both constants are constexpr because the static_asserts below evaluate them while compiling; a
// cast that is undefined for some value would be rejected there.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Checked at compile time too: the helper is usable in constant expressions.
static_assert(EntierBorne<int>(1E308) == std::numeric_limits<int>::max());
// An infinity is clamped like a finite value too far out, so -Inf ends at the lowest int.
static_assert(EntierBorne<int>(-Inf) == std::numeric_limits<int>::min());
// The optional second argument is what a NaN gives back, here -1 in place of the default 0.
static_assert(EntierBorne<int>(NaN, -1) == -1);
static_assert(EntierBorne<std::uint8_t>(-3.0) == 0);

// Attendu has the target type itself, so a table entry beyond the range of T is a narrowing error
// in the braces and does not compile.
template <typename T> struct TCas {
    double Valeur;
    T Attendu;
};

// T has to be named at each call, since nested braces give the compiler nothing to deduce it from.
// Type is only text for the failure message.
template <typename T> void VerifieTable(std::initializer_list<TCas<T>> Table, const char* Type) {
    for (const TCas<T>& c : Table) {
        EXPECT_EQ(EntierBorne<T>(c.Valeur), c.Attendu) << Type << " de " << c.Valeur;
    }
}

TEST(EntierBorne, IntAuxBordsDeSaPlage) {
    constexpr int Max = 2147483647;
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    constexpr int Min = -Max - 1;
    // The fraction is dropped before the limits matter, so what fits reaches almost one unit past
    // each end. 2147483647.99999 truncates to Max and -2147483648.99999 to Min, both in range;
    // 2147483648.0 and -2147483649.0 are the first whole values that must be clamped.
    VerifieTable<int>({{NaN, 0},
                       {Inf, Max},
                       {-Inf, Min},
                       {1E308, Max},
                       {-1E308, Min},
                       {2E10, Max},
                       {-2E10, Min},
                       {2147483647.0, Max},
                       {2147483647.99999, Max},
                       {2147483648.0, Max},
                       {2147483649.0, Max},
                       {2147483646.5, 2147483646},
                       {-2147483647.5, -2147483647},
                       {-2147483648.0, Min},
                       {-2147483648.99999, Min},
                       {-2147483649.0, Min},
                       {0.0, 0},
                       {-0.0, 0},
                       {5E-324, 0},
                       {-5E-324, 0},
                       {0.999, 0},
                       {-0.999, 0},
                       {2.5, 2},
                       {-2.5, -2},
                       {1E9, 1000000000}},
                      "int");
}

TEST(EntierBorne, ChaqueTypeEntierEmploye) {
    // The same edges at 16 bits: 32767.9 and -32768.9 truncate onto the limits, while 32768.0 and
    // -32769.0 are out of range and clamped to them.
    VerifieTable<std::int16_t>({{NaN, 0},
                                {32767.9, 32767},
                                {32768.0, 32767},
                                {1E308, 32767},
                                {-32768.9, -32768},
                                {-32769.0, -32768},
                                {-Inf, -32768},
                                {-0.0, 0}},
                               "int16_t");
    // For an unsigned type two paths lead to 0: -0.5 truncates to it, and -1.0 is below the range
    // and clamped. At the top, 255.9 truncates to 255 and 256.0 is clamped.
    VerifieTable<std::uint8_t>({{NaN, 0},
                                {255.9, 255},
                                {256.0, 255},
                                {Inf, 255},
                                {-0.5, 0},
                                {-1.0, 0},
                                {-1E308, 0},
                                {-0.0, 0},
                                {127.5, 127}},
                               "uint8_t");
    // The largest doubles below 2^63 and 2^64 are whole and kept; 2^63 and 2^64 are just out.
    VerifieTable<std::int64_t>({{NaN, 0},
                                {9223372036854775808.0, std::numeric_limits<std::int64_t>::max()},
                                {9223372036854774784.0, 9223372036854774784},
                                {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
                                {-9223372036854774784.0, -9223372036854774784},
                                {-1E19, std::numeric_limits<std::int64_t>::min()},
                                {1E308, std::numeric_limits<std::int64_t>::max()},
                                {-0.0, 0}},
                               "int64_t");
    // Doubles just below 2^64 are 2048 apart, so the largest is 2^64 - 2048 =
    // 18446744073709549568. The type's maximum, 2^64 - 1, has no exact double and rounds up to
    // 2^64, so a plain test of v > max would let 2^64 through.
    VerifieTable<std::uint64_t>(
        {{NaN, 0},
         {18446744073709551616.0, std::numeric_limits<std::uint64_t>::max()},
         {18446744073709549568.0, 18446744073709549568u},
         {-1.0, 0},
         {Inf, std::numeric_limits<std::uint64_t>::max()}},
        "uint64_t");
    // 4294967295.5 is above the largest unsigned, yet truncates to it; 4294967296.0 is the first
    // value clamped.
    VerifieTable<unsigned>(
        {{4294967295.5, 4294967295u}, {4294967296.0, 4294967295u}, {-0.0, 0u}, {-Inf, 0u}},
        "unsigned");
    // long is 64 bits here and 32 bits on Windows: its own limits either way.
    VerifieTable<long>({{1E308, std::numeric_limits<long>::max()},
                        {-1E308, std::numeric_limits<long>::min()},
                        {-123.75, -123}},
                       "long");
    VerifieTable<std::size_t>(
        {{1E308, std::numeric_limits<std::size_t>::max()}, {-1.0, 0}, {4096.5, 4096}}, "size_t");
}

TEST(EntierBorne, NaNDonneLeChoixDeLAppelant) {
    EXPECT_EQ(EntierBorne<int>(NaN), 0);
    // The sign of a NaN does not count: -NaN takes the caller's choice too.
    EXPECT_EQ(EntierBorne<int>(-NaN, 2), 2);
    EXPECT_EQ(EntierBorne<std::int16_t>(NaN, std::int16_t{-32767}), -32767);
    EXPECT_EQ(EntierBorne<std::size_t>(NaN, std::size_t{101}), 101u);
    // ArrondiBorne takes the same second argument for NaN.
    EXPECT_EQ(ArrondiBorne<int>(NaN, 7), 7);
    // Only NaN takes the choice: the infinities keep their bounds.
    EXPECT_EQ(EntierBorne<int>(Inf, 7), std::numeric_limits<int>::max());
}

TEST(EntierBorne, FloatEtLongDouble) {
    EXPECT_EQ(EntierBorne<int>(3.4E38F), std::numeric_limits<int>::max());
    // Floats in this range are 128 apart: 2147483648 - 128 = 2147483520, which must come through
    // unchanged and not be clamped.
    EXPECT_EQ(EntierBorne<int>(2147483520.0F), 2147483520); // the largest float below 2^31
    EXPECT_EQ(EntierBorne<int>(2147483648.0F), std::numeric_limits<int>::max());
    EXPECT_EQ(EntierBorne<int>(std::numeric_limits<float>::quiet_NaN(), 3), 3);
    // With the limits held in long double, the fraction is still dropped first: 2147483647.5 gives
    // 2147483647 and -2147483648.5 gives -2147483648.
    EXPECT_EQ(EntierBorne<int>(2147483647.5L), std::numeric_limits<int>::max());
    EXPECT_EQ(EntierBorne<int>(-2147483648.5L), std::numeric_limits<int>::min());
    EXPECT_EQ(EntierBorne<std::int64_t>(1E4000L), std::numeric_limits<std::int64_t>::max());
}

TEST(ArrondiBorne, AuPlusProcheLesMoitiesLoinDeZero) {
    // Rounding comes before clamping. 2147483646.5 rounds to 2147483647 and just fits;
    // 2147483647.5 rounds to 2147483648 and is brought back. Below, -2147483648.4 rounds to the
    // lowest int, while -2147483648.5 rounds one past it and is clamped.
    const struct {
        double Valeur;
        int Attendu;
    } Table[] = {
        {2.5, 3},
        {-2.5, -3},
        {0.49999999999999994, 0}, // adding 0.5 would round it up to 1
        {-0.49999999999999994, 0},
        {2147483646.5, 2147483647},
        {2147483647.4, 2147483647},
        {2147483647.5, 2147483647},
        {-2147483648.4, -2147483647 - 1},
        {-2147483648.5, -2147483647 - 1},
        {1E308, 2147483647},
        {-Inf, -2147483647 - 1},
        {-0.0, 0},
    };
    for (const auto& c : Table) {
        EXPECT_EQ(ArrondiBorne<int>(c.Valeur), c.Attendu) << c.Valeur;
    }
    // 32766.5 reaches the limit by rounding alone; 32767.5 rounds to 32768 and reaches it by the
    // clamp.
    EXPECT_EQ(ArrondiBorne<std::int16_t>(32766.5), 32767);
    EXPECT_EQ(ArrondiBorne<std::int16_t>(32767.5), 32767);
}

TEST(ArrondiBorne, BalayageDesMoitiesEtDeLeursVoisinsContreLePlancher) {
    // The oracle from the floor of |v| and the distance to it, exact for v >= 0; halves, their
    // neighbours and random values up to 2^52, where a fraction still exists.
    const auto Oracle = [](double v) {
        // Working on |v| and restoring the sign at the end sends halves away from zero on both
        // sides: for -2.5, a = 2.5, f = 2, the distance is 0.5, so n = 3 and the result is -3.
        const double a = std::fabs(v);
        const double f = std::floor(a);
        const auto n = static_cast<long long>(a - f >= 0.5 ? f + 1 : f);
        return v < 0 ? -n : n;
    };
    // A fixed seed repeats the same draws at each run, so a reported value can be found again.
    std::mt19937_64 Hasard(52);
    int Ecarts = 0;
    for (int e = -3; e <= 52; ++e) {
        for (int k = 0; k < 200; ++k) {
            const double m = std::uniform_real_distribution<double>(0.0, 1.0)(Hasard);
            // Below 2^52 a double can still hold a half, so adding 0.5 to the floor is exact. With
            // e = -3 the floor is 0 and the half tested is 0.5 itself.
            const double Moitie = std::floor(std::ldexp(m, e)) + 0.5;
            for (const double v : {Moitie, std::nextafter(Moitie, 0.0), std::nextafter(Moitie, Inf),
                                   std::ldexp(m, e)}) {
                for (const double s : {v, -v}) {
                    // Ecarts goes up only on a mismatch, thanks to the short circuit. All of them
                    // are counted, but only the first five are printed.
                    if (ArrondiBorne<long long>(s) != Oracle(s) && ++Ecarts <= 5) {
                        ADD_FAILURE() << s;
                    }
                }
            }
        }
    }
    EXPECT_EQ(Ecarts, 0);
}

// The oracle: the value truncated in a 128-bit integer where it fits (|v| < 2^127), clamped to
// the type's range by integer comparisons; beyond it, the sign alone.
__extension__ using TEntier128 = __int128;

template <typename T> T Oracle(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // This branch must come before the cast, which is undefined for infinities and for values too
    // large for 128 bits. 2^126 is far beyond each 64-bit limit, so nothing that needs a real
    // comparison is lost.
    if (std::fabs(v) >= 0x1p126) {
        return v > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    }
    const TEntier128 Tronque = static_cast<TEntier128>(v);
    // Both sides are widened to the signed 128-bit type, so a negative value is never turned into
    // a huge unsigned one. For uint8_t, -1.5 truncates to -1, is below 0 and gives 0.
    if (Tronque > static_cast<TEntier128>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    if (Tronque < static_cast<TEntier128>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(Tronque);
}

// Compares EntierBorne with Oracle for one type over the whole range of double, in both signs.
// Past five mismatches it only counts, so a broken type does not flood the log.
template <typename T> void Balaye(const char* Type) {
    std::mt19937_64 Hasard(20240624);
    std::uniform_real_distribution<double> Mantisse(1.0, 2.0);
    int Ecarts = 0;
    // 2^-1074 is the smallest subnormal and 2^1023 the largest finite power of two, so each binary
    // exponent a double can have is visited.
    for (int e = -1074; e <= 1023; ++e) {
        for (int k = 0; k < 24; ++k) {
            // Random mantissas, and the neighbours of the power of two itself.
            const double p = std::ldexp(1.0, e);
            // The array is rebuilt on each turn, so a mantissa is drawn even when k picks another
            // entry. The 24 turns give six random values per exponent; the power and its two
            // neighbours are the same each time. At e = -1074 the lower neighbour is zero, tested
            // as 0.0 and -0.0.
            const double Choix[] = {std::ldexp(Mantisse(Hasard), e), p, std::nextafter(p, 0.0),
                                    std::nextafter(p, Inf)};
            const double v = Choix[k % 4];
            for (const double s : {v, -v}) {
                if (EntierBorne<T>(s) != Oracle<T>(s) && ++Ecarts <= 5) {
                    ADD_FAILURE() << Type << " de " << s;
                }
            }
        }
    }
    EXPECT_EQ(Ecarts, 0) << Type;
}

TEST(EntierBorne, BalayageDeChaqueExposantContreUnEntierPlusLarge) {
    Balaye<std::int16_t>("int16_t");
    Balaye<std::uint8_t>("uint8_t");
    Balaye<int>("int");
    Balaye<unsigned>("unsigned");
    // long repeats the int or the int64_t case depending on the platform; it is swept because it
    // is a distinct type with its own instantiation.
    Balaye<long>("long");
    Balaye<std::int64_t>("int64_t");
    Balaye<std::uint64_t>("uint64_t");
}

} // namespace
