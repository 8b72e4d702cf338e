#pragma once
// The strength computation over all members.

// What the computation asks of the form once it has run.
struct ComputeEffects {
  // "河北曲线" with the cast-bottom choice: the form sets and disables two boxes.
  bool hebeiCastBottom = false;
};

// Empties every member record and sets the member count to 0.
void ClearAllMembers();

// Recomputes every member from the raw records and sets the data flags.
ComputeEffects ComputeAllMembers();
