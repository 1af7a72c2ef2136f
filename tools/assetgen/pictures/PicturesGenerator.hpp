#pragma once
// The "pictures" generator of assetgen: draws every picture of allPictures(), packs the groups into
// the five menu atlases (WebP picture + XML frame list + contact sheet each) and writes the Loose
// pictures as files of their own.
#include <string>

namespace assetgen {

// Writes all pictures into outDir; prints one summary line per atlas. False (with a message on
// stderr) when a picture fails to draw, a name repeats, a group does not fit its atlas, or a file
// cannot be written.
bool generatePictures(const std::string& outDir);

} // namespace assetgen
