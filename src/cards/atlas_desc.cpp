/*
 * Checks the atlas, then the list; PackAtlas itself checks the target texture.
 */
#include "cards/atlas_desc.h"

std::optional<std::string> AtlasDesc::Validate() const {
    if (!Atlas) return "Atlas property is not set.";
    if (List.empty()) return "List of shapes is empty.";
    return std::nullopt;
}
