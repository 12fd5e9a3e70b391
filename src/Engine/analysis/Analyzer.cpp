#include "Engine/analysis/Analyzer.h"

Analyzer::~Analyzer() = default;

void Analyzer::setAveragingCount(int) {}

void Analyzer::reset() {}

int Analyzer::analyze(const float*, float*, AnalyzerColumnContext&)
{
    return 0;
}

void Analyzer::setLevelRange(double, double) {}
