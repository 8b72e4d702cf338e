#pragma once
// The computation exists twice: the current one that every edit runs, and the
// earlier one that the curve editor still runs. Routines that differ between
// them take the variant.
enum class Variant { Current, Earlier };
