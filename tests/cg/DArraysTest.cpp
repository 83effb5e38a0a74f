// Tests of TDArray: growth through SetItem, bounds of GetItem and SetItem, kept contents.
#include "cg/DArrays.h"
#include "cg/CgError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {
// An array of 4-byte elements, as the images use.
class IntArray : public TDArray {
public:
    // Element size 4, so GetItem and SetItem copy four bytes.
    IntArray() : TDArray(sizeof(int32_t)) {}
};

// Fails when call returns normally; exceptions of other types pass through to gtest.
void ExpectOutOfBounds(const std::function<void()>& call) {
    try {
        call();
        ADD_FAILURE() << "no error raised";
    } catch (const ECGError& e) {
        EXPECT_STREQ(e.what(), "Array index out of bounds.");
    }
}

TEST(DArray, StartsEmptyWithByteElements) {
    TDArray a;
    EXPECT_EQ(a.Count(), 0);
    // A plain TDArray starts with one-byte elements.
    EXPECT_EQ(a.ElementSize(), 1);
}

TEST(DArray, SetItemBeyondTheEndGrowsToIndexPlusOne) {
    IntArray a;
    const int32_t five = 5;
    // Index 5 on an empty array grows it to 6 elements.
    a.SetItem(5, &five);
    EXPECT_EQ(a.Count(), 6);
    int32_t out = 0;
    a.GetItem(5, &out);
    EXPECT_EQ(out, 5);

    // Filling element by element keeps every earlier element in its place.
    for (int32_t i = 6; i < 1000; ++i)
        a.SetItem(i, &i);
    // 994 growths of one element each must keep every earlier value.
    EXPECT_EQ(a.Count(), 1000);
    for (int32_t i = 5; i < 1000; ++i) {
        a.GetItem(i, &out);
        ASSERT_EQ(out, i);
    }
    // Data is one block holding the elements in order.
    int32_t direct;
    // Element 999 lies at byte 999 * 4 = 3996 of Data.
    std::memcpy(&direct, a.Data() + 999 * 4, 4);
    EXPECT_EQ(direct, 999);
}

TEST(DArray, SetItemInsideTheArrayKeepsTheCount) {
    IntArray a;
    a.SetCount(10);
    const int32_t v = 42;
    a.SetItem(3, &v);
    EXPECT_EQ(a.Count(), 10);
}

TEST(DArray, SetCountKeepsTheLeadingElements) {
    IntArray a;
    for (int32_t i = 0; i < 8; ++i)
        a.SetItem(i, &i);
    // Shrinking to 3 and then growing to 6 keeps elements 0..2; the values of 3..5 after regrowth
    // are not checked.
    a.SetCount(3);
    a.SetCount(6);
    int32_t out = -1;
    for (int32_t i = 0; i < 3; ++i) {
        a.GetItem(i, &out);
        EXPECT_EQ(out, i);
    }
}

// Reads at Count or beyond are refused and leave buffer at 77; SetItem past the end grows the
// array, so only negative indices are refused there.
TEST(DArray, OutOfRangeIndicesAreRefusedAndCopyNothing) {
    IntArray a;
    a.SetCount(4);
    int32_t buffer = 77;
    for (int32_t index : {4, 5, -1, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(index);
        ExpectOutOfBounds([&] { a.GetItem(index, &buffer); });
        EXPECT_EQ(buffer, 77);
    }
    for (int32_t index : {-1, INT32_MIN}) {
        SCOPED_TRACE(index);
        ExpectOutOfBounds([&] { a.SetItem(index, &buffer); });
        EXPECT_EQ(a.Count(), 4);
    }
    // A negative count is refused and the count stays 4.
    ExpectOutOfBounds([&] { a.SetCount(-1); });
    EXPECT_EQ(a.Count(), 4);
}

TEST(DArray, GetItemOnAnEmptyArrayIsOutOfBounds) {
    TDArray a;
    char c = 0;
    ExpectOutOfBounds([&] { a.GetItem(0, &c); });
}
} // namespace
