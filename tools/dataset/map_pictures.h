#pragma once
// The route select's and the map's pieces. Both scenes cut most of their
// pieces from sheets other screens share: the route's from the interface
// sheet "data020.png" (drawn with the party's), the map's from the parts
// sheet "data030.png" (drawn with the camp's); the faces, name plates,
// portraits and the camp background "cg101.png" come with the camp and the
// party. The map's own pictures are its backgrounds "cg102.png" and
// "cg103.png" and the locations' scrolling battle layers "mapLL_0V_0K.png".
// Lettered placeholders.
#include <filesystem>

#include "tools/dataset/placeholder_canvas.h"

namespace dataset {

// The route select's pieces of the interface sheet: cursor, clear and start
// boxes, the three guide lines and the routes' comments.
void DrawRoutePieces(PlaceholderCanvas& sheet);
// The map's pieces of the parts sheet: guide lines, the two question boxes,
// the cursor and the six spot marks.
void DrawMapPieces(PlaceholderCanvas& sheet);

// Writes the map's own backgrounds and the locations' layers; false when a file cannot be written.
bool WriteMapPictures(const std::filesystem::path& folder);

}  // namespace dataset
