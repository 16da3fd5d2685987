#pragma once

#include <functional>

namespace mer::printing {

// Told how far a long output has come; returning false cancels it.
using ProgressCallback = std::function<bool(int done, int total)>;

} // namespace mer::printing
