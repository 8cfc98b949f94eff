// orvix-scan's "why not found" part: the anchor explanations and the user's
// template files, as JSON fields and as one line each for a human reader.
#pragma once
#include <string>
#include <vector>

#include "screen/AnchorExplanation.h"
#include "screen/UserTemplates.h"

namespace orvix::scan {

// "\"explain\":[{...},...]" (no surrounding braces).
std::string ExplainJson(const std::vector<AnchorExplanation>& explanations);
// "\"templates\":{\"folder\":...,\"replaced\":[...],\"refused\":[{...}]}".
std::string TemplatesJson(const UserTemplates& templates);
// Adds `fields` ("\"a\":1,\"b\":2") to the end of the JSON object `object`.
std::string WithFields(const std::string& object, const std::string& fields);

}  // namespace orvix::scan
