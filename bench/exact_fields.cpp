// dirsum_exact: dirsum with the fast path for plain decimals switched off,
// so that every size field goes the exact way; its output is what the
// benchmark holds dirsum's against.
#include "plain_decimal.h"

namespace dos {

PlainDecimal readPlainDecimal(std::string_view) { return {}; }

}  // namespace dos
