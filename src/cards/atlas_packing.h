#pragma once

class AtlasDesc;

// Packs the descriptor's pictures into its target texture (stb_rect_pack's skyline packer) and
// appends one shape per packed picture to its atlas, in list order. Problems go to the error
// log: an unusable descriptor packs nothing, a picture that does not raster or fit is left out.
// Returns the number of shapes added.
int PackAtlas(AtlasDesc& desc);
