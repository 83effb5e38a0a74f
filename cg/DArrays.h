// TDArray: a growable, contiguous store of equally sized elements.
#pragma once

#include <cstdint>
#include <vector>

class TDArray {
public:
    TDArray();
    virtual ~TDArray() = default;

    TDArray(const TDArray&) = default;
    TDArray& operator=(const TDArray&) = default;

    // Count := n; the store keeps its first min(old, new) elements. A negative n is refused
    // with ECGError, and Count only changes once the store has been allocated.
    void SetCount(int32_t n);

    // Copies ElementSize bytes of element index into buffer; ECGError when index is
    // outside 0 .. Count - 1.
    void GetItem(int32_t index, void* buffer) const;

    // Grows the array to index + 1 elements when needed, then copies ElementSize bytes from
    // buffer into element index; ECGError when index is negative.
    void SetItem(int32_t index, const void* buffer);

    // The elements, Count * ElementSize bytes in one block (handed to OpenGL and to files).
    uint8_t* Data() { return FData.data(); }
    const uint8_t* Data() const { return FData.data(); }
    int32_t Count() const { return FCount; }
    int32_t ElementSize() const { return FElementSize; }

protected:
    // Subclasses set their element size in their constructor; the array is then empty.
    explicit TDArray(int32_t elementSize);
    // Takes bytes (count elements) as the store, without a copy.
    void AdoptStore(std::vector<uint8_t>&& bytes, int32_t count);

private:
    std::vector<uint8_t> FData; // may hold spare capacity beyond Count elements
    int32_t FCount = 0;
    int32_t FElementSize = 1;
};
