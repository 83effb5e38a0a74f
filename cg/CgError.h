// Exception types raised by the graphics library.
#pragma once

#include <stdexcept>
#include <string>

// The library's general error, e.g. "Array index out of bounds.".
class ECGError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written; the message names the file.
class ECGInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A texture file whose header announces a size that cannot be a picture; names the file.
class ECGFormatError : public ECGInOutError {
public:
    using ECGInOutError::ECGInOutError;
};

inline constexpr const char* CGIndexOutOfBounds = "Array index out of bounds.";
