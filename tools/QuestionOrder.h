#pragma once
// The order of the questions in a file: categories spread so that no two questions of one category come in
// a row and any five in a row (a level) hold at least three categories.
#include <cstddef>
#include <vector>

#include "SeededRandom.h"

// Positions into `categories` (the category of each question, 0..categoryCount-1) in the order to write
// them. Questions of one category keep their relative order. At every step a category that is not one of
// the last two written comes next, drawn with odds by its questions left; the few questions that can no
// longer be spread at the end are left out.
std::vector<std::size_t> SpreadOrder(const std::vector<int>& categories, int categoryCount,
                                     SeededRandom& random);
