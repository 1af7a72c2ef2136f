#pragma once
// The desktop's pictures of the program: its icon in the hicolor theme, as PNG at the usual sizes and
// as a scalable SVG, all drawn from the same vector drawing as the window's icon.
#include <string>

namespace assetgen {

// Writes icons/hicolor/<n>x<n>/apps/<appId>.png for each usual size and
// icons/hicolor/scalable/apps/<appId>.svg under outDir; false on failure.
bool writeDesktopIcons(const std::string& outDir, const std::string& appId);

} // namespace assetgen
