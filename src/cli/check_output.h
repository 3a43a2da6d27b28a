#pragma once
// The two ways stavrex-check prints a result: a readable table and one JSON object.
#include <ostream>

#include "cli/check_column.h"

namespace stavrex::cli {

void writeCheckText(std::ostream& out, const CheckData& data, const CheckResult& r);
void writeCheckJson(std::ostream& out, const CheckData& data, const CheckResult& r);

}  // namespace stavrex::cli
