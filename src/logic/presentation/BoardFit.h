#pragma once

// How large the board is drawn: the tile size on screen follows the board's size, so that small
// boards use the width as large ones do. Everything is in reference-canvas pixels (the canvas the
// interface is laid out on, 1080 x 1920, y down from the top); the board's cells keep their world
// size, and the camera is set so that a cell shows at the size chosen here.
struct BoardFitArea {
    float width = 960;        // widest the board may be (the screen width less the side margins)
    float top = 550;          // highest the board's top edge may be (below the objectives and a frame)
    float bottom = 1740;      // lowest its bottom edge may be (above the tutorial's line of text)
    float centre = 1050;      // where its centre sits when the board is small enough to be placed freely
    float largestTile = 180;  // the largest tile, so that a tiny board does not turn into a poster
    float canvasHeight = 1920;
};

struct BoardFitResult {
    float tilePixels = 0;        // size of one cell on the reference canvas
    float centre = 0;            // the board's centre, reference pixels from the top
    float cameraHalfHeight = 0;  // world units from the view's centre to the top of the canvas
    float cameraY = 0;           // world y of the view's centre
};

class BoardFit {
public:
    // The fit of a rows x columns board whose cells are tileSize world units apart and whose centre is
    // at world y heightOffset. Boards with no rows or columns count as one cell.
    static BoardFitResult Fit(int rows, int columns, float tileSize, float heightOffset,
                              const BoardFitArea& area = {});
};
