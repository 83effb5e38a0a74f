// TDArray: a growable, contiguous store of equally sized elements.
#include "cg/DArrays.h"

#include "cg/CgError.h"

#include <cstring>

TDArray::TDArray() : TDArray(1) {}

TDArray::TDArray(int32_t elementSize) : FElementSize(elementSize) {
    SetCount(0);
}

void TDArray::SetCount(int32_t n) {
    if (n < 0)
        throw ECGError(CGIndexOutOfBounds);
    // std::vector keeps spare capacity, so growing element by element stays cheap.
    FData.resize(size_t(n) * size_t(FElementSize));
    FCount = n;
}

void TDArray::GetItem(int32_t index, void* buffer) const {
    if (index < 0 || index >= FCount)
        throw ECGError(CGIndexOutOfBounds);
    std::memcpy(buffer, FData.data() + size_t(index) * size_t(FElementSize), size_t(FElementSize));
}

void TDArray::SetItem(int32_t index, const void* buffer) {
    // index + 1 must stay representable as a count.
    if (index < 0 || index == INT32_MAX)
        throw ECGError(CGIndexOutOfBounds);
    if (index >= FCount)
        SetCount(index + 1);
    std::memcpy(FData.data() + size_t(index) * size_t(FElementSize), buffer, size_t(FElementSize));
}

void TDArray::AdoptStore(std::vector<uint8_t>&& bytes, int32_t count) {
    FData = std::move(bytes);
    FCount = count;
}
