#pragma once
// The first steps of the computation: a test area's mean rebound value from
// its sixteen readings, and a member's carbonation mean.
#include <string>

#include "app/Records.h"

// The mean of the ten middle readings of a test area (the three highest and
// three lowest dropped) plus 0.0001, or 0 when the ten sum to 0 or less.
// `readings` points at the area's sixteen reading texts.
float MeanRebound(const std::string* readings);

// Writes fMeanRebound [k] and fCorrectedRebound [k] of member i; returns
// false when the area has no positive mean and gets no corrections.
bool ComputeMeanRebound(int i, int k);

// The member's mean carbonation depth over its n test areas, in single
// precision; 0 for a member without test areas.
float RawCarbonationMean(const MemberRawRecord& raw, int n);

// Brought to the nearest 0.5 mm, halves up, and 10.0 from 9.75 on.
float CarbonationHalfStep(float mean);
// The curve editor's recomputation: the nearest 0.25 mm, halves up, and 10.0
// from 9.875 on.
float CarbonationQuarterStep(float mean);

// fCarbonationMean of member i in half steps; 0 without test areas.
void ComputeCarbonationMean(int i);
