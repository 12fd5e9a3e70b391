#pragma once
// Status codes of the vector layer's operations that can refuse their arguments or warn.
// 0 is success, a negative value an error (the destination is then left as it was), a positive
// value a warning (the operation ran; some results are special values).

namespace vec {

enum Status : int {
    NoErr = 0,
    BadArgErr = -5,  // an argument outside its range (a tone frequency outside [0, 0.5), ...)
    SizeErr = -6,    // a length below the operation's minimum
    NullPtrErr = -8, // a null array
    MemAllocErr = -9, // a plan or a buffer could not be made
    LnZeroArg = 7,   // ln met a zero: -infinity written there
    LnNegArg = 8,    // ln met a negative value: NaN written there
};

} // namespace vec
