// Whether a downloaded package may be installed: a description that names a digest must be matched
// exactly; one without it is trusted as before, so older services keep working.
#pragma once
#include "update_description.h"

#include <string>

namespace kavo::updater {

bool PackageMatchesDescription(const UpdateDescription& description, const std::string& packagePath);

} // namespace kavo::updater
