// Helpers of the graph tests: exact numbers from text and series written into the graph
// arrays the way a drawing window writes them.
#pragma once

#include <vector>

#include "ui/graphs/graph_common.h"

namespace acc::ui::graphs::testing {

inline Decimal d(const char* s) { return Decimal::parse(s); }

// Fills series s with values, its opening value with the first.
inline void fill(GraphArrays& a, int s, const std::vector<const char*>& values) {
    for (size_t n = 0; n < values.size(); ++n) a.graph_data(n + 1, s) = Value(d(values[n]));
    a.graph_open[s - 1] = Value(d(values[0]));
}

}  // namespace acc::ui::graphs::testing
