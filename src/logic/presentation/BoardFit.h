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
    float canvasWidth = 1080;
    float centreX = 540;  // where the board's centre sits across the canvas
    // Share of the spare height left above the board when it is lower than the area is tall (a low
    // board is in the thumb's reach); negative: the board is centred around `centre`.
    float lowness = -1;
    float topCells = 0;  // room over the board's top edge, in cells (a frame that grows with the tiles)
};

// How the game screen is laid out on a canvas of any shape (the reference 1080 x 1920 grown to the
// screen's shape), in canvas pixels. Upright, the HUD runs across the top and the board spans the width
// below it, low on a tall screen; on a wide screen the HUD stands in a column at the left and the board
// uses the whole height beside it.
struct BoardLayout {
    float sideMargin = 20;     // between the board and the screen's sides
    float hudHeight = 550;     // upright: from the safe top edge to the board's highest top edge
    float bottomMargin = 180;  // from the safe bottom edge: the tutorial's caption
    float lowness = 0.7f;      // share of the spare height above the board
    float largestTile = 180;   // so that a tiny board does not turn into a poster
    float hudColumn = 1080;    // wide: the HUD's column at the left
    float wideTop = 40;        // wide: from the safe top edge to the frame over the board
    float frameCells = 1;      // wide: the frame with the objectives over the board, in cells
    float smallestWideBoard =
        1000;                      // the board's room beside the column below which the screen stays upright
    float wideBottomMargin = 180;  // wide: from the safe bottom edge (the caption, grown for the eye)

    // True when the canvas is wide enough for the HUD beside the board.
    bool Wide(float canvasWidth) const { return canvasWidth >= hudColumn + smallestWideBoard; }
};

// The canvas and its safe area (clear of notches and home bars), in canvas pixels, y down.
struct BoardCanvas {
    float width = 1080;
    float height = 1920;
    float safeLeft = 0;
    float safeTop = 0;
    float safeWidth = 1080;
    float safeHeight = 1920;
};

struct BoardFitResult {
    float tilePixels = 0;        // size of one cell on the reference canvas
    float centre = 0;            // the board's centre, reference pixels from the top
    float centreX = 540;         // and from the left
    float cameraHalfHeight = 0;  // world units from the view's centre to the top of the canvas
    float cameraY = 0;           // world y of the view's centre
    float cameraX = 0;           // world x of the view's centre
};

class BoardFit {
public:
    // The fit of a rows x columns board whose cells are tileSize world units apart and whose centre is
    // at world y heightOffset. Boards with no rows or columns count as one cell.
    // widthOffset is the world x of the board's centre.
    static BoardFitResult Fit(int rows, int columns, float tileSize, float heightOffset,
                              const BoardFitArea& area = {}, float widthOffset = 0);
    // Where the board may lie on this canvas under this layout.
    static BoardFitArea AreaFor(const BoardLayout& layout, const BoardCanvas& canvas);
};
