#pragma once
// The code tables a party screen reads when the user leaves one of its code
// fields: the shared recall of a typed code.

#include "services/codelookup.h"

namespace mer::parties {

using services::CodeTable;
using services::findCode;

} // namespace mer::parties
