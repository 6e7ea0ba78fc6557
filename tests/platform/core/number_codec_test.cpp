// Whole-number and numbered-enum fields take the value in the data or stop:
// no fraction dropped, no wrap past the type's ends, no number that names
// no case.
#include "platform/core/field_codec.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>

using namespace platform;

namespace numbered {
// The gap between 2 and 5 matters: 3 lies inside the span of values yet names no case, so
// comparing with the first and last case would not be enough.
enum class Crust : int { thin = 1, thick = 2, stuffed = 5 };
// The parameter only picks the overload: an unqualified call finds this function through Crust's
// namespace, so it has to stay beside the enum.
constexpr std::array<Crust, 3> enumCases(Crust) { return {Crust::thin, Crust::thick, Crust::stuffed}; }
enum class Loose : std::uint8_t { a, b };
// Reads itself: the codec leaves its numbers to it.
enum class Own : int { one = 1 };
// The target is written only after the check, so a refused number leaves it as it was. The test
// expects a FieldError, so the codec has to turn this invalid_argument into one.
inline void from_json(const Value& j, Own& o) {
    if (j != 1) throw std::invalid_argument("only 1");
    o = Own::one;
}
} // namespace numbered

namespace {

// Checks both the throw and that the target keeps its zero start. Where the wrapped result is
// itself 0, as with 256 in a uint8_t, only the throw can show the refusal.
template <class T>
void expectRefused(const char* text, const char* why) {
    LoadContext ctx(nullptr, "test.json");
    T out{};
    const T before = out;
    EXPECT_THROW(FieldCodec<T>::read(Value::parse(text), out, ctx), FieldError) << text << ": " << why;
    EXPECT_EQ(out, before) << text;
}

template <class T>
T read(const char* text) {
    LoadContext ctx(nullptr, "test.json");
    T out{};
    FieldCodec<T>::read(Value::parse(text), out, ctx);
    return out;
}

} // namespace

TEST(NumberCodec, WholeNumbersOutsideTheirTypeOrWithAFractionAreRefused) {
    expectRefused<int>("1.9", "a fraction");
    expectRefused<int>("1.0", "written as a fraction");
    expectRefused<int>("4294967298", "wraps to 2");
    expectRefused<int>("-2147483649", "below the least int");
    expectRefused<int>("1e20", "past any int");
    expectRefused<int>("\"3\"", "a string");
    expectRefused<unsigned>("-1", "wraps to the largest");
    expectRefused<std::uint8_t>("256", "wraps to 0");
    // This is 2^64 - 1, which would become -1 if its bits were taken as an int64.
    expectRefused<std::int64_t>("18446744073709551615", "past the largest int64");
    EXPECT_EQ(read<int>("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int before the minus is applied.
    EXPECT_EQ(read<int>("-2147483648"), -2147483647 - 1);
    EXPECT_EQ(read<std::uint64_t>("18446744073709551615"), UINT64_MAX);
}

TEST(NumberCodec, NumberedEnumsTakeOnlyTheirCases) {
    using numbered::Crust;
    expectRefused<Crust>("3", "between cases");
    expectRefused<Crust>("0", "below the first case");
    expectRefused<Crust>("1.9", "a fraction");
    // 2^32 + 1 cut to 32 bits is 1, which is Crust::thin, so the range must be checked before the
    // number is narrowed.
    expectRefused<Crust>("4294967297", "wraps to a case");
    EXPECT_EQ(read<Crust>("5"), Crust::stuffed);
    // Without a list of cases, the type's own range still holds.
    expectRefused<numbered::Loose>("300", "past the underlying type");
    EXPECT_EQ(read<numbered::Loose>("1"), numbered::Loose::b);
    expectRefused<numbered::Own>("2", "its own reader refuses");
    EXPECT_EQ(read<numbered::Own>("1"), numbered::Own::one);
}

TEST(NumberCodec, FloatsRefuseWhatAFloatCannotHold) {
    expectRefused<float>("1e300", "past the largest float");
    expectRefused<float>("-1e39", "past the least float");
    EXPECT_FLOAT_EQ(read<float>("1e38"), 1e38f);
    EXPECT_DOUBLE_EQ(read<double>("1e300"), 1e300);
}
