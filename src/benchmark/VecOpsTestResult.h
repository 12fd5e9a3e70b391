#pragma once
// VecOpsTestResult: one comparison of the vector-operation tester: its label, the total times of
// all repetitions of the plain and the library back-end, and the largest and mean absolute
// difference between their results.

#include <string>

struct VecOpsTestResult
{
    std::string name;
    double plainMs = 0.0;
    double libraryMs = 0.0;
    double maxErr = 0.0;
    double avgErr = 0.0;
};
